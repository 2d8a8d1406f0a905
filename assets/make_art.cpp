// Draws every picture of the game from vector outlines and writes the PNGs
// into the folder given on the command line.

#include "art/hole_scene.h"
#include "art/icons.h"
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

using Painting = std::function<void(QPainter&)>;
constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Rendered at `size` pixels from a picture drawn in a `units`-wide square.
QImage render(const Painting& paint, int size, int units, QImage::Format format, bool smooth = true) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.scale(qreal(size) / units, qreal(size) / units);
    paint(p);
    p.end();
    return image.convertToFormat(format);
}

// The classic 16 VGA colours, so the window icon suits any old desktop.
QImage toSixteenColours(const QImage& image) {
    const QList<QRgb> vga{0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080,
                          0xff808000, 0xffc0c0c0, 0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff,
                          0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff};
    return image.convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8, vga, Qt::ThresholdDither);
}

void save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void makeAll(const QDir& out) {
    const struct {
        const char* name;
        void (*paint)(QPainter&);
    } grid[]{{"hole", paintHole}, {"monster", paintMonster}, {"struck", paintStruck}};
    for (const auto& [name, paint] : grid) {
        save(render(paint, 64, 64, QImage::Format_RGB888), out, QString("%1.png").arg(name));
        save(render(paint, 128, 64, QImage::Format_RGB888), out, QString("%1@2x.png").arg(name));
    }
    save(render(paintFaceIcon, 32, 64, QImage::Format_RGB888), out, "face.png");
    save(render(paintFaceIcon, 64, 64, QImage::Format_RGB888), out, "face64.png");

    const auto title = [](QPainter& p) { paintTitleIcon(p, 32); };
    save(toSixteenColours(render(title, 32, 32, QImage::Format_RGB32, false)), out, "title.png");
    // The same layout for a 2x display, where the About window shows it.
    save(toSixteenColours(render(title, 64, 32, QImage::Format_RGB32, false)), out, "title@2x.png");
    for (const int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        save(render([n](QPainter& p) { paintDesktopIcon(p, n); }, n, 64, QImage::Format_ARGB32), out,
             QString("icons/hicolor/%1x%1/apps/gorvante-keldro.png").arg(n));
    }
    // The windows' own icons, each size drawn for its pixels: the main window's
    // title picture, the small windows' monster face.
    for (const int n : WindowIconSizes) {
        save(render([n](QPainter& p) { paintTitleIcon(p, n); }, n, n, QImage::Format_ARGB32), out,
             QString("window/title-%1.png").arg(n));
        save(render(paintFaceIcon, n, 64, QImage::Format_ARGB32), out, QString("window/face-%1.png").arg(n));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts need it
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-art <output folder>\n");
        return 2;
    }
    try {
        makeAll(QDir(QString::fromLocal8Bit(argv[1])));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
