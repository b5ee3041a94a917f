/*
 * Runs routines for behaviours, one driver per start. step() resumes the coroutine once under the
 * engine's guard and records the wait it asks for; resumeDue() tests those waits and steps the
 * drivers whose wait is over. Stopping only changes a driver's state: ended drivers leave the list
 * after the loop in resumeDue(), or in clear() when no step is under way.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ph {

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine r, std::string name) {
    if (!r.valid()) return {};
    auto driver = std::make_unique<Driver>();
    Driver& d = *driver;
    d.id = nextId_++;
    d.owner = &owner;
    d.ownerObject = owner.gameObject().id();
    d.routine = std::move(r);
    d.name = std::move(name);
    // Must be in the list before the first step, so that stopOwned() or stopOnObject() called from
    // the routine itself reaches this driver.
    drivers_.push_back(std::move(driver));
    // The first step runs now.
    step(d, Time::frameCount(), Time::time());
    return RoutineHandle{d.id};
}

RoutineScheduler::Driver* RoutineScheduler::find(uint32_t id) const {
    // The binary search relies on rising ids: start() appends them in order and removal keeps that
    // order. Id 0 matches nothing, since ids start at 1.
    auto it = std::lower_bound(drivers_.begin(), drivers_.end(), id,
                               [](const std::unique_ptr<Driver>& d, uint32_t wanted) { return d->id < wanted; });
    return it != drivers_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::step(Driver& d, uint64_t frame, double now) {
    auto frameRef = d.routine.frame();  // keeps the coroutine alive while it runs
    if (!frameRef || frameRef->handle.done()) {
        d.state = State::Finished;
        return;
    }
    Behaviour* owner = d.owner.get();
    if (!owner) {
        d.state = State::Stopped;
        return;
    }
    bool failed = false;
    ++stepping_;
    Engine::get().callGuarded(*owner, d.name.empty() ? "routine" : d.name.c_str(), [&] {
        frameRef->handle.resume();
        auto& promise = frameRef->handle.promise();
        // The promise has caught the exception, so resume() returned normally. It is rethrown here
        // for the guard to handle, with failed set first because nothing after the throw runs.
        if (promise.error) {
            auto e = promise.error;
            promise.error = nullptr;
            failed = true;
            std::rethrow_exception(e);
        }
    });
    --stepping_;
    if (d.state != State::Running) return;  // stopped by its own step: it stays stopped
    if (failed || frameRef->handle.done()) {
        d.state = State::Finished;
        return;
    }
    d.wait = frameRef->handle.promise().current;
    d.waitFrame = frame;
    // Seconds count from this step, not from the previous deadline: seconds(0.5f) asked for at
    // 10.25 ends at 10.75, and if the routine resumes at 10.875, its next half second ends at
    // 11.375.
    d.waitUntil = now + d.wait.seconds;
}

bool RoutineScheduler::waitOver(const Driver& d, uint64_t frame, double now) const {
    switch (d.wait.kind) {
        // A wait begun in frame 7 is over from frame 8, even if resumeDue() still runs in frame 7
        // after the start.
        case Wait::Kind::NextFrame: return frame > d.waitFrame;
        case Wait::Kind::Seconds: return frame > d.waitFrame && now >= d.waitUntil;
        case Wait::Kind::Until: return d.wait.predicate ? d.wait.predicate() : true;
        // A removed driver reads as Finished, which ends the wait. When the target ends during a
        // resumeDue() pass, a waiter started after it resumes in that same pass, one started
        // before it in the next.
        case Wait::Kind::Routine: return state(RoutineHandle{d.wait.routineId}) != State::Running;
    }
    return true;
}

void RoutineScheduler::resumeDue(uint64_t frame, double now) {
    const size_t due = drivers_.size();  // drivers started during this call wait
    for (size_t i = 0; i < due; ++i) {
        Driver& d = *drivers_[i];
        if (d.state != State::Running) continue;
        if (d.wait.kind == Wait::Kind::Until) {
            // The predicate may start or stop routines, this one among them.
            Behaviour* owner = d.owner.get();
            if (!owner) continue;
            bool over = false;
            ++stepping_;
            Engine::get().callGuarded(*owner, "routine wait", [&] { over = waitOver(d, frame, now); });
            --stepping_;
            if (!over || d.state != State::Running) continue;
        } else if (!waitOver(d, frame, now)) {
            continue;
        }
        step(d, frame, now);
    }
    std::erase_if(drivers_, [](const std::unique_ptr<Driver>& d) { return d->state != State::Running; });
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (Driver* d = find(h.id); d && d->state == State::Running) d->state = State::Stopped;
}

void RoutineScheduler::stopOwned(const Behaviour& owner, const std::string* name) {
    for (auto& d : drivers_)
        if (d->owner.id() == owner.id() && d->state == State::Running && (!name || d->name == *name))
            d->state = State::Stopped;
}

void RoutineScheduler::stopOnObject(ObjectId gameObject) {
    for (auto& d : drivers_)
        if (d->ownerObject == gameObject && d->state == State::Running) d->state = State::Stopped;
}

RoutineScheduler::State RoutineScheduler::state(RoutineHandle h) const {
    const Driver* d = find(h.id);
    return d ? d->state : State::Finished;
}

size_t RoutineScheduler::running() const {
    return static_cast<size_t>(std::count_if(drivers_.begin(), drivers_.end(),
                                             [](const auto& d) { return d->state == State::Running; }));
}

void RoutineScheduler::clear() {
    // A step under way still runs on its driver: everything stops now and goes at the next resume.
    if (stepping_ > 0) {
        for (auto& d : drivers_) d->state = State::Stopped;
        return;
    }
    drivers_.clear();
}

}  // namespace ph
