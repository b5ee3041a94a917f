/*
 * Keeps the open overlays in opening order and runs them through two frame steps.
 * dispatchPointer() ticks them, hands the raw input to the topmost modal one, drops the finished
 * ones, and then settles the input block and the reserved strips; endGui() draws what is left.
 * holdingBlock_ remembers that this host blocked the game's input, and updateBlock() and
 * shutdown() lift the block only when it is set.
 */
#include "platform/services/OverlayHost.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/widgets/UIRoot.h"

namespace ph {

bool OverlayHost::init(Engine& engine) {
    engine_ = &engine;
    items_.clear();
    UIRoot::setScreenInsets({});
    holdingBlock_ = false;
    return true;
}

void OverlayHost::shutdown() {
    items_.clear();
    UIRoot::setScreenInsets({});
    if (holdingBlock_ && engine_) Input::get().setBlocked(false);
    holdingBlock_ = false;
}


Overlay& OverlayHost::open(std::unique_ptr<Overlay> overlay) {
    Overlay& o = *overlay;
    items_.push_back(std::move(overlay));
    // Before init() there is no engine, so the block is left for updateBlock() to set on the first
    // dispatch.
    if (o.modal() && engine_) {
        holdingBlock_ = true;
        Input::get().setBlocked(true);  // at once: behaviours later in this frame see nothing
    }
    return o;
}

void OverlayHost::close(const Overlay* overlay) {
    std::erase_if(items_, [overlay](const std::unique_ptr<Overlay>& o) { return o.get() == overlay; });
}

bool OverlayHost::modalOpen() const { return topModal() != nullptr; }

Overlay* OverlayHost::topModal() const {
    // Searched from the newest back, so the modal overlay drawn last is the one that hears the
    // input. Finished ones are skipped because they stay in the list until the next sweep.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((*it)->modal() && !(*it)->finished()) return it->get();
    return nullptr;
}

void OverlayHost::dispatchPointer() {
    Input& input = Input::get();
    const glm::vec2 screen = engine_->screenSize();
    // Overlays opened by the callbacks below join next frame.
    const size_t n = items_.size();
    // Walks by index because a tick that opens an overlay may reallocate items_ and invalidate
    // iterators.
    for (size_t i = 0; i < n; ++i) items_[i]->tick(Time::unscaledDeltaTime());
    if (Overlay* top = topModal()) {
        if (input.rawDown()) top->pointerDown(input.rawPosition(), screen);
        // finished() is asked again before each call, since the previous callback may have closed
        // the overlay.
        if (input.rawUp() && !top->finished()) top->pointerUp(input.rawPosition(), screen);
        if (input.rawBack() && !top->finished()) top->backKey();
    }
    const size_t before = items_.size();
    std::erase_if(items_, [](const std::unique_ptr<Overlay>& o) { return o->finished(); });
    updateBlock(input, items_.size() != before);
    keepReservedStripsFree(input, screen);
}

void OverlayHost::keepReservedStripsFree(Input& input, glm::vec2 screen) {
    // Rebuilt from zero each frame, so the space of a banner that has gone is given back. On a
    // 1280 px high screen a strip at y 1180 with height 100 gives insets.top = 100.
    UIRoot::Insets insets;
    for (auto& o : items_) {
        if (o->modal() || o->finished()) continue;
        const ScreenRect strip = o->reservedRect(screen);
        if (strip.w <= 0.0f || strip.h <= 0.0f) continue;
        if (input.rawDown() && strip.contains(input.rawPosition())) input.takePressForOverlay();
        // A strip along the top or the bottom edge pushes that edge of every UI root in.
        if (strip.y + strip.h >= screen.y - 0.5f) insets.top = std::max(insets.top, strip.h);
        else if (strip.y <= 0.5f) insets.bottom = std::max(insets.bottom, strip.h);
    }
    UIRoot::setScreenInsets(insets);
}

void OverlayHost::updateBlock(Input& input, bool closedThisFrame) {
    if (modalOpen()) {
        holdingBlock_ = true;
        input.setBlocked(true);
        return;
    }
    // A tap that closes the last modal overlay on its release keeps the block for that frame; the
    // next frame, with no finger down, lifts it.
    if (!holdingBlock_ || closedThisFrame) return;
    // Wait for the finger that was down while the overlay was up to lift.
    if (input.rawHeld() || input.rawUp()) return;
    holdingBlock_ = false;
    input.setBlocked(false);
}

void OverlayHost::endGui() {
    Canvas* canvas = Canvas::get();
    if (!canvas) return;
    const glm::vec2 screen = engine_->screenSize();
    // Banners and other flat overlays first, full-screen ones above them.
    for (auto& o : items_)
        if (!o->modal()) o->draw(*canvas, screen);
    for (auto& o : items_)
        if (o->modal()) o->draw(*canvas, screen);
}

}  // namespace ph
