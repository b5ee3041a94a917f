// What the widget toolkit adds to a frame: a room-like UI (a bar of buttons with labels, a
// hidden popup, a four-page carousel, running tweens) over 300 world objects, against the same
// frame with the world objects alone, and against an engine without the toolkit's services.
// Drawing goes to a canvas that only counts.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Platform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/input/InputService.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"

namespace {

// The two counters are never reset, so they cover the whole life of the canvas, including the
// frame that Rig runs before timing starts.
class CountingCanvas final : public ph::Canvas {
public:
    size_t sprites = 0, texts = 0;
    void drawSprite(ph::CanvasLayer, const ph::SpriteDraw&) override { ++sprites; }
    void drawText(ph::CanvasLayer, const ph::TextDraw&) override { ++texts; }
    // A text measures as a square of its font size whatever its length, so the layout gets a size
    // without a font being loaded. A label of size 28 comes out as 28 by 28.
    glm::vec2 measureText(const std::string&, float size) override { return {size, size}; }
};

ph::Value component(const std::string& type, ph::Value fields = ph::Value::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

// Builds one scene node in the shape the scene loader reads. The position is relative to the
// parent node in the nesting used below, and z stays 0. Components and children are taken by value
// and moved in, so a caller's local array is copied unless it is passed as a temporary.
ph::Value object(const std::string& name, float x, float y, ph::Value components, ph::Value children = ph::Value::array()) {
    return {{"name", name}, {"position", {x, y, 0}}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// The sprite name derives from the button's name, so "Ok" asks for "Ok-btn". The label is a child
// object 60 units below the centre, which makes every button two objects in the tree.
ph::Value button(const std::string& name, float x, float y) {
    ph::Value label = object("Label", 0, -60, ph::Value::array({component("Label", {{"text", name}, {"fontSize", 28}})}));
    return object(name, x, y,
                  ph::Value::array({component("SpriteWidget", {{"sprite", name + "-btn"}, {"size", {110, 110}}}),
                                    component("Button", {{"normalSprite", name + "-btn"}, {"pressedSprite", "pressed"}})}),
                  ph::Value::array({label}));
}

// The 300 props are in both variants, so the difference in time between them comes from the UI
// Root subtree alone.
ph::Value roomScene(bool withWidgets) {
    ph::Value objects = ph::Value::array();
    for (int i = 0; i < 300; ++i) objects.push_back(object("Prop" + std::to_string(i), float(i), 0, ph::Value::array()));
    if (!withWidgets) return {{"objects", objects}};
    ph::Value bar = ph::Value::array();
    // Eight buttons 90 units apart run from x = -315 to -315 + 7 * 90 = 315, centred on the bar.
    for (int i = 0; i < 8; ++i) bar.push_back(button("Room" + std::to_string(i), -315.0f + 90.0f * float(i), 0));
    ph::Value popup = object("Popup", 0, 0, ph::Value::array({component("Panel", {{"depth", 10}})}),
                             ph::Value::array({button("Ok", -100, -100), button("Cancel", 100, -100), button("Lone", 0, -100)}));
    // The popup and its three buttons stay in the tree but inactive, so the frame includes what a
    // hidden subtree costs.
    popup["active"] = false;
    ph::Value pages = ph::Value::array();
    for (int i = 0; i < 4; ++i)
        pages.push_back(object("Page" + std::to_string(i), 0, 0,
                               ph::Value::array({component("SpriteWidget", {{"sprite", "page"}, {"size", {720, 600}}})}),
                               ph::Value::array({button("Buy" + std::to_string(i), 0, -200)})));
    ph::Value carousel = object("Carousel", 0, 200, ph::Value::array({component("ScrollView", {{"size", {720, 600}}})}),
                                ph::Value::array({object("Grid", 0, 0, ph::Value::array({component("Grid", {{"cellWidth", 720}})}), pages)}));
    ph::Value tweens = ph::Value::array();
    // The stars stand at x = 0 to 570 inside a parent at -300, so they span -300 to 270. The
    // pingpong style keeps the tweens running for the whole measurement.
    for (int i = 0; i < 20; ++i)
        tweens.push_back(object("Star" + std::to_string(i), float(i) * 30.0f, 500,
                                ph::Value::array({component("SpriteWidget", {{"sprite", "star"}, {"size", {40, 40}}}),
                                                  component("TweenScale", {{"from", {1, 1, 1}}, {"to", {1.3, 1.3, 1}}, {"style", "pingpong"}})})));
    ph::Value root = object("UI Root", 0, 0, ph::Value::array({component("UIRoot")}),
                            ph::Value::array({object("Bar", 0, -560, ph::Value::array(), bar), popup, carousel,
                                              object("Stars", -300, 0, ph::Value::array(), tweens)}));
    objects.push_back(root);
    return {{"objects", objects}};
}

struct Rig {
    ph::Engine engine;
    CountingCanvas canvas;
    explicit Rig(bool withWidgets, bool withServices = true) {
        // The benchmark library may call a benchmark function several times while it settles on an
        // iteration count, and each call builds a new Rig. The component registry is global, so
        // the static flag keeps the registration to once per process.
        static bool registered = false;
        if (!registered) ph::registerEngineComponents(ph::ComponentRegistry::global());
        registered = true;
        ph::EngineConfig c;
        c.headless = true;
        c.render = false;
        c.settingsInMemory = true;
        c.echoDebug = false;
        // The bare tree walk still has the pointer: input is a service of its own.
        if (withServices) ph::addEngineServices(engine, c);
        else engine.addService(std::make_unique<ph::InputService>());
        std::string error;
        engine.init(c, error);
        engine.content().addScene("Room", roomScene(withWidgets));
        engine.scenes().loadNow("Room");
        ph::Canvas::set(&canvas);
        ph::Input::get().pointerMove({270, 480});
        // The first frame after loading runs here, outside the timed loop, so one-time start-up
        // work does not count towards the average.
        engine.runFrame(1.0f / 60.0f);
    }
    // The global canvas pointer is cleared before the members are destroyed; otherwise it would
    // point at a canvas that no longer exists.
    ~Rig() { ph::Canvas::set(nullptr); }
};

void FrameOfARoomUi(benchmark::State& state) {
    Rig rig(true);
    for (auto _ : state) rig.engine.runFrame(1.0f / 60.0f);
    // The extra 1 is the frame run in Rig's constructor, which the canvas counted too: 100 timed
    // iterations mean 101 frames of sprites.
    state.counters["sprites_per_frame"] = double(rig.canvas.sprites) / double(state.iterations() + 1);
}
BENCHMARK(FrameOfARoomUi);

void FrameOfTheWorldAlone(benchmark::State& state) {
    Rig rig(false);
    for (auto _ : state) rig.engine.runFrame(1.0f / 60.0f);
}
BENCHMARK(FrameOfTheWorldAlone);

// The world is the same as in FrameOfTheWorldAlone, so the gap between the two is what the
// services cost with no widgets in the scene.
void FrameOfTheWorldWithoutTheToolkit(benchmark::State& state) {
    Rig rig(false, false);
    for (auto _ : state) rig.engine.runFrame(1.0f / 60.0f);
}
BENCHMARK(FrameOfTheWorldWithoutTheToolkit);

}  // namespace

BENCHMARK_MAIN();
