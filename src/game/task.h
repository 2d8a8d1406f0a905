#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace game {

// A routine of the rules that may wait for the player (a message box), as a
// coroutine. It starts when it is awaited, or by start() from outside every
// routine, and when it returns it resumes the routine that awaited it. The
// Task owns the routine's frame: destroying a waiting routine also destroys
// the routines it awaits, since each lives in its awaiter's frame.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::coroutine_handle<> awaiter;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            // Back to the awaiter, else to whoever resumed it last.
            struct ToAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept {
                    const std::coroutine_handle<> next = h.promise().awaiter;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ToAwaiter{};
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

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiter) noexcept {
        h_.promise().awaiter = awaiter;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    explicit Task(Handle h) : h_(h) {}
    Handle h_;
};

} // namespace game
