// The frame loop's cost per behaviour against a bare loop of virtual calls, named calls, and the
// resuming of routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"

namespace {

// Each benchmark builds its own Rig, which can fill the world with counting behaviours and runs
// one frame before timing starts. The frame benchmark and the bare loop update the same kind of
// objects in equal number, so the difference between their times is what the engine's loop adds.
// The named-call and routine benchmarks ask for an empty Rig and add their own behaviours, so that
// no other updates mix into their times.
struct Spinner : ph::Behaviour {
    int ticks = 0;
    void update() override { benchmark::DoNotOptimize(++ticks); }
};

struct Caller : ph::Behaviour {
    int calls = 0;
    // Ties the string to the member function, so that a call by name can find it.
    void methods(ph::MethodTable& m) override { m.add("Tick", &Caller::Tick); }
    void Tick() { ++calls; }
};

// Half its routines wait a frame at a time, half poll a condition that holds every other frame.
struct Looper : ph::Behaviour {
    // Shared by all routines of this object: the condition turns true on every second poll counted
    // across them, not per routine.
    int polls = 0;
    ph::Routine everyFrame() {
        // Never returns, so the number of live routines stays the same for the whole measurement.
        for (;;) co_await ph::nextFrame();
    }
    ph::Routine everyOtherFrame() {
        for (;;) co_await ph::until([this] { return ++polls % 2 == 0; });
    }
};

struct Rig {
    ph::Engine engine;
    std::vector<Spinner*> spinners;
    explicit Rig(int n) {
        // No engine services are added in this Rig, so a frame here measures the core loop without
        // them.
        ph::EngineConfig c;
        c.headless = true;
        c.render = false;
        c.settingsInMemory = true;
        c.echoDebug = false;
        std::string error;
        engine.init(c, error);
        for (int i = 0; i < n; ++i) {
            auto& obj = engine.world().createObject("Spinner");
            spinners.push_back(obj.addComponent<Spinner>());
        }
        engine.runFrame(1.0f / 60.0f);  // start() them all
    }
};

constexpr int kBehaviours = 1000;

void FrameWith1000Behaviours(benchmark::State& state) {
    Rig rig(kBehaviours);
    for (auto _ : state) rig.engine.runFrame(1.0f / 60.0f);
    // Behaviours updated divided by time, then inverted: a frame of 5 us reads as 5 ns per
    // behaviour.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(double(kBehaviours) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWith1000Behaviours);

void BareVirtualLoopOver1000(benchmark::State& state) {
    Rig rig(kBehaviours);
    std::vector<ph::Behaviour*> list(rig.spinners.begin(), rig.spinners.end());
    for (auto _ : state)
        for (ph::Behaviour* b : list) b->update();
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(double(kBehaviours) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BareVirtualLoopOver1000);

void ScheduleThenCancel10000NamedCalls(benchmark::State& state) {
    Rig rig(0);
    std::vector<Caller*> callers;
    for (int i = 0; i < 100; ++i) callers.push_back(rig.engine.world().createObject("Caller").addComponent<Caller>());
    // Made once outside the loop, so building the strings is not timed.
    const std::string names[] = {"Tick", "Tock", "RevertToIdle", "MakeItSleep", "ShowStars"};
    for (auto _ : state) {
        // As 5 divides 100, a caller gets the same name each time (caller 7 always
        // "RevertToIdle"), which makes 100 pairs of caller and name with 100 calls each. Delays
        // run from 1 to 7 seconds, and no frame runs in the loop, so none comes due.
        for (int i = 0; i < 10000; ++i) callers[size_t(i % 100)]->invoke(names[i % 5], 1.0f + float(i % 7));
        // Goes over those same 100 pairs five times, so each scheduled pair is cancelled by name.
        for (int i = 0; i < 500; ++i) callers[size_t(i % 100)]->cancelInvoke(names[i % 5]);
        benchmark::DoNotOptimize(rig.engine.scheduler().size());
    }
}
BENCHMARK(ScheduleThenCancel10000NamedCalls)->Unit(benchmark::kMicrosecond);

void FrameResuming1000Routines(benchmark::State& state) {
    Rig rig(0);
    // One object carries all the routines, so the cost of many objects does not mix with that of
    // resuming.
    auto* looper = rig.engine.world().createObject("Looper").addComponent<Looper>();
    constexpr int kRoutines = 1000;
    for (int i = 0; i < kRoutines; ++i)
        looper->startRoutine(i % 2 ? "EveryFrame" : "EveryOtherFrame", i % 2 ? looper->everyFrame() : looper->everyOtherFrame());
    // Untimed, so that the routines' first frame is not measured.
    rig.engine.runFrame(1.0f / 60.0f);
    for (auto _ : state) rig.engine.runFrame(1.0f / 60.0f);
    state.counters["ns_per_routine"] = benchmark::Counter(double(kRoutines) * double(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameResuming1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
