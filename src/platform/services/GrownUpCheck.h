#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/services/Overlay.h"

namespace ph {

/// The grown-up check before anything leaves the game (the store page, the feedback mail, the
/// instructions document): a full-screen card with one line for the grown-up, "For grown-ups:
/// hold the seven for 3 seconds", and four numbered buttons in a shuffled order. Only holding the
/// button of the number written out in words, for 3 seconds without letting go, passes; taps,
/// short holds and the other buttons do nothing, so a child who cannot read yet does not get
/// through by tapping. The close button and the back key leave it without opening anything.
/// Events: {"event":"grownup","action":"asked"|"passed"|"closed"}.
class GrownUpCheck : public Overlay {
public:
    /// Seconds the right button must be held.
    static constexpr float kHoldSeconds = 3.0f;
    /// Numbered buttons on the card.
    static constexpr int kButtons = 4;

    /// Opens a link that leaves the game: behind the check when the deployment asks for one
    /// (parentalGate, on by default), else at once through Application::openUrl. One check at a
    /// time: a second link asked for while one is up is dropped. True when the link opened now.
    static bool openLink(const std::string& url);

    /// The check on screen, or nullptr.
    [[nodiscard]] static GrownUpCheck* current() noexcept;

    /// `onPassed` runs once when a grown-up passes; `seed` picks the number and the order.
    GrownUpCheck(std::function<void()> onPassed, unsigned seed);
    ~GrownUpCheck() override;

    [[nodiscard]] bool modal() const override { return true; }
    void tick(float dt) override;
    void pointerDown(glm::vec2 p, glm::vec2 screen) override;
    void pointerUp(glm::vec2 p, glm::vec2 screen) override;
    void backKey() override { close(); }
    void draw(Canvas& canvas, glm::vec2 screen) const override;
    [[nodiscard]] bool finished() const override { return done_; }

    /// The number to hold (1 to 9) and the line that asks for it.
    [[nodiscard]] int number() const noexcept { return numbers_[size_t(answer_)]; }
    [[nodiscard]] std::string question() const;
    /// The rectangle of button `i` (0 to kButtons - 1, left to right) and the number it shows.
    [[nodiscard]] static ScreenRect buttonRect(glm::vec2 screen, int i);
    [[nodiscard]] int numberOn(int i) const noexcept { return numbers_[size_t(i)]; }
    /// Seconds the right button has been held in the current press.
    [[nodiscard]] float held() const noexcept { return held_; }

private:
    [[nodiscard]] static int buttonAt(glm::vec2 p, glm::vec2 screen);
    void close();

    std::function<void()> onPassed_;
    std::array<int, kButtons> numbers_{};
    int answer_ = 0;       // the button that passes
    int pressed_ = -1;     // the button under the press, -1 none, kButtons the close button
    float held_ = 0.0f;
    glm::vec2 screen_{0.0f};
    bool done_ = false;
};

}  // namespace ph
