/*
 * Puts a hold-the-right-number check between the game and a link. openLink() opens the overlay
 * with the link as its callback; pointerDown() notes the button, tick() adds up the hold, and a
 * full hold runs the callback. Lifting or sliding off resets the hold, and closing drops the link.
 * gOpen keeps it to one check at a time and is cleared as soon as a check ends, not when the
 * overlay is destroyed.
 */
#include "platform/services/GrownUpCheck.h"

#include <algorithm>
#include <memory>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Deployment.h"
#include "platform/services/OverlayHost.h"

namespace ph {
namespace {
constexpr Color kCheckProgress{0.35f, 0.75f, 0.35f, 1.0f};
constexpr Color kCheckTrack{0.86f, 0.88f, 0.93f, 1.0f};
// Indexed by the digit itself, so slot 0 is only a filler; the digits drawn run from 1 to 9.
constexpr const char* kWords[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

GrownUpCheck* gOpen = nullptr;  // the check on screen, if any
unsigned gOpened = 0;                 // checks opened in this run: each asks for another number

ScreenRect checkCard(glm::vec2 screen) {
    ScreenRect card = Overlay::cardRect(screen);
    // The check uses 62% of the usual card's height, centred, which leaves 19% free above and
    // below.
    const float h = card.h * 0.62f;
    return {card.x, card.y + (card.h - h) * 0.5f, card.w, h};
}

ScreenRect progressRect(glm::vec2 screen) {
    const ScreenRect card = checkCard(screen);
    return {card.x + card.w * 0.1f, card.y + card.h * 0.12f, card.w * 0.8f, card.h * 0.06f};
}

void logCheck(const char* action) { Engine::get().log().write({{"event", "grownup"}, {"action", action}}); }
}  // namespace

// With the check switched on this returns false even when the question was shown, because the link
// opens later, from tick(). Only with it off does the result tell whether the link opened.
bool GrownUpCheck::openLink(const std::string& url) {
    if (!Deployment::config().parentalGate) return Application::openUrl(url);
    OverlayHost* host = service<OverlayHost>();
    if (!host) {
        Engine::get().log().debug("grown-up check: no overlay host to show it on; " + url + " is not opened");
        return false;
    }
    if (gOpen) return false;
    // The callback holds its own copy of the url, since the caller's string may be gone by the
    // time the hold completes. The counter gives successive seeds 7919, 15838 and so on.
    host->open(std::make_unique<GrownUpCheck>([url] { Application::openUrl(url); }, 7919u * ++gOpened));
    logCheck("asked");
    return false;
}

GrownUpCheck::GrownUpCheck(std::function<void()> onPassed, unsigned seed) : onPassed_(std::move(onPassed)) {
    std::mt19937 draw(seed);
    std::array<int, 9> all{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(all.begin(), all.end(), draw);
    // Taking the front of a shuffled list of distinct digits means no two buttons show the same
    // number.
    std::copy_n(all.begin(), kButtons, numbers_.begin());
    // answer_ is a button's index, not the digit on it, so it compares directly with pressed_ and
    // buttonAt().
    answer_ = static_cast<int>(draw() % kButtons);
    gOpen = this;
}

GrownUpCheck* GrownUpCheck::current() noexcept { return gOpen; }

GrownUpCheck::~GrownUpCheck() {
    // A later check may already have taken gOpen by the time this one is destroyed, so only its
    // own entry is cleared.
    if (gOpen == this) gOpen = nullptr;
}

std::string GrownUpCheck::question() const {
    // The duration is plain text here, so a change to kHoldSeconds needs a change to this
    // sentence.
    return std::string("For grown-ups: hold the ") + kWords[number()] + " for 3 seconds";
}

ScreenRect GrownUpCheck::buttonRect(glm::vec2 screen, int i) {
    const ScreenRect card = checkCard(screen);
    // A card 400 wide gives buttons of about 87 (w / 4.6), one of 450 gives 96, and one of 600
    // about 115 (w / 5.2).
    const float side = std::max(card.w / 5.2f, std::min(96.0f, card.w / 4.6f));
    const float gap = (card.w - float(kButtons) * side) / float(kButtons + 1);
    return {card.x + gap + float(i) * (side + gap), card.y + card.h * 0.3f, side, side};
}

// Returns the button's index, kButtons for the close button, or -1 for neither, so one int can
// hold what was pressed.
int GrownUpCheck::buttonAt(glm::vec2 p, glm::vec2 screen) {
    for (int i = 0; i < kButtons; ++i)
        if (buttonRect(screen, i).contains(p)) return i;
    return closeButtonRect(screen).contains(p) ? kButtons : -1;
}

void GrownUpCheck::pointerDown(glm::vec2 p, glm::vec2 screen) {
    // Kept because tick() gets no screen size but has to test the finger against the buttons.
    screen_ = screen;
    pressed_ = buttonAt(p, screen);
    held_ = 0.0f;
}

void GrownUpCheck::pointerUp(glm::vec2 p, glm::vec2 screen) {
    const bool onClose = pressed_ == kButtons && buttonAt(p, screen) == kButtons;
    pressed_ = -1;
    held_ = 0.0f;
    if (onClose) close();
}

// The hold counts only while the finger stays down on the right button; leaving it starts over.
void GrownUpCheck::tick(float dt) {
    if (done_ || pressed_ != answer_) return;
    const Input& input = Input::get();
    if (!input.rawHeld() || buttonAt(input.rawPosition(), screen_) != answer_) {
        // Sliding back onto the button does not resume the hold; it takes a new press.
        pressed_ = -1;
        held_ = 0.0f;
        return;
    }
    held_ += dt;
    if (held_ < kHoldSeconds) return;
    // The check is marked done and unregistered before the callback, so code run from there can
    // already ask for a new one.
    done_ = true;
    gOpen = nullptr;
    logCheck("passed");
    if (onPassed_) onPassed_();
}

void GrownUpCheck::close() {
    if (done_) return;
    done_ = true;
    gOpen = nullptr;
    logCheck("closed");
}

void GrownUpCheck::draw(Canvas& canvas, glm::vec2 screen) const {
    drawBackdrop(canvas, screen);
    const ScreenRect card = checkCard(screen);
    drawCard(canvas, card);
    const float pad = card.w * 0.06f;
    drawLabel(canvas, question(), {card.x + pad, card.y + card.h * 0.68f, card.w - 2 * pad, card.h * 0.24f},
              card.h * 0.075f, kOverlayInk, true);
    for (int i = 0; i < kButtons; ++i) {
        SpriteDraw button;
        button.sprite = kPanelSprite;
        button.rect = buttonRect(screen, i);
        button.color = kOverlayButton;
        // Any pressed number is darkened, right or wrong, while the bar below grows only for the
        // right one.
        if (i == pressed_) button.color = {kOverlayButton.r * 0.75f, kOverlayButton.g * 0.75f, kOverlayButton.b * 0.75f, 1.0f};
        canvas.drawSprite(CanvasLayer::Overlay, button);
        drawLabel(canvas, std::to_string(numbers_[size_t(i)]), button.rect, button.rect.h * 0.55f, kOverlayButtonText);
    }
    SpriteDraw track;
    track.sprite = kPanelSprite;
    track.rect = progressRect(screen);
    track.color = kCheckTrack;
    canvas.drawSprite(CanvasLayer::Overlay, track);
    if (held_ > 0.0f) {
        SpriteDraw bar = track;
        // The bar is a copy of the track with its width scaled by the share of the hold done,
        // capped at the full track.
        bar.rect.w *= std::min(1.0f, held_ / kHoldSeconds);
        bar.color = kCheckProgress;
        canvas.drawSprite(CanvasLayer::Overlay, bar);
    }
    drawCloseButton(canvas, closeButtonRect(screen));
}

}  // namespace ph
