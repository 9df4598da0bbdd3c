/*
 * Runs coroutines in step with the frame loop. Start resumes a routine up to its first wait, where
 * the awaiter records in the routine's state what it waits for; the two phase methods later test
 * that record and call Resume. When a routine ends, Finish wakes those awaiting it. Finished
 * entries stay in live_ until Compact runs after a phase's loop, so indexes hold while routines
 * start or stop others. SetClock has to precede a phase, as timed waits compare against its
 * values.
 */
#include "platform/scene/routine.h"

#include "platform/scene/callback_guard.h"
#include "platform/scene/component.h"

#include <algorithm>

namespace engine {

namespace detail {

// Finish and Compact null the handle after destroying it, so the coroutine is not destroyed twice.
RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

// Turns a relative wait into an absolute one: 0.5 s asked at game time 12.0 gives `until` 12.5.
// The record moves into the state because that is where the scheduler looks for it.
void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutineState* s = h.promise().state;
    RoutineScheduler* sch = s->scheduler;
    wait.frame = sch->frame_;
    if (wait.kind == WaitKind::Seconds) wait.until = sch->gameTime_ + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) wait.until = sch->realTime_ + wait.seconds;
    s->wait = std::move(wait);
}

}  // namespace detail

using detail::RoutineState;
using detail::WaitAwaiter;
using detail::WaitKind;

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

// A started routine has given its handle away through Release, so this destroys only one that was
// never started.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

WaitAwaiter WaitForSeconds(float seconds) { return {{WaitKind::Seconds, seconds, 0, 0, {}, {}}}; }
WaitAwaiter WaitForSecondsRealtime(float seconds) { return {{WaitKind::RealSeconds, seconds, 0, 0, {}, {}}}; }
WaitAwaiter NextFrame() { return {{WaitKind::Frame, 0, 0, 0, {}, {}}}; }
WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, 0, 0, {}, {}}}; }
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{WaitKind::Until, 0, 0, 0, std::move(condition), {}}};
}
WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

// The promise holds a plain pointer to its state, but `waiters` needs shared ownership, so the
// matching shared_ptr is looked up in live_. `state_` is not null here, as await_ready lets an
// empty handle pass without suspending.
void RoutineHandle::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
    RoutineState* self = h.promise().state;
    self->wait = {WaitKind::Routine, 0, 0, 0, {}, state_};
    // The waiter is resumed by the scheduler as soon as the awaited routine finishes.
    for (auto& live : self->scheduler->live_) {
        if (live.get() == self) {
            state_->waiters.push_back(live);
            break;
        }
    }
}

RoutineScheduler::~RoutineScheduler() {
    // A RoutineHandle can outlive the scheduler through the shared state; the mark makes its
    // Running() false.
    for (auto& s : live_) s->done = true;
    live_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    s->scheduler = this;
    // Must be set before Resume, since the awaiters reach the state and the scheduler through the
    // promise.
    h.promise().state = s.get();
    live_.push_back(s);
    if (owner) ++owner->liveRoutines_;
    // Like the engines we model: a started routine runs at once up to its first wait.
    Resume(s);
    return RoutineHandle(s);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    s->wait = {};
    // While this is set, Finish leaves the coroutine alone: a routine that stops itself is still
    // executing in it.
    s->running = true;
    s->handle.resume();
    s->running = false;
    auto& promise = s->handle.promise();
    if (promise.error) {
        LogCallbackError(CallbackOwner(s->owner), "routine", promise.error);
        Finish(s);
        return;
    }
    if (s->handle.done() || s->done) Finish(s);
}

// Can run twice for a routine that stops itself: the first call marks it done and wakes its
// waiters, the second, made by Resume after it suspends, destroys it. The owner's count drops only
// on the first.
void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->done && !s->handle) return;
    if (!s->done && s->owner) --s->owner->liveRoutines_;
    s->done = true;
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
    // Taken out first, so resumed routines cannot alter the list being walked. A waiter that was
    // stopped or now waits for something else is passed over.
    auto waiters = std::move(s->waiters);
    for (auto& w : waiters) {
        if (!w->done && w->wait.kind == WaitKind::Routine && w->wait.other == s) Resume(w);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.State()) Finish(handle.State());
}

void RoutineScheduler::StopAll(Component* owner) {
    if (owner && owner->liveRoutines_ == 0) return;
    // The size is read again at each step because Finish can add routines; those of the same owner
    // are stopped too. A null owner stops the routines started without one.
    for (size_t i = 0; i < live_.size(); ++i) {
        if (live_[i]->owner != owner || live_[i]->done) continue;
        auto s = live_[i];  // a copy: finishing may resume routines that start others
        Finish(s);
    }
}

void RoutineScheduler::RunFramePhase() {
    // Counted up before the checks, so a NextFrame wait recorded in frame 7 is ready when this
    // makes it 8.
    ++frame_;
    // Routines started during this phase wait for the next frame.
    size_t n = live_.size();
    for (size_t i = 0; i < n && i < live_.size(); ++i) {
        auto s = live_[i];
        if (s->done || s->running) continue;
        const auto& w = s->wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::Frame: ready = w.frame < frame_; break;
            // The tolerance absorbs float steps: 5 frames of 0.1 s finish a 0.5 s wait.
            case WaitKind::Seconds: ready = gameTime_ >= w.until - 1e-6; break;
            case WaitKind::RealSeconds: ready = realTime_ >= w.until - 1e-6; break;
            case WaitKind::Until:
                if (!GuardCallback(s->owner, "routine condition", [&] { ready = w.condition(); })) {
                    Finish(s);
                    continue;
                }
                break;
            // Waits for the end of the frame are served by RunEndOfFramePhase, and waits for
            // another routine by Finish.
            default: break;
        }
        if (ready) Resume(s);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    // Fixing the count means each entry is visited once, so a loop over EndOfFrame advances one
    // step per frame.
    size_t n = live_.size();
    for (size_t i = 0; i < n && i < live_.size(); ++i) {
        auto s = live_[i];
        if (!s->done && !s->running && s->wait.kind == WaitKind::EndOfFrame) Resume(s);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    for (auto& s : live_) {
        // A routine that stopped itself finishes once it is suspended again.
        if (s->done && s->handle && !s->running) {
            s->handle.destroy();
            s->handle = nullptr;
        }
    }
    std::erase_if(live_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

}  // namespace engine
