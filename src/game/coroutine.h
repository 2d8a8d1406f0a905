#pragma once
// The standard coroutine library as game::coro. Emscripten's libc++ still
// has only its experimental one, the same names under std::experimental; its
// compiler takes that one with a deprecation warning, which
// src/game/CMakeLists.txt turns off there.
#if __has_include(<coroutine>)
#include <coroutine>
namespace game {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace game {
namespace coro = std::experimental;
}
#endif
