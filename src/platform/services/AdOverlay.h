#pragma once
#include <functional>

#include "platform/services/Overlay.h"

namespace ph {

/// A full-screen ad of the in-game ad service: an interstitial card, or a rewarded "video" that
/// counts down and then closes by itself. The close button (and the back key) work from
/// kCloseDelay on, well inside the five seconds after which children's-app rules want every ad
/// closeable.
class AdOverlay : public Overlay {
public:
    enum class Kind { Interstitial, Rewarded };
    /// Seconds until the close button appears.
    static constexpr float kCloseDelay = 1.5f;
    /// Seconds a rewarded video runs.
    static constexpr float kVideoLength = 5.0f;

    /// `onClosed(completed)` runs once when the ad goes: completed is true only for a rewarded
    /// video that ran to its end.
    AdOverlay(Kind kind, std::function<void(bool completed)> onClosed);

    [[nodiscard]] bool modal() const override { return true; }
    void tick(float dt) override;
    void pointerDown(glm::vec2 p, glm::vec2 screen) override;
    void pointerUp(glm::vec2 p, glm::vec2 screen) override;
    void backKey() override;
    void draw(Canvas& canvas, glm::vec2 screen) const override;
    [[nodiscard]] bool finished() const override { return done_; }

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    /// The close button shows and the back key closes.
    [[nodiscard]] bool closeable() const noexcept { return elapsed_ >= kCloseDelay; }
    /// Unscaled seconds since the ad appeared.
    [[nodiscard]] float elapsed() const noexcept { return elapsed_; }

private:
    void finish(bool completed);
    void drawInterstitial(Canvas& canvas, const ScreenRect& card) const;
    void drawVideo(Canvas& canvas, const ScreenRect& card) const;

    Kind kind_;
    std::function<void(bool)> onClosed_;
    float elapsed_ = 0.0f;
    bool armed_ = false;  // the current press began on the close button
    bool done_ = false;
};

}  // namespace ph
