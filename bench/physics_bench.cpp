// Ray casts against a room of 50 colliders, and fixed steps of that room with one dynamic body.
// Each iteration does 1,000 of them, so its time in milliseconds is the time of one in microseconds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/Platform.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsService.h"

namespace {

// Listens to its contacts like the game's trampoline and soap do.
struct Listener : ph::Behaviour {
    // Counts first contacts and continuing ones together. No benchmark reads it; it gives the
    // callbacks some work to do.
    int stays = 0;
    void onCollisionEnter(const ph::Collision&) override { ++stays; }
    void onCollisionStay(const ph::Collision&) override { benchmark::DoNotOptimize(++stays); }
};

ph::Value v3(float x, float y, float z) { return ph::Value::array({x, y, z}); }

ph::Value boxObject(const std::string& name, ph::Value pos, ph::Value size, int layer = 0) {
    return {{"name", name}, {"position", pos}, {"layer", layer},
            {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", size}}}}}}};
}

// A room 20 x 10 x 20: floor, ceiling, four walls and 44 pieces of furniture and toys.
ph::Value room(bool withBody, bool petLike) {
    ph::Value objects = ph::Value::array();
    // The slabs are one unit thick and centred half a unit outside the room, so their inner faces
    // lie on its bounds: the floor, centred at -0.5, has its top at 0, and a wall at 10.5 has its
    // inner face at 10.
    objects.push_back(boxObject("Floor", v3(0, -0.5f, 0), v3(20, 1, 20)));
    objects.push_back(boxObject("Ceiling", v3(0, 10.5f, 0), v3(20, 1, 20)));
    objects.push_back(boxObject("Wall N", v3(0, 5, 10.5f), v3(20, 10, 1)));
    objects.push_back(boxObject("Wall S", v3(0, 5, -10.5f), v3(20, 10, 1)));
    objects.push_back(boxObject("Wall E", v3(10.5f, 5, 0), v3(1, 10, 20)));
    objects.push_back(boxObject("Wall W", v3(-10.5f, 5, 0), v3(1, 10, 20)));
    for (int i = 0; i < 44; ++i) {
        // Eleven columns 1.6 apart and four rows 4 apart, at three heights: piece 13 is in column
        // 2 of row 1, at (-4.8, 1.5, -2). The pieces are 0.8 wide, so neighbours do not touch.
        const float x = -8.0f + static_cast<float>(i % 11) * 1.6f;
        const float z = -6.0f + static_cast<float>(i / 11) * 4.0f;
        const float y = 0.5f + static_cast<float>(i % 3);
        // Even pieces are boxes and odd ones spheres. With the layer taken from i % 4, layers 8
        // and 10 hold only boxes, 9 and 11 only spheres.
        if (i % 2 == 0) {
            objects.push_back(boxObject("Toy " + std::to_string(i), v3(x, y, z), v3(0.8f, 0.8f, 0.8f), 8 + i % 4));
        } else {
            objects.push_back({{"name", "Ball " + std::to_string(i)},
                               {"position", v3(x, y, z)},
                               {"layer", 8 + i % 4},
                               {"components", {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.4f}}}}}}});
        }
    }
    if (withBody) {
        // Starts between the columns at x 0 and 1.6 and the rows at z -2 and 2, so no furniture
        // stands in its way down to the floor.
        ph::Value body = {{"name", "Pet"}, {"position", v3(0.8f, 3, 1)}};
        // "Listener" is looked up by name, so Rig must have registered it before this scene loads.
        // Frozen rotation keeps the body from tipping over.
        body["components"] = {{{"type", "Rigidbody"}, {"fields", {{"constraints", {"FreezeRotation"}}}}},
                              {{"type", "Listener"}}};
        if (petLike) {
            // Body parts as the pets have them: head, belly, ears, eyes.
            const char* parts[] = {"Bip01 Head", "Bip01 Spine1", "Bip01 L Ear 1", "Bip01 R Ear 1", "Eye Left", "Eye Right"};
            // Read with the same index as the names and xs, so the three arrays must keep one
            // order. The belly, at 0.8 with radius 0.6, is the lowest part and reaches down to 0.2
            // above the body's origin.
            const float ys[] = {2.0f, 0.8f, 2.7f, 2.7f, 2.1f, 2.1f};
            const float xs[] = {0.0f, 0.0f, -0.4f, 0.4f, -0.2f, 0.2f};
            body["children"] = ph::Value::array();
            // The first two entries, head and belly, get radius 0.6 and the other four 0.2. Only
            // the parent has a Rigidbody; the children bring just colliders.
            for (int i = 0; i < 6; ++i)
                body["children"].push_back({{"name", parts[i]},
                                            {"position", v3(xs[i], ys[i], 0)},
                                            {"layer", 8},
                                            {"components", {{{"type", "SphereCollider"}, {"fields", {{"radius", i < 2 ? 0.6f : 0.2f}}}}}}});
        } else {
            body["components"].push_back({{"type", "SphereCollider"}, {"fields", {{"radius", 0.5f}}}});
        }
        objects.push_back(body);
    }
    return {{"objects", objects}};
}

