#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace ph {

class Behaviour;

/// Scheduled calls of behaviours' methods by name, in scaled game time.
/// Due calls run in order of due time, then of scheduling; calls scheduled while the due
/// calls run wait for the next frame.
class Scheduler {
public:
    /// Schedules `method` on `b` at `due` (game time); rate > 0 repeats it.
    void schedule(Behaviour& b, const std::string& method, double due, float rate);
    /// Cancels the calls of that name on that behaviour (all names when method is null).
    void cancel(Behaviour& b, const std::string* method);
    [[nodiscard]] bool pending(const Behaviour& b, const std::string& method) const;
    /// Runs every call due at `now`.
    void runDue(double now);
    /// Number of live scheduled calls.
    [[nodiscard]] size_t size() const noexcept { return live_; }
    void clear();

private:
    struct Entry {
        ObjectId behaviour;
        uint32_t name = 0;
        double due = 0.0;
        float rate = -1.0f;
        uint64_t seq = 0;
        bool alive = false;
    };
    struct HeapItem {
        double due;
        uint64_t seq;
        uint32_t entry;
    };
    uint32_t intern(const std::string& s);
    [[nodiscard]] int findName(const std::string& s) const;
    void push(uint32_t entry);
    void release(uint32_t entry);
    void dropDeadItems();

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<HeapItem> heap_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, uint32_t> nameIds_;
    uint64_t nextSeq_ = 1;
    size_t live_ = 0;
};

}  // namespace ph
