#pragma once
#include "model/widget.h"
#include <string_view>
#include <vector>

namespace model {

class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void widgetChanged(const Widget& w, Change what) = 0;
    virtual void windowShown(bool visible) = 0;
};

// How a window answers the keyboard and the platform's close command: data
// that every front-end reads, so that none decides it on its own.
struct WindowRules {
    // The widgets that take the focus, in order. Options that follow each other
    // are one stop, entered at the selected one.
    std::vector<std::string> tabOrder;
    // The button that the platform's close command presses; none: the close
    // command ends the game.
    std::string closeButton;
    // The window this one stays above, or none: it stands alone.
    std::string owner;
    // Where the focus goes when the widget that has it can no longer take it (it
    // hides, or a panel comes over it), once this stop can take it; until then the
    // window keeps the focus itself. None: the focus goes to the stop after it.
    std::string restingFocus;
    // Keys that move the choice of an option group to the option before it,
    // and to the one after it, wrapping round.
    std::vector<int> previousOption, nextOption;
};

struct WindowSpec {
    std::string name;
    std::string caption;
    int clientWidth = 0, clientHeight = 0; // twips
    Color back;
    std::string icon; // the picture the window carries as its icon
    WindowRules rules;
};

// A window as data: its widgets in stacking order, the first on top.
//
// A window whose layout sets text of a fixed colour on a platform colour, or
// text of a platform colour on a fixed one, draws all its platform colours at
// their classic values (shown()): under a dark or high-contrast palette the text would
// otherwise vanish, and the surfaces made to blend (labels into their window)
// would split apart. A window whose texts meet only colours of their own kind
// keeps the platform's.
class Window : public WindowSpec {
public:
    Window(WindowSpec spec, std::vector<WidgetSpec> widgets);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Widget& operator[](std::string_view name) const;
    Widget* find(std::string_view name) const;
    const std::vector<std::unique_ptr<Widget>>& widgets() const { return widgets_; }

    bool visible() const { return visible_; }
    // How many times the rules have shown the window, also while it showed (to bring
    // it to the front): whoever keeps its focus learns from it that it came up again.
    unsigned showings() const { return showings_; }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setVisible(bool v);

    // The colour a widget's text is drawn on: its own background when it is
    // opaque, else that of its container, else the window's.
    Color backdrop(const WidgetSpec& w) const;
    // A colour of this window as every front-end draws it: a platform colour
    // at its classic value where the window mixes them with fixed ones.
    Color shown(Color c) const { return classic_ ? classic(c) : c; }
    bool classicColours() const { return classic_; }

    // Place of a widget in the client area, containers included.
    Rect absolute(const Widget& w) const;
    // Shown on screen: visible itself and inside a visible container.
    bool showing(const Widget& w) const;
    // The topmost showing widget at a point of the client area (twips), or none.
    // Windowed widgets lie above lightweight ones; a container takes the click
    // unless one of its own children lies under the point.
    Widget* hitTest(int x, int y) const;
    // Hidden where it stands by a showing widget above it that holds its
    // whole box, as the title panel holds the gauges.
    bool covered(const Widget& w) const;

    // The focus: the first stop of the tab order that shows, uncovered, and
    // the stop after (or before) a widget; none when no stop can take it.
    Widget* firstFocus() const { return nextFocus(nullptr, false); }
    Widget* nextFocus(const Widget* from, bool back) const;
    // Where the focus belongs while `focused` (or nothing) has it: there while it can
    // take it, else as the resting stop says; none: on the window itself. Front-ends
    // ask after what shows changed, so the keyboard never stays on what cannot be seen.
    Widget* focusKept(const Widget* focused) const;
    // The buttons that Enter and Esc press, or none.
    Widget* defaultButton() const;
    Widget* cancelButton() const;
    // The option that an arrow key chooses from `option`, or none when the key
    // does not move the choice.
    Widget* optionAfter(const Widget& option, int keyCode) const;

    void setListener(WindowListener* l) { listener_ = l; }
    void notify(const Widget& w, Change what) const {
        if (listener_) listener_->widgetChanged(w, what);
    }

private:
    Widget* hitIn(const std::string& container, int x, int y) const;
    bool takesFocus(const Widget& w) const { return showing(w) && !covered(w); }
    std::vector<std::vector<Widget*>> tabStops() const;
    Widget* stopWidget(const std::vector<Widget*>& stop) const;
    std::vector<std::unique_ptr<Widget>> widgets_;
    bool visible_ = true;
    unsigned showings_ = 0;
    bool classic_ = false;
    WindowListener* listener_ = nullptr;
};

} // namespace model
