// Clip sampling: one animation step of 50 clip players with 20 tracks each, against writing the
// same 1000 transform properties directly. Allocations made during the step are counted; there
// should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace {
// Both benchmarks start from a Rig, which builds a headless engine, registers one generated clip,
// loads a scene of figures that name it and runs a single frame. The animation benchmark then
// drives the animation service directly, while the other looks up the same bones by path and
// writes to their transforms. The replaced operator new feeds this process-wide counter, which is
// read just before and just after each step, so set-up and the benchmark library's own allocations
// stay out of the result.
std::atomic<size_t> gAllocations{0};
}  // namespace

// Out of line: inlined into the standard containers, GCC would see malloc'd memory reach free
// through operator delete and warn about a mismatch that is not there.
__attribute__((noinline)) void* operator new(std::size_t n) {
    // Relaxed order is enough: only the count matters, and no other data is published through it.
    // The default array new calls this operator, so new[] is counted too.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation here, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kPlayers = 50;
// Must match the four chains of five bones in figure(): track t drives bone t, so a larger count
// would name bones that no figure has.
constexpr int kTracks = 20;

using ph::Value;

std::string boneName(int bone) {
    std::string name(1, 'B');
    name.append(std::to_string(bone));
    return name;
}

// "B0/B1/.../Bn" for bone n of its chain of five.
std::string bonePath(int bone) {
    std::string path;
    // Integer division rounds down to the root of the chain: bone 7 starts at 5 and gives
    // "B5/B6/B7".
    for (int b = (bone / 5) * 5; b <= bone; ++b) {
        if (!path.empty()) path.push_back('/');
        path.append(boneName(b));
    }
    return path;
}

// Twenty bones in four chains of five; tracks cycle through position, rotation and scale and
// alternate linear and smooth, six keys over a two-second loop.
Value figure(int index) {
    Value chains = Value::array();
    for (int c = 0; c < 4; ++c) {
        Value bone = {{"name", boneName(c * 5 + 4)}};
        // Built from the leaf upwards, since each parent takes its child by value: for c = 1, B9
        // goes into B8 and so on, until B5 holds the whole chain.
        for (int b = 3; b >= 0; --b) bone = {{"name", boneName(c * 5 + b)}, {"children", {bone}}};
        chains.push_back(bone);
    }
    return {{"name", "Figure" + std::to_string(index)},
            {"components", {{{"type", "ClipPlayer"}, {"fields", {{"clips", {"Dance"}}}}}}},
            {"children", chains}};
}

Value danceClip() {
    const char* properties[] = {"position", "rotation", "scale"};
    Value tracks = Value::array();
    for (int t = 0; t < kTracks; ++t) {
        const std::string path = bonePath(t);
        Value keys = Value::array();
        for (int k = 0; k < 6; ++k) {
            // Gives 0 to 4, varied by key and track: key 2 of track 3 is 17 % 5 = 2, so the vector
            // is (2, 1, 1.2). Key 5 adds 35, a multiple of 5, so the last key equals the first and
            // the loop closes without a jump.
            const float v = float((k * 7 + t) % 5);
            keys.push_back({0.4 * k, {v, v * 0.5f, 1.0f + v * 0.1f}});
        }
        // The cycles of three and two combine over six tracks, so each property occurs with both
        // interpolations: track 0 is a linear position, track 3 a smooth one.
        tracks.push_back({{"path", path},
                          {"property", properties[t % 3]},
                          {"interpolation", t % 2 ? "smooth" : "linear"},
                          {"keys", keys}});
    }
    return {{"name", "Dance"}, {"length", 2.0}, {"wrap", "loop"}, {"tracks", tracks}};
}

struct Rig {
    ph::Engine engine;
    ph::AnimationService* anim = nullptr;
    std::vector<ph::ClipPlayer*> players;
    Rig() {
        ph::registerEngineComponents(ph::ComponentRegistry::global());
        ph::EngineConfig c;
        c.headless = true;
        c.render = false;
        c.settingsInMemory = true;
        c.echoDebug = false;
        ph::addEngineServices(engine, c);
        std::string error;
        // Failure throws, so a finished Rig is usable and the benchmarks need no check of their
        // own.
        if (!engine.init(c, error)) throw std::runtime_error(error);
        anim = engine.service<ph::AnimationService>();
        // Added before the scene loads, so the name in the figures' "clips" field is known
        // whenever a player looks it up.
        anim->assets().addClip("Dance", danceClip());
        Value objects = Value::array();
        for (int i = 0; i < kPlayers; ++i) objects.push_back(figure(i));
        if (!engine.scenes().loadNow("Bench", {{"objects", objects}})) throw std::runtime_error("scene did not load");
        for (auto* p : engine.world().findComponents<ph::ClipPlayer>()) players.push_back(p);
        // An untimed frame keeps the players' first-frame work out of the measured loop.
        engine.runFrame(1.0f / 60.0f);
    }
};

void AnimationStep50Players20Tracks(benchmark::State& state) {
    Rig rig;
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = gAllocations.load(std::memory_order_relaxed);
        // Called on the service itself, not through runFrame, so the rest of the frame loop is not
        // in the time.
        rig.anim->lateFrame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    // The rate divides the tracks by the elapsed time and the inversion turns that into time per
    // track: 1000 tracks in 20 us read as 20 ns.
    state.counters["ns_per_track"] = benchmark::Counter(double(kPlayers * kTracks) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_step"] = double(allocations) / double(state.iterations());
    state.counters["players_playing"] = double(rig.players.size());
}
BENCHMARK(AnimationStep50Players20Tracks)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The floor: the same 1000 properties written with precomputed values, no keys, no lookups.
void DirectWritesOf1000Properties(benchmark::State& state) {
    Rig rig;
    std::vector<ph::Transform*> bones;
    // Paths are resolved before timing, and the pointers stay usable because the scene does not
    // change during the loop.
    for (auto* p : rig.players)
        for (int b = 0; b < kTracks; ++b) bones.push_back(&p->gameObject().find(bonePath(b))->transform());
    float v = 0.0f;
    for (auto _ : state) {
        v += 0.001f;
        for (size_t i = 0; i < bones.size(); ++i) {
            const glm::vec3 x(v, v * 0.5f, 1.0f + v);
            // The index runs on across figures, so the kinds do not restart with each one: B0 of
            // the second figure has index 20 and gets a scale.
            switch (i % 3) {
                case 0: bones[i]->setLocalPosition(x); break;
                case 1: bones[i]->setLocalEulerAngles(x); break;
                default: bones[i]->setLocalScale(x); break;
            }
        }
        // Makes the compiler assume that memory is read here, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_track"] = benchmark::Counter(double(bones.size()) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DirectWritesOf1000Properties)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
