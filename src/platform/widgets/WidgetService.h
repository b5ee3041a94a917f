#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Service.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetLayout.h"

namespace ph {

class AudioSource;

class SpringPanel;
class Tween;

/// The widget toolkit's part of the frame: pointer dispatch to the top-most widget (step 4),
/// tweens and springs (step 7), and queuing the widgets' drawing on the canvas (after the GUI
/// pass, on the Widgets layer, which the renderer draws under the GUI).
///
/// Dispatch: the top-most receiver under the pointer (see Widget for the order) gets hover; a
/// press on it marks the press taken (Input::setPressTaken) so that colliders under it do not see
/// it; the release sends the end of the press to that same widget and, when the pointer is still
/// over it (and the touch was not cancelled), the click. Hover is worked out when the pointer
/// moves, presses or lifts (a widget that slides under a still pointer is not hovered until it
/// moves). While input is blocked (a full-screen ad) widgets get nothing and a press in progress
/// ends without a click.
class WidgetService final : public Service {
public:
    WidgetService();
    ~WidgetService() override;
    WidgetService(const WidgetService&) = delete;
    WidgetService& operator=(const WidgetService&) = delete;

    [[nodiscard]] const char* name() const override { return "widgets"; }
    void shutdown() override;
    void onSceneLoading(const Value& scene) override;
    void dispatchPointer() override;
    void lateFrame() override;
    void endGui() override;


    /// The top-most widget that takes the pointer at a screen point, as laid out now.
    [[nodiscard]] Widget* receiverAt(glm::vec2 screen);
    /// The widget that holds the current press, or nullptr.
    [[nodiscard]] Widget* pressedWidget() const { return pressed_.get(); }
    /// The widget under the pointer, or nullptr.
    [[nodiscard]] Widget* hoveredWidget() const { return hovered_.get(); }

    /// The name of the sound bank clip every button and touch item clicks with when pressed.
    static constexpr const char* kClickClip = "click";
    /// Plays the press click, when the game allows sound now (see setClickAllowed).
    void playClick();
    /// The game's sound switch for the press click; unset, the click always plays.
    static void setClickAllowed(std::function<bool()> allowed);

    // --- Used by tweens and springs as they are enabled and disabled.
    void addTween(Tween& t);
    void removeTween(Tween& t);
    void addSpring(SpringPanel& s);
    void removeSpring(SpringPanel& s);

private:
    enum class Event { Press, Release, HoverIn, HoverOut, Click };
    void send(Widget& w, Event e);
    void setHover(Widget* w);
    void endPress();

    WidgetLayout layout_;
    Handle<Widget> pressed_;
    Handle<Widget> hovered_;
    glm::vec2 lastPointer_{0.0f};
    std::vector<ObjectId> tweens_;
    std::vector<ObjectId> springs_;
    Handle<AudioSource> click_;  ///< on an object of its own that outlives scene loads
};

}  // namespace ph
