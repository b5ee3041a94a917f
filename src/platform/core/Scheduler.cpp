#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace ph {
namespace {

uint64_t ownerKey(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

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
    byOwner_[ownerKey(b.id())].push_back(index);
    ++live_;
    push(index);
}

void Scheduler::push(uint32_t index) {
    const Entry& e = entries_[index];
    heap_.push_back({e.due, e.seq, index});
    std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

void Scheduler::release(uint32_t index) {
    Entry& e = entries_[index];
    if (!e.alive) return;
    e.alive = false;
    --live_;
    auto it = byOwner_.find(ownerKey(e.behaviour));
    if (it != byOwner_.end()) {
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), index), v.end());
        if (v.empty()) byOwner_.erase(it);
    }
}

void Scheduler::cancel(const Behaviour& b, const std::string* method) {
    auto it = byOwner_.find(ownerKey(b.id()));
    if (it == byOwner_.end()) return;
    const int name = method ? findName(*method) : -1;
    if (method && name < 0) return;
    auto& v = it->second;
    size_t kept = 0;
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
    if (v.empty()) byOwner_.erase(it);
}

bool Scheduler::pending(const Behaviour& b, const std::string& method) const {
    auto it = byOwner_.find(ownerKey(b.id()));
    const int name = findName(method);
    if (it == byOwner_.end() || name < 0) return false;
    return std::any_of(it->second.begin(), it->second.end(),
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
            deferred.push_back(item);
            continue;
        }
        auto* b = static_cast<Behaviour*>(Object::find(e.behaviour));
        if (!b) {
            release(item.entry);
            free_.push_back(item.entry);
            continue;
        }
        const std::string name = names_[e.name];
        if (e.rate > 0.0f) {
            // Repeat: same entry, next due time, new sequence so it sorts after fresh calls.
            e.due += e.rate;
            e.seq = nextSeq_++;
            if (e.seq >= seqLimit) deferred.push_back({e.due, e.seq, item.entry});
        } else {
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
    byOwner_.clear();
    live_ = 0;
}

}  // namespace ph
