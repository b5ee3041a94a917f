#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ph {

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine r, std::string name) {
    if (!r.valid()) return {};
    const uint32_t id = nextId_++;
    Driver d;
    d.id = id;
    d.owner = owner.id();
    d.ownerObject = owner.gameObject().id();
    d.routine = std::move(r);
    d.name = std::move(name);
    drivers_.push_back(std::move(d));
    // The first step runs now; the vector may grow inside it, so step a copy and write it back.
    Driver local = drivers_.back();
    step(local, Time::frameCount(), Time::time());
    if (Driver* live = find(id)) {
        if (live->state == State::Running) *live = std::move(local);
    }
    return RoutineHandle{id};
}

RoutineScheduler::Driver* RoutineScheduler::find(uint32_t id) {
    for (auto& d : drivers_)
        if (d.id == id) return &d;
    return nullptr;
}

void RoutineScheduler::step(Driver& d, uint64_t frame, double now) {
    auto frameRef = d.routine.frame();  // keeps the coroutine alive while it runs
    if (!frameRef || frameRef->handle.done()) {
        d.state = State::Finished;
        return;
    }
    auto* owner = static_cast<Behaviour*>(Object::find(d.owner));
    if (!owner) {
        d.state = State::Stopped;
        return;
    }
    bool failed = false;
    Engine::get().callGuarded(*owner, d.name.empty() ? "routine" : d.name.c_str(), [&] {
        frameRef->handle.resume();
        auto& promise = frameRef->handle.promise();
        if (promise.error) {
            auto e = promise.error;
            promise.error = nullptr;
            failed = true;
            std::rethrow_exception(e);
        }
    });
    if (failed || frameRef->handle.done()) {
        d.state = State::Finished;
        return;
    }
    d.wait = frameRef->handle.promise().current;
    d.waitFrame = frame;
    d.waitUntil = now + d.wait.seconds;
}

bool RoutineScheduler::waitOver(const Driver& d, uint64_t frame, double now) const {
    switch (d.wait.kind) {
        case Wait::Kind::NextFrame: return frame > d.waitFrame;
        case Wait::Kind::Seconds: return frame > d.waitFrame && now >= d.waitUntil;
        case Wait::Kind::Until: return d.wait.predicate ? d.wait.predicate() : true;
        case Wait::Kind::Routine: return state(RoutineHandle{d.wait.routineId}) != State::Running;
    }
    return true;
}

void RoutineScheduler::resumeDue(uint64_t frame, double now) {
    std::vector<uint32_t> ids;
    ids.reserve(drivers_.size());
    for (auto& d : drivers_) ids.push_back(d.id);
    for (uint32_t id : ids) {
        Driver* d = find(id);
        if (!d || d->state != State::Running) continue;
        if (d->wait.kind == Wait::Kind::Until) {
            // The predicate may start or stop routines: evaluate it on a copy.
            Driver copy = *d;
            bool over = false;
            auto* owner = static_cast<Behaviour*>(Object::find(copy.owner));
            if (!owner) continue;
            Engine::get().callGuarded(*owner, "routine wait", [&] { over = waitOver(copy, frame, now); });
            if (!over) continue;
        } else if (!waitOver(*d, frame, now)) {
            continue;
        }
        Driver local = *find(id);
        step(local, frame, now);
        if (Driver* live = find(id); live && live->state == State::Running) *live = std::move(local);
    }
    auto ended = [&](const Driver& d) { return d.state != State::Running; };
    drivers_.erase(std::remove_if(drivers_.begin(), drivers_.end(), ended), drivers_.end());
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (Driver* d = find(h.id); d && d->state == State::Running) d->state = State::Stopped;
}

void RoutineScheduler::stopOwned(const Behaviour& owner, const std::string* name) {
    for (auto& d : drivers_)
        if (d.owner == owner.id() && d.state == State::Running && (!name || d.name == *name))
            d.state = State::Stopped;
}

void RoutineScheduler::stopOnObject(ObjectId gameObject) {
    for (auto& d : drivers_)
        if (d.ownerObject == gameObject && d.state == State::Running) d.state = State::Stopped;
}

RoutineScheduler::State RoutineScheduler::state(RoutineHandle h) const {
    for (auto& d : drivers_)
        if (d.id == h.id) return d.state;
    return State::Finished;
}

size_t RoutineScheduler::running() const {
    return static_cast<size_t>(std::count_if(drivers_.begin(), drivers_.end(),
                                             [](const Driver& d) { return d.state == State::Running; }));
}

void RoutineScheduler::clear() {
    drivers_.clear();
}

}  // namespace ph
