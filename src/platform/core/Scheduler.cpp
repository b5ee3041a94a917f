/*
 * Calls behaviours' methods by name at a due time. Each call is a slot in entries_ plus one heap
 * item, matched by sequence number; the behaviour lists the slot in pendingCalls_, so cancelling
 * looks only at its own calls. Cancelling marks the slot dead but leaves the heap item. The slot
 * goes back to free_ once runDue() pops that item or dropDeadItems() sweeps it, so it is not
 * reused while the item still refers to it.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace ph {
namespace {

// Min-heap on (due, seq).
bool later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

}  // namespace

uint32_t Scheduler::intern(const std::string& s) {
    auto [it, added] = nameIds_.try_emplace(s, static_cast<uint32_t>(names_.size()));
    if (added) names_.push_back(s);
    return it->second;
}

int Scheduler::findName(const std::string& s) const {
    auto it = nameIds_.find(s);
    return it == nameIds_.end() ? -1 : static_cast<int>(it->second);
}

void Scheduler::schedule(Behaviour& b, const std::string& method, double due, float rate) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    entries_[index] = Entry{b.id(), intern(method), due, rate, nextSeq_++, true};
    b.pendingCalls_.push_back(index);
    ++live_;
    push(index);
}

void Scheduler::push(uint32_t index) {
    const Entry& e = entries_[index];
    heap_.push_back({e.due, e.seq, index});
    // Ordering by later() puts the earliest call at the front: (due 2.0, seq 5) comes before (2.0,
    // 7), and both before (3.0, 1).
    std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

void Scheduler::release(uint32_t index) {
    Entry& e = entries_[index];
    if (!e.alive) return;
    e.alive = false;
    --live_;
    if (auto* b = static_cast<Behaviour*>(Object::find(e.behaviour))) {
        auto& v = b->pendingCalls_;
        v.erase(std::remove(v.begin(), v.end(), index), v.end());
    }
}

void Scheduler::cancel(Behaviour& b, const std::string* method) {
    auto& v = b.pendingCalls_;
    if (v.empty()) return;
    const int name = method ? findName(*method) : -1;
    if (method && name < 0) return;
    size_t kept = 0;
    // release() is not used here, since it erases from the very list being walked; the calls that
    // stay are packed to the front instead.
    for (uint32_t index : v) {
        Entry& e = entries_[index];
        if (!method || e.name == static_cast<uint32_t>(name)) {
            e.alive = false;  // its heap item is dropped when it surfaces
            --live_;
        } else {
            v[kept++] = index;
        }
    }
    v.resize(kept);
    dropDeadItems();
}

// With 100 heap items, 51 live calls put the sweep off (100 < 102) and 50 let it run. Packing
// breaks the heap order, so the heap is rebuilt at the end.
void Scheduler::dropDeadItems() {
    // Cancelled calls leave their heap items behind; sweep them once they are most of the heap.
    if (heap_.size() < 64 || heap_.size() < 2 * live_) return;
    size_t kept = 0;
    for (const HeapItem& item : heap_) {
        const Entry& e = entries_[item.entry];
        if (e.alive && e.seq == item.seq) heap_[kept++] = item;
        else if (!e.alive && e.seq == item.seq) free_.push_back(item.entry);
    }
    heap_.resize(kept);
    std::make_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

bool Scheduler::pending(const Behaviour& b, const std::string& method) const {
    const int name = findName(method);
    if (name < 0) return false;
    return std::any_of(b.pendingCalls_.begin(), b.pendingCalls_.end(),
                       [&](uint32_t i) { return entries_[i].name == static_cast<uint32_t>(name); });
}

void Scheduler::runDue(double now) {
    const uint64_t seqLimit = nextSeq_;  // calls scheduled from here on wait for the next frame
    auto cmp = [](auto& a, auto& b) { return later(a, b); };
    std::vector<HeapItem> deferred;
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), cmp);
        HeapItem item = heap_.back();
        heap_.pop_back();
        Entry& e = entries_[item.entry];
        if (!e.alive || e.seq != item.seq) {
            if (!e.alive && e.seq == item.seq) free_.push_back(item.entry);
            continue;
        }
        if (e.seq >= seqLimit) {
            // Kept out of the heap until the loop ends: pushed back now, an item already due would
            // be popped again without end.
            deferred.push_back(item);
            continue;
        }
        auto* b = static_cast<Behaviour*>(Object::find(e.behaviour));
        if (!b) {
            release(item.entry);
            free_.push_back(item.entry);
            continue;
        }
        // A copy, because the method may schedule a call under a new name and so move the strings
        // in names_.
        const std::string name = names_[e.name];
        // A repeating call runs at most once per runDue(): with due 2.0, rate 0.5 and now 3.25 it
        // runs once, moves to 2.5, and catches up by one run in each later pass.
        if (e.rate > 0.0f) {
            // Repeat: same entry, next due time, new sequence so it sorts after fresh calls.
            e.due += e.rate;
            e.seq = nextSeq_++;
            if (e.seq >= seqLimit) deferred.push_back({e.due, e.seq, item.entry});
        } else {
            // Released before the method runs, so this call no longer counts as pending there and
            // its slot can be taken by a call the method schedules.
            release(item.entry);
            free_.push_back(item.entry);
        }
        Engine::get().callGuarded(*b, name.c_str(), [&] { b->callMethod(name); });
    }
    for (auto& d : deferred) {
        heap_.push_back(d);
        std::push_heap(heap_.begin(), heap_.end(), cmp);
    }
}

void Scheduler::clear() {
    entries_.clear();
    free_.clear();
    heap_.clear();
    live_ = 0;
}

}  // namespace ph
