// The cheapest window Qt can show that looks like ours: a fixed 414 x 330 client
// under a menu bar of two commands, and one label. END quits.
//   gk-floor        an ASCII menu bar: the floor the game is held against
//   gk-floor ja     the menu's second command in the game's Japanese, which makes Qt
//                   find a face that shows it
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool japanese = argc > 1 && QByteArray(argv[1]) == "ja";
    QMainWindow window;
    window.setWindowTitle(japanese ? "gk-floor-ja" : "gk-floor");
    QObject::connect(window.menuBar()->addAction("END"), &QAction::triggered, &app, &QApplication::quit);
    // Only there so the menu bar is as wide as the game's.
    window.menuBar()->addAction(japanese ? "バージョン情報" : "Version info");
    auto* label = new QLabel("gk-floor");
    label->setFixedSize(414, 330);
    window.setCentralWidget(label);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return app.exec();
}
