// Timed sequences as C++20 coroutines. A sequence belongs to the component that started it and
// ends with that component's object (destroyed or deactivated), or when stopped.
//
//   rf::Task Door::Open() {
//       co_await rf::waitSeconds(2.0f);   // scaled time; resumes on a later frame
//       co_await rf::nextFrame();
//       co_await rf::endOfFrame();        // after rendering
//       co_await rf::waitUntil([this] { return ready; });
//   }
//   startCoroutine(Open());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace rf {

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Until };

// What a suspended sequence waits for; set by the awaitables, read by the scheduler.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double untilTime = 0;
    std::function<bool()> predicate;
};

class Task {
  public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();
    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

// Identifies one running sequence; tells whether it is still running.
struct CoroutineHandle {
    uint64_t id = 0;
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }
};

namespace detail {
struct WaitAwaitable {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};
double currentScaledTime();
}  // namespace detail

// Resumes in the first later frame whose scaled time has reached now + seconds.
inline detail::WaitAwaitable waitSeconds(float seconds) {
    return {{WaitKind::Seconds, detail::currentScaledTime() + seconds, {}}};
}
inline detail::WaitAwaitable nextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
inline detail::WaitAwaitable endOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
// Checked once per frame, from the next frame on.
inline detail::WaitAwaitable waitUntil(std::function<bool()> predicate) {
    return {{WaitKind::Until, 0, std::move(predicate)}};
}

}  // namespace rf
