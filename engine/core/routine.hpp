#pragma once
// Routines: C++20 coroutines owned by a component and resumed once a frame by the world.
//
//   engine::Routine blink() {
//       while (true) { co_await engine::WaitForSeconds{0.5f}; toggle(); }
//   }
//   startRoutine(blink());
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coroutine.hpp"

namespace engine {

class Component;

// What a suspended routine waits for before the world resumes it.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime };
    Kind kind = Kind::NextFrame;  // which clock decides
    double until = 0.0;           // resume once that clock reaches this time
    int64_t frame = 0;            // frame in which it suspended; never resumed in that frame
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }  // hand the frame to the scheduler
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitables below read the clocks of the running world.
namespace detail {
RoutineWait makeWait(RoutineWait::Kind kind, double seconds);
}

struct WaitForSeconds {  // waits in game time: stops while the time scale is 0
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = detail::makeWait(RoutineWait::Kind::GameTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {  // waits in real time: runs on during a pause
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = detail::makeWait(RoutineWait::Kind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {  // waits until the routines' turn of the next frame
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = detail::makeWait(RoutineWait::Kind::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Names one started routine so its owner can stop it again.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
