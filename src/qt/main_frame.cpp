#include "qt/main_frame.h"
#include "qt/after_first_frame.h"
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

MainFrame::MainFrame(model::Form1& form, game::FrontDoor& door) :
    QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form), door_(door),
    view_(new ClientView(form, this)) {
    model::Form1& f = form;
    setObjectName("Form1");
    setWindowTitle(QString::fromStdString(f.caption));
    QAction* end = menuBar()->addAction("END");
    end->setObjectName("ENd");
    QAction* vol = menuBar()->addAction("バージョン情報");
    vol->setObjectName("Vol");
    connect(end, &QAction::triggered, this, [this] { door_.menu(game::Menu::End); });
    connect(vol, &QAction::triggered, this, [this] { door_.menu(game::Menu::Version); });
    setCentralWidget(view_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connectInputs(*view_);
    connect(view_, &ClientView::shownByModel, this, [this](bool visible) {
        setVisible(visible);
        if (visible) activateWindow();
        if (visible && keyboardUsed_) showFocusFromNowOn();
    });
    if (model::Widget* first = f.firstFocus()) view_->viewOf(*first)->setFocus();

    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    create(); // made now, so the window manager finds the hints when the window first maps
    setCaptionOnlyTitleBar(windowHandle());
    // What can wait for the title to be on screen waits for it, so as not to hold the
    // window's first map and paint back: the icon's seven sizes, decoded and handed to
    // the window manager, and what follows the signal.
    new AfterFirstFrame(
        *this,
        [this] {
            setWindowIcon(qtui::sizedIcon(form_.icon));
            emit firstFrameShown();
        },
        this);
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

void MainFrame::addDialog(model::Window& model) {
    const bool owned = model.rules.owner == form_.name;
    auto* w = new DialogFrame(model, owned ? this : nullptr);
    if (owned) belongTo(w->windowHandle(), windowHandle());
    connectInputs(w->view());
    connect(w, &DialogFrame::closeRequested, this, [this, &model] { door_.close(model); });
    small_.push_back(w);
    // Qt forgets the keyboard's use when a window shows.
    connect(&w->view(), &ClientView::shownByModel, this, [this](bool visible) {
        if (visible && keyboardUsed_) showFocusFromNowOn();
    });
}

// Every click of a window's client area, on a painted widget or a real one,
// reaches the game's one dispatcher.
void MainFrame::connectInputs(ClientView& view) {
    const model::Window& win = view.model();
    connect(&view, &ClientView::pressedAt, this, [this, &win](int x, int y) { door_.press(win, x, y); });
    connect(&view, &ClientView::releasedAt, this, [this, &win](int x, int y) { door_.release(win, x, y); });
    connect(&view, &ClientView::widgetClicked, this, [this](model::Widget* w) { door_.click(*w); });
}

void MainFrame::afterInput() {
    view_->keepFocus();
    for (DialogFrame* w : small_) w->view().keepFocus();
}

ClientView* MainFrame::viewOfWindow(const QWidget* window) const {
    if (window == this) return view_;
    for (DialogFrame* w : small_)
        if (w == window) return &w->view();
    return nullptr;
}

// Every key pressed in one of the game's windows goes to the front door first,
// which says whether the key goes further and where the focus goes.
bool MainFrame::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // A key in any of the game's windows, a message box's too.
    if (!keyboardUsed_) showFocusFromNowOn();
    ClientView* view = viewOfWindow(w->window());
    if (!view) return false;
    const auto& key = *static_cast<QKeyEvent*>(e);
    const int vk = virtualKey(key);
    if (vk == 0) return false;
    const QWidget* focus = QApplication::focusWidget();
    const model::Widget* focused = focus && focus->window() == w->window() ? view->widgetOf(focus) : nullptr;
    const bool shift = (key.modifiers() & Qt::ShiftModifier) || key.key() == Qt::Key_Backtab;
    const game::KeyOutcome out = door_.key(view->model(), focused, vk, shift, key.modifiers() & Qt::ControlModifier);
    if (out.focus)
        if (QWidget* v = view->viewOf(*out.focus)) v->setFocus(Qt::TabFocusReason);
    return out.consumed;
}

// Once the keyboard has been used, every window of the game shows where its focus is,
// as the platform does: Qt draws a control's focus only after a Tab in its own window.
void MainFrame::showFocusFromNowOn() {
    keyboardUsed_ = true;
    setAttribute(Qt::WA_KeyboardFocusChange);
    for (DialogFrame* d : small_) d->setAttribute(Qt::WA_KeyboardFocusChange);
}

void MainFrame::closeEvent(QCloseEvent* e) {
    // The window offers no close button; the model says what a close command from elsewhere does.
    e->accept();
    door_.close(form_);
}

} // namespace qtui
