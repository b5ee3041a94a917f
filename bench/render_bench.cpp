// One frame of the gallery scene at 540x960 with software OpenGL (Mesa llvmpipe, headless
// offscreen), from the frame loop to finished pixels. The aim is 120 frames a second or better.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "GameRig.h"
#include "platform/render/RenderService.h"

namespace {

struct GalleryRig : bench::GameRig {
    GalleryRig() : GameRig("Gallery", true) {
        // Warm up: the scene loads, sprites rasterise, shaders compile, particles fill in.
        for (int i = 0; ok && i < 120; ++i) {
            engine.runFrame(1.0f / 60.0f);
            if (auto* r = ph::service<ph::RenderService>()) r->finish();
        }
    }
};

void BM_GalleryFrame(benchmark::State& state) {
    GalleryRig rig;
    if (!rig.ok) {
        state.SkipWithError("the render service could not start");
        return;
    }
    ph::RenderService* render = ph::service<ph::RenderService>();
    for (auto _ : state) {
        rig.engine.runFrame(1.0f / 60.0f);
        render->finish();  // the frame is only done when the pixels are
    }
    const auto s = render->stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = s.meshes;
    state.counters["particles"] = s.particles;
    state.counters["drawCalls"] = s.batchDrawCalls + s.meshes;
}
// Run with --benchmark_min_time=2 --benchmark_repetitions=5 for a median.
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
