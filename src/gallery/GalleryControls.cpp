/*
 * Carries out the presses of the gallery's buttons on the caption, figure, scroll view and ads it
 * is given. The buttons' actions are registered by name in the method table and the settings in
 * the field table. Each action first checks the handle or service it needs and does nothing to the
 * scene when that is absent. The caption index, page and speed choice are kept here between
 * presses.
 */
#include "gallery/GalleryControls.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"

namespace game {

void GalleryControls::fields(ph::Fields& f) {
    f("caption", caption)("captions", captions)("figure", figure)("speedLabel", speedLabel);
    f("fastSpeed", fastSpeed)("pages", pages)("pageWidth", pageWidth)("pageCount", pageCount);
    f("springStrength", springStrength)("adResult", adResult);
}

void GalleryControls::methods(ph::MethodTable& m) {
    m.add("NextCaption", &GalleryControls::NextCaption)
        .add("PlayFigureClip", &GalleryControls::PlayFigureClip)
        .add("ToggleFigureSpeed", &GalleryControls::ToggleFigureSpeed)
        .add("NextPage", &GalleryControls::NextPage)
        .add("ShowInterstitial", &GalleryControls::ShowInterstitial)
        .add("ShowRewardedVideo", &GalleryControls::ShowRewardedVideo);
}

void GalleryControls::NextCaption() {
    // An empty list must stop here, since the next line takes a remainder by its size.
    if (captions.empty() || !caption) return;
    // The index starts at -1, so the first press shows caption 0; with four captions, index 3 is
    // followed by 0.
    captionIndex_ = (captionIndex_ + 1) % int(captions.size());
    caption->text = captions[size_t(captionIndex_)];
}

void GalleryControls::PlayFigureClip(std::string clip) {
    if (figure) figure->play(clip);
}

void GalleryControls::ToggleFigureSpeed() {
    // Returning before the flip keeps fast_ and the label in step with the speed the figure really
    // has.
    if (!figure) return;
    fast_ = !fast_;
    // The speed is set on every clip, not just one, so the choice does not depend on which clip is
    // played.
    for (const ph::ClipState& c : figure->clips()) figure->setSpeed(c.name(), fast_ ? fastSpeed : 1.0f);
    showSpeed();
}

void GalleryControls::showSpeed() {
    if (!speedLabel) return;
    // Appended rather than "x" + text: g++ 12 at -O3 sees an impossible overflow in the latter.
    std::string text = "x";
    text += ph::floatToText(fast_ ? fastSpeed : 1.0f);
    speedLabel->text = std::move(text);
}

void GalleryControls::NextPage() {
    // A pageCount below 1 must not reach the remainder below, where zero would divide by zero.
    if (!pages || pageCount < 1) return;
    page_ = (page_ + 1) % pageCount;
    const glm::vec3 rest = pages->restPosition();
    // Measured from the rest position, not the present one, so quick presses do not add up. With
    // two pages of 600, the first press aims 600 left of rest and the second back at rest.
    pages->moveTo(rest - glm::vec3(pageWidth * float(page_), 0.0f, 0.0f), springStrength);
}

void GalleryControls::ShowInterstitial() {
    ph::AdService* ads = ph::service<ph::AdService>();
    if (!ads) return ph::Engine::get().log().debug("gallery: no ad service runs");
    ads->showInterstitial();
}

void GalleryControls::ShowRewardedVideo() {
    ph::AdService* ads = ph::service<ph::AdService>();
    if (!ads) return ph::Engine::get().log().debug("gallery: no ad service runs");
    // The callback gets a copy of the handle rather than this component, so it does not need the
    // component to be alive when the video ends. It tests the handle at that moment.
    ph::Handle<ph::Label> result = adResult;
    ads->showRewardedVideo([result](bool completed, const std::string&) {
        if (result) result->text = completed ? "Reward!" : "Closed early";
    });
}

}  // namespace game
