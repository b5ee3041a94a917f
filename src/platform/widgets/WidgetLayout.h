#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/widgets/WidgetFrame.h"

namespace ph {

class GameObject;
class PointerHandler;
class Widget;
class World;

/// One widget as the frame sees it: where it is, its final alpha, its sort keys and its clip.
struct PlacedWidget {
    Widget* widget = nullptr;
    WidgetFrame frame;
    float alpha = 1.0f;
    int panelDepth = 0;
    int depth = 0;
    bool clipped = false;
    ScreenRect clip;        ///< the scroll view's viewport, when clipped
    bool receiver = false;  ///< the pointer can land on it (it has a handler or blocks input)
    float shade = 1.0f;     ///< multiplies the drawn colour (a held or unavailable control is darker)
    bool shrunk = false;    ///< inside a held control: drawn smaller about `shrinkCentre`
    glm::vec2 shrinkCentre{0.0f};

    /// Where it is drawn: `frame`, shrunk about the held control's centre when inside one (presses
    /// keep landing on `frame`, so the finger never slips off a shrinking button).
    [[nodiscard]] WidgetFrame drawnFrame() const noexcept;

    /// Drawn at all: some alpha left and inside its clip.
    [[nodiscard]] bool visible() const noexcept;
    /// Would take a press at this screen point.
    [[nodiscard]] bool hit(glm::vec2 screen) const noexcept;
};

/// Lays out every active widget of the world for one frame, in draw order, and answers which
/// receiver is top-most under a point. Also the placement rules that Widget::frame() uses.
class WidgetLayout {
public:
    /// A held control draws at this fraction of its size, and this much as bright.
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressedShade = 0.8f;
    /// An unavailable control draws this much as bright and this much as opaque.
    static constexpr float kUnavailableShade = 0.7f;
    static constexpr float kUnavailableAlpha = 0.5f;

    /// Walks the active objects and places every enabled widget; sorted back to front.
    void build(const World& world);
    [[nodiscard]] const std::vector<PlacedWidget>& entries() const noexcept { return entries_; }
    /// Every pointer handler met on active objects (enabled or not), in tree order.
    [[nodiscard]] const std::vector<PointerHandler*>& handlers() const noexcept { return handlers_; }
    /// The top-most receiver under the screen point, or nullptr.
    [[nodiscard]] Widget* receiverAt(glm::vec2 screen) const;

    /// The frame of an object (its placing widget's rectangle, or its parent's).
    [[nodiscard]] static WidgetFrame objectFrame(const GameObject& obj);
    /// The frame of `obj` (placed by `placer`, its first widget or nullptr) inside its parent's
    /// frame; `position` replaces its local position if given.
    [[nodiscard]] static WidgetFrame placeChild(const WidgetFrame& parent, const GameObject& obj, const Widget* placer,
                                                const glm::vec3* position = nullptr);
    /// The widget that places an object: the first widget on it, or nullptr.
    [[nodiscard]] static const Widget* placerOf(const GameObject& obj);
    /// True when the object carries a UI root.
    [[nodiscard]] static bool isRoot(const GameObject& obj);

private:
    struct Context {
        float alpha = 1.0f;
        int panelDepth = 0;
        bool clipped = false;
        ScreenRect clip;
        float shade = 1.0f;
        bool shrunk = false;
        glm::vec2 shrinkCentre{0.0f};
    };
    // An object's frame, worked out only when a widget at or below it needs it (most objects of
    // a scene are world objects with no widget anywhere below them).
    struct LazyFrame {
        const LazyFrame* parent = nullptr;
        const GameObject* obj = nullptr;
        const Widget* placer = nullptr;
        mutable bool known = false;
        mutable WidgetFrame frame;
        const WidgetFrame& get() const;
    };
    void visit(const GameObject& obj, const LazyFrame& parent, Context ctx);

    std::vector<PlacedWidget> entries_;
    std::vector<PointerHandler*> handlers_;
};

}  // namespace ph
