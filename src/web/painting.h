#pragma once
#include "model/window.h"

namespace webui {

// What the front-end adds to the model when it paints: the focused control
// and the button held down under the pointer.
struct ControlState {
    const model::Widget* focus = nullptr;
    const model::Widget* held = nullptr;
};

// Paints a whole window on its canvas: the lightweight widgets in stacking
// order, then the windowed ones above them, as the layout assumes.
void paintWindow(int id, const model::Window& win, const ControlState& state);

} // namespace webui
