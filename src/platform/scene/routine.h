#pragma once
// Timed routines: C++20 coroutines started on a component. They resume on
// the main thread inside the frame loop and stop when stopped, or when their
// component's object is deactivated or destroyed.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await StartRoutine(Other());
//   }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

namespace detail {

enum class WaitKind { None, Frame, EndOfFrame, Seconds, RealSeconds, Until, Routine };

struct RoutineState;

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;                     // Seconds / RealSeconds: as asked
    double until = 0;                       // Seconds / RealSeconds: absolute time
    uint64_t frame = 0;                     // scheduler frame in which the wait began
    std::function<bool()> condition;        // Until: resume when true
    std::shared_ptr<RoutineState> other;    // Routine: resume when it is done
};

struct RoutinePromise;

struct RoutineState {
    std::coroutine_handle<RoutinePromise> handle;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait;
    bool done = false;
    bool running = false;
    std::vector<std::shared_ptr<RoutineState>> waiters;  // routines waiting for this one
    ~RoutineState();
};

}  // namespace detail

// What a routine function returns. It does nothing until started.
class Routine {
public:
    using promise_type = detail::RoutinePromise;
    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    std::coroutine_handle<promise_type> handle_;
};

// Names a started routine; awaiting it waits until it has finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool Running() const { return state_ && !state_->done; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<detail::RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const noexcept { return !Running(); }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {

struct RoutinePromise {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

// Base of the awaitables: records the wait on the suspended routine.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

}  // namespace detail

// Waits `seconds` of game time (stops while the time scale is 0).
detail::WaitAwaiter WaitForSeconds(float seconds);
// Waits `seconds` of unscaled time.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the next frame, after the frame ticks.
detail::WaitAwaiter NextFrame();
// Resumes at the end of this frame, after rendering.
detail::WaitAwaiter EndOfFrame();
// Resumes in the first frame (this one's routine phase at the earliest) where `condition` holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

// Owns every live routine of a world and resumes them at the right phase.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
    // The clocks that timed waits measure against; the world sets them each frame.
    void SetClock(double gameTime, double realTime) {
        gameTime_ = gameTime;
        realTime_ = realTime;
    }
    // Resumes routines waiting for a frame, for time or for a condition.
    void RunFramePhase();
    void RunEndOfFramePhase();
    size_t Count() const { return live_.size(); }

private:
    friend class RoutineHandle;
    friend struct detail::WaitAwaiter;
    void Resume(const std::shared_ptr<detail::RoutineState>& s);
    void Finish(const std::shared_ptr<detail::RoutineState>& s);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineState>> live_;
    uint64_t frame_ = 0;
    double gameTime_ = 0;
    double realTime_ = 0;
};

}  // namespace engine
