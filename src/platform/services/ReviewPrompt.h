#pragma once
#include <functional>

#include "platform/services/Overlay.h"

namespace ph {

/// The in-game review service's prompt: "Enjoying the game?" with five stars and a "Not now"
/// button. A star, "Not now" or the back key closes it; `onClosed(stars)` gets the stars given
/// (0 when dismissed).
class ReviewPrompt : public Overlay {
public:
    explicit ReviewPrompt(std::function<void(int stars)> onClosed) : onClosed_(std::move(onClosed)) {}

    [[nodiscard]] bool modal() const override { return true; }
    void pointerDown(glm::vec2 p, glm::vec2 screen) override;
    void pointerUp(glm::vec2 p, glm::vec2 screen) override;
    void backKey() override { finish(0); }
    void draw(Canvas& canvas, glm::vec2 screen) const override;
    [[nodiscard]] bool finished() const override { return done_; }

    /// The rectangle of star `n` (1 to 5).
    [[nodiscard]] static ScreenRect starRect(glm::vec2 screen, int n);
    [[nodiscard]] static ScreenRect notNowRect(glm::vec2 screen);

private:
    /// The star (1 to 5) under p, 6 for "Not now", 0 for nothing.
    [[nodiscard]] static int targetAt(glm::vec2 p, glm::vec2 screen);
    void finish(int stars);

    std::function<void(int)> onClosed_;
    int pressed_ = 0;
    bool done_ = false;
};

}  // namespace ph
