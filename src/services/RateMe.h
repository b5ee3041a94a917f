#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/widgets/SpriteWidget.h"

namespace game {

/// The star-rating prompt of the main menu. Four or more stars lead to the game's store page,
/// three or fewer to a feedback mail with a prepared subject and body. Each star is an object
/// named by its number ("1" to "5") whose event trigger calls OnStarClicked.
class RateMe : public ph::Behaviour {
public:
    /// The rating prompt is showing.
    static bool rateMeOn;

    // Authored.
    ph::Handle<ph::SpriteWidget> BTSprite;                 ///< the action button's sprite
    std::vector<ph::Handle<ph::SpriteWidget>> StarSprites;  ///< the stars, first to last

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// Takes the rating from the name of the star whose trigger fired and redraws.
    void OnStarClicked();
    /// Opens the store page for four stars or more, otherwise the feedback mail; the prompt stays.
    void OnRate();
    /// Hides the prompt.
    void OnDismiss();

    /// The chosen rating.
    [[nodiscard]] int32_t rating() const noexcept { return Starval; }

private:
    void SendEmail();
    [[nodiscard]] static std::string MyEscapeURL(const std::string& url);
    void ShowStars();

    int32_t Starval = 4;
};

}  // namespace game
