#pragma once
// Small scenes for the render tests: a camera at z = -10 looking along +z over a black
// background, plus what each test adds.
#include <cstdlib>

#include <glm/vec4.hpp>

#include "platform/core/Value.h"
#include "platform/render/Image.h"
#include "support/TestGame.h"

namespace rendertest {

/// A test game that draws its frames (headless, into the offscreen framebuffer).
inline test::TestGame::Options drawn(bool render = true) {
    test::TestGame::Options o;
    o.render = render;
    return o;
}

inline ph::Value cameraObject(ph::Value cameraFields = ph::Value::object()) {
    ph::Value fields = {{"fieldOfView", 60}, {"clearColor", {0, 0, 0, 1}}};
    for (auto& [k, v] : cameraFields.items()) fields[k] = v;
    return {{"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", {0, 0, -10}},
            {"components", {{{"type", "Camera"}, {"fields", fields}}}}};
}

inline ph::Value meshObject(const char* name, const char* mesh, ph::Value color, const char* shader,
                            ph::Value position, float scale = 1.0f) {
    return {{"name", name},
            {"position", position},
            {"scale", {scale, scale, scale}},
            {"components",
             {{{"type", "MeshRenderer"}, {"fields", {{"mesh", mesh}, {"color", color}, {"shader", shader}}}}}}};
}

/// True when two colours differ by at most `tolerance` in every channel (0 to 255).
inline bool near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

inline int brightness(glm::u8vec4 c) { return int(c.x) + int(c.y) + int(c.z); }

}  // namespace rendertest
