#pragma once
#include "game/coroutine.h"
#include <exception>
#include <utility>

namespace game {

// A routine of the rules that may wait for the player (a message box), as a
// coroutine. It starts when it is awaited, or by start() from outside every
// routine, and runs on at once as long as it need not wait. The Task owns the
// routine's frame: destroying a waiting routine also destroys the routines it
// awaits, since each lives in its awaiter's frame.
//
// A routine that returns after a wait hands its awaiter back to resume(),
// which goes on with it, rather than resuming it from inside its own end:
// no frame is destroyed while it still runs, and no tail call is needed
// (the browser's compiler has none).
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        coro::coroutine_handle<> awaiter;
        bool awaiterWaits = false; // it returned to its awaiter's caller, which waits for it

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct HandBack {
                bool await_ready() noexcept { return false; }
                void await_suspend(Handle h) noexcept {
                    if (h.promise().awaiterWaits) handedBack() = h.promise().awaiter;
                }
                void await_resume() noexcept {}
            };
            return HandBack{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (h_) h_.destroy();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }

    // Runs it up to its first wait or its end.
    void start() { h_.resume(); }
    bool done() const { return !h_ || h_.done(); }

    // Goes on with a routine that waited, and with each routine that awaited
    // one that returned meanwhile.
    static void resume(coro::coroutine_handle<> routine) {
        while (routine) {
            routine.resume();
            routine = std::exchange(handedBack(), {});
        }
    }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(coro::coroutine_handle<> awaiter) {
        h_.promise().awaiter = awaiter;
        h_.resume();
        if (h_.done()) return false; // it did not wait: the awaiter goes straight on
        h_.promise().awaiterWaits = true;
        return true;
    }
    void await_resume() const noexcept {}

private:
    explicit Task(Handle h) : h_(h) {}
    static coro::coroutine_handle<>& handedBack() {
        static coro::coroutine_handle<> next;
        return next;
    }
    Handle h_;
};

} // namespace game
