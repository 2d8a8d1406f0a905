/*
 * Ties a model window to a page canvas by id: the constructor creates it and starts listening, and
 * reported changes set a flag that paintIfChanged turns into one repaint.
 */
#include "web/client_view.h"
#include "web/look.h"
#include "web/page.h"

namespace webui {

ClientView::ClientView(int id, model::Window& model) : id_(id), model_(model) {
    gk_window_create(id, model.caption.c_str(), px(model.clientWidth), px(model.clientHeight),
                     model.caption.empty() ? 0 : 1);
    gk_window_show(id, model.visible() ? 1 : 0);
    model.setListener(this);
}

ClientView::~ClientView() {
    // Stops listening first, so the model keeps no pointer to a destroyed view.
    model_.setListener(nullptr);
    gk_window_destroy(id_);
}

void ClientView::windowShown(bool visible) {
    gk_window_show(id_, visible ? 1 : 0);
    dirty_ = true;
}

bool ClientView::paintIfChanged() {
    // A hidden window keeps its flag, so changes made meanwhile are painted once it shows.
    if (!dirty_ || !model_.visible()) return false;
    dirty_ = false;
    paintWindow(id_, model_, controls);
    return true;
}

} // namespace webui
