#pragma once
#include <glm/vec3.hpp>

#include "platform/widgets/Panel.h"

namespace ph {

class SpringPanel;

/// A panel that shows its content through a fixed viewport: the view's own object is the moving
/// "panel" (move it, or spring it with moveTo), and the viewport stays where the view's rectangle
/// was when it woke. Content outside the viewport is neither drawn nor touched; content partly
/// inside is drawn whole (the canvas has no scissor).
class ScrollView : public Panel {
public:
    bool clip = true;  ///< hide and ignore content outside the viewport

    void fields(Fields& f) override;
    void awake() override;

    /// The object that moves when the view scrolls: the view's own object.
    [[nodiscard]] GameObject& panel() const { return gameObject(); }
    /// The local position the viewport is measured at (the position when the view woke).
    [[nodiscard]] glm::vec3 restPosition() const;
    /// Springs the panel to a local position (exponential approach with that strength).
    SpringPanel& moveTo(const glm::vec3& localPosition, float strength);

private:
    glm::vec3 rest_{0.0f};
    bool restKnown_ = false;
};

}  // namespace ph
