// Painting the main window's client area: all of it at 1x and 2x, and only what
// Qt repaints after one strike.
#include "fixture.h"
#include "qt/client_view.h"
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// The client area shown on the offscreen platform, over the rules' own world.
struct ViewWorld : fixture::World {
    qtui::ClientView view{form};
    ViewWorld() {
        view.show();
        settle();
    }
    static void settle() { QCoreApplication::processEvents(); }
};

// What Qt really paints, in the view's coordinates, seen through the Paint
// events the view and its child widgets receive.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& top) : top_(top) {
        top.installEventFilter(this);
        for (QWidget* child : top.findChildren<QWidget*>()) child->installEventFilter(this);
    }
    void clear() {
        region = {};
        paints = 0;
    }
    qint64 area() const {
        qint64 a = 0;
        for (const QRect& r : region) a += qint64(r.width()) * r.height();
        return a;
    }
    QRegion region;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(watched);
            region += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(&top_, QPoint()));
            ++paints;
        }
        return false;
    }

private:
    QWidget& top_;
};

// Every widget of the client area painted into an image; screen 0 is the title,
// 1 is play with a monster up.
void BM_FullRepaint(benchmark::State& state) {
    const int dpr = int(state.range(0));
    ViewWorld w;
    if (state.range(1) == 1) {
        w.startAndPlay();
        w.showMonster(4);
        w.settle();
    }
    QImage image(w.view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    for (auto _ : state) {
        w.view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRepaint)->ArgNames({"dpr", "screen"})->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The event-loop pass that follows a strike: it delivers the update request and
// paints the dirty region into the window's backing store, exactly as on screen.
// Only that pass is timed; bringing the monster up and flushing its own paint is not.
void BM_StrikeRepaint(benchmark::State& state) {
    ViewWorld w;
    w.startAndPlay();
    PaintRecorder recorder(w.view);
    const int hole = 4;
    for (auto _ : state) {
        w.showMonster(hole);
        w.settle();
        w.clickOn(*w.form.E[hole]);
        recorder.clear();
        const auto t0 = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (recorder.paints == 0) state.SkipWithError("the strike repainted nothing");
    const double client = double(w.view.width()) * w.view.height();
    state.counters["area_px"] = double(recorder.area());
    state.counters["area_pct"] = 100.0 * double(recorder.area()) / client;
    state.counters["paints"] = recorder.paints;
    state.counters["rects"] = recorder.region.rectCount();
    QString where;
    for (const QRect& r : recorder.region)
        where += QString("%1x%2+%3+%4 ").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    state.SetLabel(where.trimmed().toStdString());
}
BENCHMARK(BM_StrikeRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
