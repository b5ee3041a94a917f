// One frame of the fairy mini game in play at 540x960 with software OpenGL (Mesa llvmpipe,
// headless offscreen): the fairy jumping from nest to nest every second and a half, the nests
// swinging, the labels counting, from the frame loop to finished pixels; and the same frame's
// logic alone. The aim is 120 drawn frames a second or better.
#include <benchmark/benchmark.h>

#include "GameRig.h"
#include "minigame/Bird.h"
#include "minigame/GameManager.h"
#include "platform/render/RenderService.h"

namespace {

struct FairyRig : bench::GameRig {
    explicit FairyRig(bool render) : GameRig("FairyGame", render) {
        if (!ok) return;
        frame();  // the scene loads
        game::GameManager* manager = game::GameManager::instance.get();
        ok = manager != nullptr;
        if (!ok) return;
        manager->OnPlay();
        for (int i = 0; i < 60; ++i) frame();  // the fade, sprites rasterised, shaders compiled
        ok = game::Bird::instance.alive();
    }
    void frame() {
        engine.runFrame(1.0f / 60.0f);
        if (auto* r = ph::service<ph::RenderService>()) r->finish();  // the frame is only done when the pixels are
    }
    // Taps every 90 frames, so the fairy keeps jumping (and climbing, or falling and starting again).
    void play(int i) {
        if (i % 90 != 0) return;
        game::GameManager* manager = game::GameManager::instance.get();
        if (manager && manager->isGameOver) manager->OnReplay();
        else if (game::Bird* fairy = game::Bird::instance.get()) fairy->OnTap();
    }
};

void BM_FairyGameFrame(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    FairyRig rig(drawn);
    if (!rig.ok) {
        state.SkipWithError("the mini game did not start");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        rig.play(i++);
        rig.frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(drawn ? "drawn" : "logic only");
}
// Run with --benchmark_min_time=2 --benchmark_repetitions=5 for a median.
BENCHMARK(BM_FairyGameFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
