#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/widgets/SpriteWidget.h"

namespace game {

/// The loading panel that every scene which loads others carries. While a background load runs
/// (asyncLoad) its bar shows the load's progress, set by LoadALevel; otherwise the bar fills on
/// its own in about a second and starts over.
class LoaderPanel : public ph::Behaviour {
public:
    /// The loading panel is showing (follows its enabled state, also when its scene goes).
    static bool loaderActive;
    /// A background scene load drives the bar; the next room clears it at its set-up.
    static bool asyncLoad;

    /// The bar; its fill amount (0 to 1) shows progress. Authored.
    ph::Handle<ph::SpriteWidget> myFillingSprite;

    void fields(ph::Fields& f) override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    /// Sets the bar's fill (nothing when the panel has no bar).
    void setFill(float amount);

private:
    // The bar never shows a full fill on its own: it starts over just before.
    static constexpr float kWrapAt = 0.998f;
};

}  // namespace game