struct Rig {
    ph::Engine engine;
    explicit Rig(bool withBody, bool petLike = false) {
        // The registry is global while a Rig is made for every run of a benchmark, so registration
        // happens once per process.
        static bool registered = false;
        if (!registered) {
            ph::registerEngineComponents(ph::ComponentRegistry::global());
            ph::ComponentRegistry::global().add<Listener>("Listener");
            registered = true;
        }
        ph::EngineConfig c;
        c.headless = true;
        c.render = false;
        c.settingsInMemory = true;
        c.echoDebug = false;
        ph::addEngineServices(engine, c);
        std::string error;
        engine.init(c, error);
        // The scene exists only in memory and must be added under its name before loadNow can ask
        // for it.
        engine.content().addScene("Room", room(withBody, petLike));
        engine.scenes().loadNow("Room");
        // One untimed frame, so that the first frame after loading is not part of the measurement.
        engine.runFrame(0.02f);
    }
};

constexpr int kRays = 1000;
constexpr int kSteps = 1000;

void RayCasts1000InARoomOf50Colliders(benchmark::State& state) {
    Rig rig(false);
    // Rays from a camera place at the room's front, fanned over the room.
    std::vector<ph::Ray> rays;
    // Makes a grid of 40 by 25 directions: ray 60 has a = 0 and b = 1/25 - 0.5 = -0.46, so it
    // points straight ahead and down. Changing kRays changes how much of the fan is covered.
    for (int i = 0; i < kRays; ++i) {
        const float a = static_cast<float>(i % 40) / 40.0f - 0.5f;
        const float b = static_cast<float>(i / 40) / 25.0f - 0.5f;
        rays.push_back(ph::Ray{{0, 4, -9.5f}, glm::normalize(glm::vec3(a * 1.6f, b * 0.9f, 1.0f))});
    }
    int hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i) {
            // Odd rays test all layers and, starting inside the closed room, meet at least a wall,
            // since 100 is longer than the room's diagonal of 30. Even rays see layer 8 alone,
            // here the eleven boxes with i % 4 == 0, and pass through the walls, so they can miss
            // and run their full length.
            const uint32_t mask = (i % 2) ? ph::Physics::kAllLayers : (1u << 8);
            if (ph::Physics::raycast(rays[static_cast<size_t>(i)], 100.0f, mask)) ++hits;
        }
    // Uses the count, so the compiler cannot discard the casts as having no effect.
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(RayCasts1000InARoomOf50Colliders)->Unit(benchmark::kMillisecond)->Repetitions(5);

void stepRoom(benchmark::State& state, bool petLike) {
    Rig rig(true, petLike);
    ph::PhysicsService* physics = rig.engine.service<ph::PhysicsService>();
    // The room is not reset between iterations. Each one simulates 1000 * 0.02 = 20 seconds, far
    // longer than the fall from the starting height, so the fall is a small part of the time.
    // Stepping the service directly leaves out the frame loop.
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i) physics->fixedStep(0.02f);
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void FixedSteps1000OfARoomWithOneBall(benchmark::State& state) { stepRoom(state, false); }
BENCHMARK(FixedSteps1000OfARoomWithOneBall)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Differs from the ball only in the body's shape: six spheres on child objects in place of one on
// the body itself.
void FixedSteps1000OfARoomWithThePetsBody(benchmark::State& state) { stepRoom(state, true); }
BENCHMARK(FixedSteps1000OfARoomWithThePetsBody)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
