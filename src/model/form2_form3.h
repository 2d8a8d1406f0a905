#pragma once
#include "model/window.h"
#include <memory>

namespace model {

// The high-score window and the About window, in their design state (hidden).
std::unique_ptr<Window> makeForm2();
std::unique_ptr<Window> makeForm3();

} // namespace model
