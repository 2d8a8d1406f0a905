#pragma once
#include "model/window.h"
#include "web/painting.h"

namespace webui {

// One window of the model on its own canvas of the page. It notes every
// change the model reports and repaints the whole canvas once per turn of the
// page, since the page shows nothing new before the game's call returns.
class ClientView : public model::WindowListener {
public:
    ClientView(int id, model::Window& model);
    ~ClientView() override;
    ClientView(const ClientView&) = delete;
    ClientView& operator=(const ClientView&) = delete;

    int id() const { return id_; }
    model::Window& model() const { return model_; }

    void widgetChanged(const model::Widget&, model::Change) override { dirty_ = true; }
    void windowShown(bool visible) override;
    void update() { dirty_ = true; }
    // Repaints what changed since the last turn; true when it did.
    bool paintIfChanged();

    ControlState controls; // the focus and the button held down

private:
    int id_;
    model::Window& model_;
    bool dirty_ = true;
};

} // namespace webui
