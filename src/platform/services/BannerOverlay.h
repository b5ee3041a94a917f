#pragma once
#include "platform/services/Overlay.h"

namespace ph {

/// Where a banner sits on the screen.
enum class BannerPosition { Top, Bottom };
/// Banner sizes in density-independent pixels: Standard 320x50, Large 320x100.
enum class BannerSize { Standard, Large };

/// The in-game banner: a strip across the screen with the ad in its middle, scaled as a phone
/// scales density-independent pixels (360 of them across the short side). Its strip is kept free
/// of the game's widgets (the UI roots are inset by it) and taps on it are the banner's own.
class BannerOverlay : public Overlay {
public:
    BannerOverlay(BannerPosition position, BannerSize size) : position_(position), size_(size) {}

    [[nodiscard]] bool modal() const override { return false; }
    void draw(Canvas& canvas, glm::vec2 screen) const override;
    [[nodiscard]] ScreenRect reservedRect(glm::vec2 screen) const override { return stripRect(screen); }

    /// The strip's rectangle on a screen of that size.
    [[nodiscard]] ScreenRect stripRect(glm::vec2 screen) const;
    [[nodiscard]] BannerPosition position() const noexcept { return position_; }
    [[nodiscard]] BannerSize size() const noexcept { return size_; }

private:
    BannerPosition position_;
    BannerSize size_;
};

}  // namespace ph
