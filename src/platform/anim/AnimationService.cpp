/*
 * Keeps the lists of enabled state machines and clip players and steps them in lateFrame, machines
 * before players. Each member stores its own list index in serviceSlot_, with -1 for not listed,
 * so joining and leaving take no search. Leaving only nulls the entry and counts it as dead;
 * compact closes the gaps after both walks, so indices stay put while a walk runs.
 */
#include "platform/anim/AnimationService.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"

namespace ph {

bool AnimationService::init(Engine& engine) {
    assets_.setFolder(engine.content().dir());
    return true;
}

void AnimationService::shutdown() {
    // Members are set to -1 before the lists are emptied, so a remove that comes later returns at
    // once instead of indexing an empty list.
    for (ClipPlayer* p : players_)
        if (p) p->serviceSlot_ = -1;
    for (StateMachine* m : machines_)
        if (m) m->serviceSlot_ = -1;
    players_.clear();
    machines_.clear();
    deadPlayers_ = deadMachines_ = 0;
    assets_.clearCache();
}


void AnimationService::add(ClipPlayer& p) {
    if (p.serviceSlot_ >= 0) return;
    p.serviceSlot_ = static_cast<int32_t>(players_.size());
    players_.push_back(&p);
}

void AnimationService::remove(ClipPlayer& p) {
    if (p.serviceSlot_ < 0) return;
    PH_ASSERT(players_[static_cast<size_t>(p.serviceSlot_)] == &p, "a clip player's service slot went stale");
    players_[static_cast<size_t>(p.serviceSlot_)] = nullptr;
    p.serviceSlot_ = -1;
    ++deadPlayers_;
}

void AnimationService::add(StateMachine& m) {
    if (m.serviceSlot_ >= 0) return;
    m.serviceSlot_ = static_cast<int32_t>(machines_.size());
    machines_.push_back(&m);
}

void AnimationService::remove(StateMachine& m) {
    if (m.serviceSlot_ < 0) return;
    PH_ASSERT(machines_[static_cast<size_t>(m.serviceSlot_)] == &m, "a state machine's service slot went stale");
    machines_[static_cast<size_t>(m.serviceSlot_)] = nullptr;
    m.serviceSlot_ = -1;
    ++deadMachines_;
}

template <class T>
void AnimationService::compact(std::vector<T*>& list, size_t& dead) {
    if (dead == 0) return;
    size_t out = 0;
    // Packing in place works because out never passes the read position: [A, null, B] becomes [A,
    // B], and B's slot goes from 2 to 1.
    for (T* item : list) {
        if (!item) continue;
        item->serviceSlot_ = static_cast<int32_t>(out);
        list[out++] = item;
    }
    list.resize(out);
    dead = 0;
}

void AnimationService::lateFrame() {
    Engine& engine = Engine::get();
    const float dt = Time::deltaTime();
    // Walk by index up to the sizes at the start: what joins during the walk starts next frame.
    const size_t machines = machines_.size();
    // Each entry is read afresh by index, since a step may null a later one or grow the vector and
    // move its storage.
    for (size_t i = 0; i < machines; ++i)
        if (StateMachine* m = machines_[i]) engine.callGuarded(*m, "state machine step", [&] { m->stepFrame(dt); });
    const size_t players = players_.size();
    for (size_t i = 0; i < players; ++i)
        if (ClipPlayer* p = players_[i]) engine.callGuarded(*p, "clip sampling", [&] { p->sampleFrame(dt); });
    compact(machines_, deadMachines_);
    compact(players_, deadPlayers_);
}

}  // namespace ph
