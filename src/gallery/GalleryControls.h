#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class ClipPlayer;
class Label;
class ScrollView;
}  // namespace ph

namespace game {

/// The gallery's test-bed controls, bound to its buttons: a caption that changes on each press,
/// the figure's clips and their speed, the pages of the scroll view, and the ads. It shows
/// that the widgets, the clip player and the ad overlays work together.
class GalleryControls : public ph::Behaviour {
public:
    ph::Handle<ph::Label> caption;       ///< the label NextCaption changes
    std::vector<std::string> captions{"Hello!", "Tap me again", "Well done!", "Gallery"};
    ph::Handle<ph::ClipPlayer> figure;   ///< the figure whose clips the buttons play
    ph::Handle<ph::Label> speedLabel;    ///< shows the figure's clip speed (may be empty)
    float fastSpeed = 2.5f;              ///< the second speed ToggleFigureSpeed switches to
    ph::Handle<ph::ScrollView> pages;    ///< the scroll view NextPage flips
    float pageWidth = 600.0f;            ///< virtual pixels between two pages
    int pageCount = 2;
    float springStrength = 10.0f;        ///< how fast the pages spring into place
    ph::Handle<ph::Label> adResult;      ///< shows how the last rewarded video ended (may be empty)

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;

    /// Shows the next caption (after the last one, the first again).
    void NextCaption();
    /// Plays one of the figure's clips by name.
    void PlayFigureClip(std::string clip);
    /// Switches every clip of the figure between speed 1 and fastSpeed.
    void ToggleFigureSpeed();
    /// Springs the scroll view to its next page (after the last one, the first again).
    void NextPage();
    /// Asks the ad service for an interstitial.
    void ShowInterstitial();
    /// Asks the ad service for a rewarded video and shows how it ended.
    void ShowRewardedVideo();

    [[nodiscard]] int captionIndex() const noexcept { return captionIndex_; }
    [[nodiscard]] int page() const noexcept { return page_; }
    [[nodiscard]] bool fast() const noexcept { return fast_; }

private:
    void showSpeed();

    int captionIndex_ = -1;
    int page_ = 0;
    bool fast_ = false;
};

}  // namespace game
