#pragma once
#include <memory>
#include <vector>

#include "platform/core/Service.h"
#include "platform/services/Overlay.h"

namespace ph {

class Input;

/// Owns the overlays above the game (ads, the review prompt): advances them, gives the topmost
/// full-screen one the raw pointer and back key, draws them on CanvasLayer::Overlay, and keeps
/// the game's input blocked while a full-screen overlay is up. The block lasts until the press
/// that closed the last one has ended and through the frame that closed it, so neither the
/// closing tap nor the closing back key reaches the game. The strips flat overlays reserve (the
/// banner's) are kept free: the UI roots are inset by them and presses on them are not the game's.
///
/// Add it before the services that dispatch the pointer (widgets), so they see the block.
class OverlayHost : public Service {
public:
    [[nodiscard]] const char* name() const override { return "overlays"; }
    bool init(Engine& engine) override;
    void shutdown() override;
    void dispatchPointer() override;
    void endGui() override;

    /// Shows an overlay from now on and returns it; a modal one blocks the game's input at once.
    Overlay& open(std::unique_ptr<Overlay> overlay);
    /// Removes an overlay now (no-op for one that is not open).
    void close(const Overlay* overlay);
    /// True while an unfinished full-screen overlay is up.
    [[nodiscard]] bool modalOpen() const;
    [[nodiscard]] size_t count() const noexcept { return items_.size(); }


private:
    Overlay* topModal() const;
    void updateBlock(Input& input, bool closedThisFrame);
    void keepReservedStripsFree(Input& input, glm::vec2 screen);

    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Overlay>> items_;
    bool holdingBlock_ = false;
};

}  // namespace ph
