// Draws the game's desktop icon: the cat's face as the main room shows it, rendered by the game
// itself (headless, Mesa's software renderer), alone in front of a warm backdrop, cropped to a
// rounded square and scaled to the freedesktop sizes.
//   make_icons ASSETS_DIR OUT_DIR   writes OUT_DIR/<n>x<n>/apps/pethouse.png for each size
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/GameComponents.h"
#include "platform/Platform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Screenshot.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
const ph::Color kBackdrop{1.0f, 0.84f, 0.42f, 1.0f};  // the main room's warm wall colour
constexpr float kCloser = 2.4f;                       // the camera comes this much nearer the face

bool isBackdrop(const ph::Image& img, int x, int y) {
    const auto p = img.at(x, y);
    const auto near = [](int c, float want) { return std::abs(c - static_cast<int>(want * 255.0f + 0.5f)) <= 3; };
    return near(p.x, kBackdrop.r) && near(p.y, kBackdrop.g) && near(p.z, kBackdrop.b);
}

// Everything but the pet, the camera and the lights is switched off: no room, no buttons.
void leaveThePetAlone(ph::Engine& engine, ph::GameObject* petPart) {
    ph::GameObject* pet = petPart;
    while (pet->parent()) pet = pet->parent();
    for (const auto& root : engine.world().roots()) {
        ph::GameObject* r = root.get();
        const bool keep = r == pet || r->getComponentInChildren<ph::Camera>() || r->getComponentInChildren<ph::Light>();
        if (!keep) r->setActive(false);
    }
}

// The square around the face: as wide as the head's row of fur (whiskers included) and a little more,
// centred on the head, inside the picture.
struct Square {
    int x = 0, y = 0, side = 0;  // from the top left
};

Square faceSquare(const ph::Image& img, glm::vec2 headOnScreen) {
    const int row = std::clamp(img.height - 1 - static_cast<int>(headOnScreen.y), 0, img.height - 1);
    const int cx = std::clamp(static_cast<int>(headOnScreen.x), 0, img.width - 1);
    int left = cx, right = cx;
    while (left > 0 && !isBackdrop(img, left - 1, row)) --left;
    while (right < img.width - 1 && !isBackdrop(img, right + 1, row)) ++right;
    int side = static_cast<int>(static_cast<float>(right - left + 1) * 1.18f);
    side = std::min({side, img.width, img.height});
    Square s;
    s.side = side;
    s.x = std::clamp(cx - side / 2, 0, img.width - side);
    s.y = std::clamp(row - side * 3 / 5, 0, img.height - side);  // above centre: room for the ears
    return s;
}

// Averages the square down to n x n and rounds its corners off (transparent outside).
ph::Image scaled(const ph::Image& img, const Square& s, int n) {
    ph::Image out;
    out.width = out.height = n;
    out.pixels.assign(static_cast<size_t>(n) * static_cast<size_t>(n) * 4, 0);
    const float step = static_cast<float>(s.side) / static_cast<float>(n);
    const float radius = 0.22f * static_cast<float>(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int sy = static_cast<int>(static_cast<float>(y) * step); sy < static_cast<int>(static_cast<float>(y + 1) * step); ++sy)
                for (int sx = static_cast<int>(static_cast<float>(x) * step); sx < static_cast<int>(static_cast<float>(x + 1) * step); ++sx) {
                    const auto p = img.at(s.x + sx, s.y + sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    ++count;
                }
            // Coverage of the rounded square at this pixel's centre, softened over one pixel.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({radius - px, px - (static_cast<float>(n) - radius), 0.0f});
            const float dy = std::max({radius - py, py - (static_cast<float>(n) - radius), 0.0f});
            const float coverage = std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* o = &out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(sum[c] / static_cast<float>(std::max(count, 1)) + 0.5f);
            o[3] = static_cast<uint8_t>(255.0f * coverage + 0.5f);
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons ASSETS_DIR OUT_DIR\n");
        return 2;
    }
    ph::registerEngineComponents(ph::ComponentRegistry::global());
    game::registerGameComponents(ph::ComponentRegistry::global());
    ph::EngineConfig config;
    config.headless = true;
    config.settingsInMemory = true;
    config.echoDebug = false;
    config.noOpen = true;
    config.ads = "never";
    config.assetsDir = argv[1];
    config.startScene = "MainRoom";  // with nothing stored, the room shows the cat
    ph::Engine engine;
    ph::addEngineServices(engine, config);
    std::string error;
    if (!engine.init(config, error)) {
        std::fprintf(stderr, "make_icons: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0f / 60.0f);

    ph::GameObject* head = engine.world().find("Bip01 Head");
    ph::Camera* camera = ph::Camera::main();
    if (!head || !camera) {
        std::fprintf(stderr, "make_icons: the main room shows no pet's head or has no camera\n");
        return 1;
    }
    leaveThePetAlone(engine, head);
    camera->clearColor = kBackdrop;
    ph::Transform& eye = camera->gameObject().transform();
    const glm::vec3 headAt = head->transform().position();
    eye.setPosition(headAt - (headAt - eye.position()) / kCloser);
    engine.runFrame(1.0f / 60.0f);

    const auto frame = ph::Screenshot::capture();
    if (!frame) {
        std::fprintf(stderr, "make_icons: nothing was drawn\n");
        return 1;
    }
    const glm::vec3 onScreen = camera->worldToScreenPoint(headAt);
    const Square square = faceSquare(*frame, {onScreen.x, onScreen.y});
    for (const int n : kSizes) {
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!ph::Screenshot::writePng((dir / "pethouse.png").string(), scaled(*frame, square, n), error)) {
            std::fprintf(stderr, "make_icons: %s\n", error.c_str());
            return 1;
        }
    }
    engine.shutdown();
    return 0;
}
