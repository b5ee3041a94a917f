#pragma once
// Shared by the fuzz targets (tests/fuzz/*_fuzz.cpp): checks that abort, so libFuzzer keeps the
// input that broke them, and the quiet headless engine the targets run against.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ph {
class Engine;
struct EngineConfig;
}  // namespace ph

/// Stops the run (and libFuzzer saves the input) when a property of the code under test fails.
#define FUZZ_CHECK(cond, what)                                                                     \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s: %s\n", __FILE__, __LINE__, #cond,  \
                         std::string(what).c_str());                                               \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzz {

/// True when PH_FUZZ_VERBOSE is set: targets print what they refused (to check a corpus file).
bool verbose();
/// Registers the engine's and the game's component types and the fuzz components, once.
void registerComponents();
/// The settings of a quiet headless run: nothing written, no echo, no files, no drawing.
ph::EngineConfig quietConfig();
/// One engine for the whole fuzz run (targets that need Engine::get()), made on first use.
ph::Engine& engine();
/// Runs `frames` headless frames of the shared engine.
void runFrames(int frames);
/// Destroys every object and pending call of the shared engine (between inputs).
void resetWorld();

}  // namespace fuzz
