#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Canvas.h"

namespace ph {

/// The ink of the overlays' texts and frames: a dark blue that reads on their light cards.
inline constexpr Color kOverlayInk{0.14f, 0.18f, 0.36f, 1.0f};
/// The overlays' buttons and their labels.
inline constexpr Color kOverlayButton{0.3f, 0.55f, 0.9f, 1.0f};
inline constexpr Color kOverlayButtonText{1.0f, 1.0f, 1.0f, 1.0f};

/// Something the engine draws above everything else: an ad, the review prompt. Full-screen
/// (modal) overlays take every press and the back key while the game sees neither; the others
/// only draw. The OverlayHost owns them, advances them in unscaled time (a paused game still
/// counts an ad down) and removes them once finished. Positions are pixels from the bottom left.
class Overlay {
public:
    Overlay() = default;
    virtual ~Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    /// True for full-screen overlays, which block the game's input.
    [[nodiscard]] virtual bool modal() const = 0;
    /// Advances the overlay's clock by `dt` unscaled seconds.
    virtual void tick(float /*dt*/) {}
    /// A press began at `p` (only the topmost modal overlay hears it).
    virtual void pointerDown(glm::vec2 /*p*/, glm::vec2 /*screen*/) {}
    /// The press ended at `p`.
    virtual void pointerUp(glm::vec2 /*p*/, glm::vec2 /*screen*/) {}
    /// The device's back key went down.
    virtual void backKey() {}
    /// Queues this frame's drawing on CanvasLayer::Overlay.
    virtual void draw(Canvas& canvas, glm::vec2 screen) const = 0;
    /// The screen strip a flat overlay keeps for itself (a banner): the UI roots leave it free and
    /// presses on it are the overlay's. Empty (the default) for none.
    [[nodiscard]] virtual ScreenRect reservedRect(glm::vec2 /*screen*/) const { return {}; }
    /// True once the overlay is done; the host then removes it.
    [[nodiscard]] virtual bool finished() const { return false; }

    // --- Shared layout and drawing of the engine's overlays.
    /// The round close button in the top right corner, at least 96 px of a 720 px wide screen.
    [[nodiscard]] static ScreenRect closeButtonRect(glm::vec2 screen);
    /// The central card of a full-screen overlay.
    [[nodiscard]] static ScreenRect cardRect(glm::vec2 screen);
    /// Dims the whole screen.
    static void drawBackdrop(Canvas& canvas, glm::vec2 screen);
    static void drawCard(Canvas& canvas, const ScreenRect& card);
    static void drawCloseButton(Canvas& canvas, const ScreenRect& button);
    /// A line of text centred in `rect`.
    static void drawLabel(Canvas& canvas, const std::string& text, const ScreenRect& rect, float size, Color color,
                          bool wrap = false);
    /// The sprite names the overlays draw with (entries of the sprite atlas).
    static constexpr const char* kFillSprite = "overlay-fill";    ///< a plain square, tinted
    static constexpr const char* kPanelSprite = "overlay-panel";  ///< a white rounded rectangle
    static constexpr const char* kCloseSprite = "overlay-close";  ///< a round button with a cross
    static constexpr const char* kStarSprite = "overlay-star";    ///< a white five-pointed star, tinted
};

}  // namespace ph
