#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Object.h"
#include "platform/render/Canvas.h"
#include "platform/widgets/WidgetLayout.h"

namespace app {

class MonkeyRandom;

/// A point on something that takes presses, and what it is (an object path, "GUI button" ...).
struct MonkeyTarget {
    glm::vec2 point{0.0f};
    std::string label;
};

/// What the monkey can press on the screen now: the visible widgets that take the pointer, the
/// immediate-mode GUI's buttons, the colliders in the main camera's view and, while a full-screen
/// overlay is up, its close button and card (the game below it hears nothing then).
class MonkeyTargets {
public:
    /// Looks at the running engine's world as it is now.
    void survey();
    /// A point on one of the things found, or nullopt when the screen offers none.
    [[nodiscard]] std::optional<MonkeyTarget> pick(MonkeyRandom& random);
    /// How many things the last survey found.
    [[nodiscard]] size_t count() const noexcept { return widgets_.size() + gui_.size() + colliders_.size() + overlay_.size(); }

private:
    std::optional<MonkeyTarget> pickWidget(MonkeyRandom& random);
    std::optional<MonkeyTarget> pickGui(MonkeyRandom& random);
    std::optional<MonkeyTarget> pickCollider(MonkeyRandom& random);
    std::optional<MonkeyTarget> pickOverlay(MonkeyRandom& random);

    ph::WidgetLayout layout_;
    std::vector<const ph::PlacedWidget*> widgets_;
    std::vector<ph::ScreenRect> gui_;
    std::vector<ph::ObjectId> colliders_;
    std::vector<ph::ScreenRect> overlay_;
    glm::vec2 screen_{0.0f};
};

}  // namespace app
