// The cheapest window Qt can show that looks like ours: a fixed 414 x 330 client
// under a menu bar of two commands, and one label. END quits.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("gk-floor");
    QObject::connect(window.menuBar()->addAction("END"), &QAction::triggered, &app, &QApplication::quit);
    // Only there so the menu bar is as wide and as Japanese as the game's.
    window.menuBar()->addAction("バージョン情報");
    auto* label = new QLabel("gk-floor");
    label->setFixedSize(414, 330);
    window.setCentralWidget(label);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return app.exec();
}
