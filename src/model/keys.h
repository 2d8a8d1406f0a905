#pragma once

namespace model {

// Virtual key codes, the keyboard's language of the layout: every front-end
// turns its own key events into these.
namespace vk {
constexpr int Tab = 9, Return = 13, Escape = 27, Space = 32;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Pad2 = 98, Pad4 = 100, Pad6 = 102, Pad8 = 104;
constexpr int Q = 'Q';
} // namespace vk

} // namespace model
