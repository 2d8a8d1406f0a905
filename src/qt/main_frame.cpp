#include "qt/main_frame.h"
#include "qt/dialog_frame.h"
#include "qt/key_map.h"
#include "qt/look.h"
#include "qt/x11_hints.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

namespace qtui {

MainFrame::MainFrame(game::Game& game, RealClock& clock) :
    QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), game_(game), clock_(clock),
    view_(new ClientView(game.form(), this)) {
    model::Form1& f = game.form();
    setObjectName("Form1");
    setWindowTitle(QString::fromStdString(f.caption));
    setWindowIcon(qtui::sizedIcon(f.icon));
    QAction* end = menuBar()->addAction("END");
    end->setObjectName("ENd");
    QAction* vol = menuBar()->addAction("バージョン情報");
    vol->setObjectName("Vol");
    connect(end, &QAction::triggered, this, [this] { input([this] { game_.ENd_Click(); }); });
    connect(vol, &QAction::triggered, this, [this] { input([this] { game_.Vol_Click(); }); });
    setCentralWidget(view_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connectInputs(*view_);
    connect(&clock_, &RealClock::advanced, this, &MainFrame::notePhase);
    connect(view_, &ClientView::shownByModel, this, &QWidget::setVisible);

    // Tab order, and the focus on St when the window opens.
    std::vector<QWidget*> order;
    for (const char* name : {"St", "Hp", "Option1", "Option2", "Option3", "Spg", "Command2", "Command3", "Command1",
                             "Picture1", "Boad", "Clip", "Atack"})
        order.push_back(view_->viewOf(f[name]));
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    order.front()->setFocus();

    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    create(); // made now, so the window manager finds the hints when the window first maps
    setCaptionOnlyTitleBar(windowHandle());
    qApp->installEventFilter(this);
}

MainFrame::~MainFrame() {
    qApp->removeEventFilter(this);
    for (DialogFrame* w : small_) delete w;
}

DialogFrame* MainFrame::smallWindow(const std::string& name) const {
    for (DialogFrame* w : small_)
        if (w->view().model().name == name) return w;
    return nullptr;
}

void MainFrame::addDialog(model::Window& model, QWidget* owner) {
    auto* w = new DialogFrame(model, owner);
    belongTo(w->windowHandle(), windowHandle());
    connectInputs(w->view());
    connect(w, &DialogFrame::buttonPressed, this, [this](model::Widget* b) { input([&] { game_.click(*b); }); });
    // The window's close command is its own OK, its one button.
    connect(w, &DialogFrame::closeRequested, this, [this, &model] {
        for (const auto& b : model.widgets())
            if (b->kind == model::Kind::Button) return input([&] { game_.click(*b); });
    });
    small_.push_back(w);
}

// Every click of a window's client area, on a painted widget or a real one,
// reaches the game's one dispatcher.
void MainFrame::connectInputs(ClientView& view) {
    const model::Window& win = view.model();
    connect(&view, &ClientView::pressedAt, this,
            [this, &win](int x, int y) { input([&] { game_.press(win, x, y); }); });
    connect(&view, &ClientView::releasedAt, this,
            [this, &win](int x, int y) { input([&] { game_.release(win, x, y); }); });
    connect(&view, &ClientView::widgetClicked, this, [this](model::Widget* w) { input([&] { game_.click(*w); }); });
}

void MainFrame::notePhase() {
    const game::Phase now = game_.phase();
    if (now == phase_) return;
    phase_ = now;
    emit phaseChanged(now);
}

// Key preview: the game sees each key press first. During a game its keys go
// no further, so an arrow never moves the focus or the mode behind the panel.
bool MainFrame::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return false;
    const int vk = virtualKey(*static_cast<QKeyEvent*>(e));
    if (vk == 0) return false;
    input([&] { game_.KeyDown(vk); });
    const game::Phase phase = game_.phase();
    return isGameKey(vk) && phase != game::Phase::Title && phase != game::Phase::HighScoreShown;
}

void MainFrame::closeEvent(QCloseEvent* e) {
    // The window offers no close button; a close command from elsewhere is END.
    e->accept();
    input([this] { game_.ENd_Click(); });
}

} // namespace qtui
