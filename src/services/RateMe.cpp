/*
 * Holds one number, Starval, and derives everything from it: the lit stars, the action button's
 * sprite and where OnRate leads. A star click replaces the number and must be followed by
 * ShowStars, because nothing redraws by itself. Both ways out, store page and mail, go through the
 * grown-up check.
 */
#include "services/RateMe.h"

#include <charconv>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Deployment.h"
#include "platform/services/GrownUpCheck.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventTrigger.h"

namespace game {

bool RateMe::rateMeOn = false;

namespace {

constexpr const char* kLitStar = "active-star-rate";
constexpr const char* kUnlitStar = "unactive-star-rate";
constexpr const char* kRateButton = "rate-btn";
constexpr const char* kContactButton = "contact-btn";

// The whole name as a decimal number, or nothing.
std::optional<int32_t> parseStarNumber(const std::string& name) {
    int32_t value = 0;
    const char* end = name.data() + name.size();
    auto [at, error] = std::from_chars(name.data(), end, value);
    // The parse stops at the first character that is no digit, so "3" gives 3 while "3a" leaves a
    // rest and is refused. A number too large for 32 bits comes back as an error.
    if (error != std::errc() || at != end || name.empty()) return std::nullopt;
    return value;
}

}  // namespace

void RateMe::fields(ph::Fields& f) { f("BTSprite", BTSprite)("StarSprites", StarSprites); }

void RateMe::methods(ph::MethodTable& m) {
    m.add("OnStarClicked", &RateMe::OnStarClicked).add("OnRate", &RateMe::OnRate).add("OnDismiss", &RateMe::OnDismiss);
}

void RateMe::start() {
    Starval = 4;
    ShowStars();
}

void RateMe::onEnable() { rateMeOn = true; }

void RateMe::onDisable() { rateMeOn = false; }

void RateMe::update() {
    if (ph::Input::backKeyDown()) OnDismiss();
}

void RateMe::OnStarClicked() {
    const ph::GameObject* star = ph::EventTrigger::current();
    if (!star) return;
    const std::optional<int32_t> number = parseStarNumber(star->name());
    const auto count = static_cast<int32_t>(StarSprites.size());
    // The upper limit is the length of StarSprites: with five stars "6" is refused, and the rating
    // stays as it was.
    if (!number || *number < 1 || *number > count) {
        ph::Engine::get().log().debug("rating star \"" + star->name() + "\" is not a star number from 1 to " +
                                      std::to_string(count));
        return;
    }
    Starval = *number;
    ShowStars();
}

void RateMe::OnRate() {
    // Four goes to the store, three to the mail. ShowStars splits at the same value for the
    // button's sprite, so the two must change together.
    if (Starval > 3) ph::GrownUpCheck::openLink(ph::Deployment::config().storeUrl);
    else SendEmail();
}

void RateMe::OnDismiss() { gameObject().setActive(false); }

void RateMe::SendEmail() {
    const ph::DeploymentConfig& config = ph::Deployment::config();
    // Subject and body are escaped to keep their text from breaking up the link's query; the
    // address goes in as configured.
    ph::GrownUpCheck::openLink("mailto:" + config.feedbackEmail + "?subject=" + MyEscapeURL(config.feedbackSubject) +
                             "&body=" + MyEscapeURL(config.feedbackBody));
}

std::string RateMe::MyEscapeURL(const std::string& url) {
    // Mail programs read "+" literally, so spaces go out as %20. A "+" of the text itself is
    // already %2B by now.
    std::string escaped = ph::Application::escapeQueryValue(url);
    std::string out;
    // Each "+" grows to three characters, so the extra half suffices while at most a quarter of
    // the text is spaces; beyond that the string grows by itself.
    out.reserve(escaped.size() + escaped.size() / 2);
    for (char c : escaped) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

void RateMe::ShowStars() {
    const char* buttonSprite = Starval <= 3 ? kContactButton : kRateButton;
    if (ph::SpriteWidget* bt = BTSprite.get()) {
        bt->sprite = buttonSprite;
        // The button holds a normal sprite name of its own, which has to agree with the widget's.
        if (auto* button = bt->gameObject().getComponent<ph::Button>()) button->normalSprite = buttonSprite;
    }
    // Indexes start at 0, so a rating of 4 lights 0 to 3. An empty handle is skipped but keeps its
    // place in the count.
    for (size_t i = 0; i < StarSprites.size(); ++i)
        if (ph::SpriteWidget* star = StarSprites[i].get())
            star->sprite = static_cast<int32_t>(i) < Starval ? kLitStar : kUnlitStar;
}

}  // namespace game
