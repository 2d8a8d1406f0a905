#pragma once
#include "model/window.h"
#include "win32/look.h"
#include <functional>
#include <map>

namespace win32ui {

// The client area of one window of the model: a child window that paints the
// lightweight widgets, the picture boxes and the frames itself, double-buffered,
// and places a real control above them for each button and option, in the
// model's stacking order. It mirrors every change the model reports.
class ClientView : public model::WindowListener {
public:
    struct Handlers {
        // The left button pressed and released outside every control, in twips.
        std::function<void(int x, int y)> pressedAt, releasedAt;
        std::function<void(model::Widget&)> widgetClicked; // a button pressed, an option chosen
        std::function<void(bool)> shownByModel;            // the whole window shown or hidden
        std::function<void()> activated;                   // its frame made the active window
    };
    ClientView(model::Window& model, HWND parent, int dpi, Handlers handlers);
    ~ClientView() override;
    ClientView(const ClientView&) = delete;
    ClientView& operator=(const ClientView&) = delete;

    HWND hwnd() const { return hwnd_; }
    model::Window& model() const { return model_; }
    // The control of a windowed widget; none for one never shown yet.
    HWND controlOf(const model::Widget& w) const;
    // The model's widget a control of this view stands for, or none; for the
    // client area itself, the painted widget that has the door's focus.
    model::Widget* widgetOf(HWND control) const;
    // The door's focus when no control holds it: a picture box then shows the focus
    // frame while the client area has the keys.
    void setPaintedFocus(model::Widget* to);
    const Scale& scale() const { return scale_; }
    SIZE size() const { return {scale_.pxi(model_.clientWidth), scale_.pxi(model_.clientHeight)}; }
    // Places and fonts again for another DPI.
    void setDpi(int dpi);

    void widgetChanged(const model::Widget& w, model::Change what) override;
    void windowShown(bool visible) override {
        if (handlers_.shownByModel) handlers_.shownByModel(visible);
    }

    static void registerClasses();

private:
    static LRESULT CALLBACK clientProc(HWND h, UINT m, WPARAM wp, LPARAM lp);
    LRESULT handle(UINT m, WPARAM wp, LPARAM lp);
    HWND made(model::Widget& w);
    HWND makeControl(model::Widget& w);
    void place(const model::Widget& w, HWND control);
    void sync(const model::Widget& w);
    bool shows(const model::Widget& w) const;
    RECT box(const model::Widget& w) const;
    void repaintLightweight(const model::Widget& w);

    model::Window& model_;
    Scale scale_;
    Handlers handlers_;
    HWND hwnd_ = nullptr;
    std::map<const model::Widget*, HWND> controls_;
    model::Widget* paintedFocus_ = nullptr;
    std::map<const model::Widget*, RECT> painted_; // where each label's text last reached
    std::map<COLORREF, HBRUSH> brushes_;
};

} // namespace win32ui
