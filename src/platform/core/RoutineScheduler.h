#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace ph {

class Behaviour;

/// Owns the drivers of running routines. A driver is running, finished or stopped; it resumes
/// its routine each time the wait that the routine's last step asked for is over. Each driver
/// stays at one address from start to removal, so a step runs on the driver itself while the
/// routine starts or stops others.
class RoutineScheduler {
public:
    enum class State { Running, Finished, Stopped };

    /// Creates a driver and runs the routine's first step at once.
    RoutineHandle start(Behaviour& owner, Routine r, std::string name);
    void stop(RoutineHandle h);
    /// Stops the drivers of `owner` started under `name` (all of them when name is null).
    void stopOwned(const Behaviour& owner, const std::string* name);
    /// Stops every driver whose owner sits on that object.
    void stopOnObject(ObjectId gameObject);
    /// Resumes every driver whose wait is over (drivers started during this call wait).
    void resumeDue(uint64_t frame, double now);
    /// Running, or how the driver ended (drivers removed after ending read as Finished).
    [[nodiscard]] State state(RoutineHandle h) const;
    [[nodiscard]] size_t running() const;
    void clear();

private:
    struct Driver {
        uint32_t id = 0;
        Handle<Behaviour> owner;
        ObjectId ownerObject;
        Routine routine;
        std::string name;
        Wait wait;
        uint64_t waitFrame = 0;
        double waitUntil = 0.0;
        State state = State::Running;
    };
    void step(Driver& d, uint64_t frame, double now);
    [[nodiscard]] bool waitOver(const Driver& d, uint64_t frame, double now) const;
    [[nodiscard]] Driver* find(uint32_t id) const;

    std::vector<std::unique_ptr<Driver>> drivers_;  ///< in the order started, so by rising id
    uint32_t nextId_ = 1;
    int stepping_ = 0;  ///< steps under way: while one runs, drivers are stopped, never removed
};

}  // namespace ph
