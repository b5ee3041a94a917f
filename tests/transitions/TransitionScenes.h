#pragma once
// Small scenes for the transition tests: a portrait 540 x 960 screen, the scene's perspective main
// camera at z -10, an orthographic camera for the transition (half height 5, so the view is
// 5.625 x 10 units) that sees only the transition's layer, and the transition's object.
#include <cmath>
#include <string>

#include "platform/core/Value.h"
#include "support/TestGame.h"

namespace transitiontest {

constexpr int kLayer = 30;
constexpr float kHalfWidth = 5.0f * 540.0f / 960.0f;  // 2.8125
constexpr float kHalfHeight = 5.0f;

inline test::TestGame::Options at(float fps) {
    test::TestGame::Options o;
    o.fps = fps;
    return o;
}

inline ph::Value mainCamera() {
    return {{"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", {0, 0, -10}},
            {"components", {{{"type", "Camera"}, {"fields", {{"fieldOfView", 60}}}}}}};
}

/// The transitions' own camera "View" at (0, 0, -10): orthographic, drawn over everything, seeing
/// only the transition's layer.
inline ph::Value viewCamera() {
    return {{"name", "View"},
            {"position", {0, 0, -10}},
            {"layer", kLayer},
            {"components",
             {{{"type", "Camera"},
               {"fields",
                {{"orthographic", true},
                 {"orthographicSize", 5},
                 {"depth", 10},
                 {"clear", "depth"},
                 {"cullingMask", 1 << kLayer},
                 {"overCanvas", true}}}}}}};
}

/// The transition object "Transition" at the origin on the transition's layer, with one behaviour.
inline ph::Value transition(const std::string& type, ph::Value fields, ph::Value children = ph::Value::array()) {
    return {{"name", "Transition"},
            {"layer", kLayer},
            {"components", {{{"type", type}, {"fields", std::move(fields)}}}},
            {"children", std::move(children)}};
}

/// The main camera, the view camera and the transition.
inline ph::Value scene(ph::Value transitionObject) {
    return {{"objects", {mainCamera(), viewCamera(), std::move(transitionObject)}}};
}

/// The shape transition rule in closed form: q after `elapsed` of a `total`-second transition,
/// from q0 with factor f; fadeType 1 falls, -1 rises.
inline float ruleValue(float q0, float f, int fadeType, float total, float elapsed) {
    return q0 - static_cast<float>(fadeType) * 10.0f * f * std::log(total / (total - elapsed));
}

}  // namespace transitiontest
