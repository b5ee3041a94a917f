// One frame of game logic in the main room with the cat (no drawing): with nobody touching the
// pet, and with a finger held on its ear, where the touch handling casts a ray and slaps again
// every frame (the heaviest touch frame). The aim is well under a millisecond, so that the room's
// logic leaves the frame to drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "GameRig.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace {

struct RoomRig : bench::GameRig {
    RoomRig() : GameRig("MainRoom", false) {
        for (int i = 0; ok && i < 60; ++i) engine.runFrame(1.0f / 60.0f);  // set-up, first clips
    }
    // Where the pet's left ear is on screen, or nothing.
    std::optional<glm::vec2> ear() {
        ph::GameObject* o = engine.world().find("Bip01 L Ear 1");
        auto* collider = o ? o->getComponent<ph::Collider>() : nullptr;
        return collider ? collider->screenPoint() : std::nullopt;
    }
};

void BM_RoomFrame(benchmark::State& state) {
    RoomRig rig;
    const bool touching = state.range(0) == 1;
    const std::optional<glm::vec2> ear = rig.ear();
    if (!rig.ok || !ear) {
        state.SkipWithError("the main room or its pet did not load");
        return;
    }
    if (touching) ph::Input::get().pointerDown(*ear);
    float wiggle = 0.5f;
    for (auto _ : state) {
        if (touching) ph::Input::get().pointerMove(*ear + glm::vec2(wiggle *= -1.0f, 0.0f));
        rig.engine.runFrame(1.0f / 60.0f);
    }
    state.SetLabel(touching ? "finger held on the ear" : "nobody touching");
}
// Run with --benchmark_min_time=2 --benchmark_repetitions=5 for a median.
BENCHMARK(BM_RoomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
