#include "qt/main_frame.h"
#include "qt/dialog_frame.h"
#include "qt/key_map.h"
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
    setWindowIcon(QIcon(":/assets/title.png"));
    QAction* end = menuBar()->addAction("END");
    end->setObjectName("ENd");
    QAction* vol = menuBar()->addAction("バージョン情報");
    vol->setObjectName("Vol");
    connect(end, &QAction::triggered, this, [this] { input([this] { game_.ENd_Click(); }); });
    connect(vol, &QAction::triggered, this, [this] { input([this] { game_.Vol_Click(); }); });
    setCentralWidget(view_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    view_->onClick = [this](int x, int y) { input([&] { game_.click(x, y); }); };
    view_->onWidgetClick = [this](model::Widget& w) { widgetClicked(w); };
    view_->onWindowShown = [this](bool visible) { setVisible(visible); };

    // Tab order, and the focus on St when the window opens.
    std::vector<QWidget*> order;
    for (const char* name : {"St", "Hp", "Option1", "Option2", "Option3", "Spg", "Command2", "Command3", "Command1",
                             "Picture1", "Boad", "Clip", "Atack"})
        order.push_back(view_->viewOf(f[name]));
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    order.front()->setFocus();

    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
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

void MainFrame::addSmallWindow(model::Window& model) {
    auto* w = new DialogFrame(model, model.name == "Form3" ? this : nullptr);
    if (model.name == "Form2") {
        w->onClose = [this] { input([this] { game_.Form2_Command1_Click(); }); };
        w->view().onWidgetClick = [this](model::Widget&) { input([this] { game_.Form2_Command1_Click(); }); };
    } else {
        w->onClose = [this] { input([this] { game_.Form3_cmdOK_Click(); }); };
        w->view().onWidgetClick = [this](model::Widget&) { input([this] { game_.Form3_cmdOK_Click(); }); };
    }
    w->onButton = w->view().onWidgetClick;
    small_.push_back(w);
}

void MainFrame::widgetClicked(model::Widget& w) {
    input([&] {
        model::Form1& f = game_.form();
        if (&w == &f.Command3) game_.Command3_Click();
        else if (&w == &f.Command2) game_.Command2_Click();
        else if (&w == &f.Command1) game_.Command1_Click();
        else if (&w == &f.Atack) game_.Atack_Click();
        else if (w.kind == model::Kind::Option) game_.Option_Click(w);
    });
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
    return isGameKey(vk) && !game_.form().Picture1.visible;
}

void MainFrame::closeEvent(QCloseEvent* e) {
    // The window offers no close button; a close command from elsewhere is END.
    e->accept();
    input([this] { game_.ENd_Click(); });
}

} // namespace qtui
