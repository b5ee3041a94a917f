/*
 * Finds what can be pressed on the screen and picks a random point on one of those things. A
 * survey fills separate lists for widgets, immediate-mode buttons and colliders, or only the
 * overlay's list while a full-screen overlay is up. A pick then draws from these lists, so it must
 * follow a survey of the present world. All random choices come from the generator passed in,
 * which keeps the picks repeatable for a seed.
 */
#include "app/MonkeyTargets.h"

#include <algorithm>

#include "app/MonkeyRandom.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Overlay.h"
#include "platform/services/OverlayHost.h"
#include "platform/widgets/Widget.h"

namespace app {
namespace {

// Tries per pick: a widget under another one, or a collider hidden behind another, is passed over.
constexpr int kTries = 4;

// The left and bottom edges count as on screen, the right and top ones do not: with a width of
// 540, x = 539.9 is in and 540 is out.
bool onScreen(glm::vec2 p, glm::vec2 screen) { return p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y; }

// A point well inside a rectangle, away from its edges.
glm::vec2 inside(const ph::ScreenRect& r, MonkeyRandom& random) {
    // For r.x = 100 and r.w = 200, x falls between 130 and 270.
    return {r.x + r.w * random.range(0.15f, 0.85f), r.y + r.h * random.range(0.15f, 0.85f)};
}

}  // namespace

void MonkeyTargets::survey() {
    ph::Engine& engine = ph::Engine::get();
    screen_ = glm::vec2(engine.screenSize());
    // Emptied before the layout is rebuilt, because widgets_ holds addresses of the layout's
    // entries.
    widgets_.clear();
    gui_.clear();
    colliders_.clear();
    overlay_.clear();
    // While a full-screen overlay is up only it hears the pointer: press its buttons.
    if (ph::OverlayHost* host = ph::service<ph::OverlayHost>(); host && host->modalOpen()) {
        // The close button must stay first: pickOverlay labels index 0 as the button and the other
        // one as the card.
        overlay_.push_back(ph::Overlay::closeButtonRect(screen_));
        overlay_.push_back(ph::Overlay::cardRect(screen_));
        return;
    }
    layout_.build(engine.world());
    for (const ph::PlacedWidget& p : layout_.entries())
        if (p.receiver && p.visible() && ph::overlaps(p.frame.bounds(), {0.0f, 0.0f, screen_.x, screen_.y}))
            widgets_.push_back(&p);
    if (ph::GuiService* gui = ph::service<ph::GuiService>()) gui_ = gui->buttonRects();
    // Colliders are kept as ids, not pointers, and looked up again when picked, so one destroyed
    // since the survey is passed over.
    for (auto* c : engine.world().findComponents<ph::Collider>())
        if (c->isActiveAndEnabled()) colliders_.push_back(c->id());
    for (auto* c : engine.world().findComponents<ph::Collider2D>())
        if (c->isActiveAndEnabled()) colliders_.push_back(c->id());
}

std::optional<MonkeyTarget> MonkeyTargets::pick(MonkeyRandom& random) {
    if (!overlay_.empty()) return pickOverlay(random);
    // Each kind of thing gets an equal share, whatever their numbers: a room with a hundred
    // buttons still has its pet touched.
    using Picker = std::optional<MonkeyTarget> (MonkeyTargets::*)(MonkeyRandom&);
    // Only kinds with something in their list are added. The pickers rely on this: below(0)
    // returns 0, which would index an empty vector.
    std::vector<Picker> kinds;
    if (!widgets_.empty()) kinds.push_back(&MonkeyTargets::pickWidget);
    if (!gui_.empty()) kinds.push_back(&MonkeyTargets::pickGui);
    if (!colliders_.empty()) kinds.push_back(&MonkeyTargets::pickCollider);
    if (kinds.empty()) return std::nullopt;
    // One draw sets the starting kind and the others follow in turn if it finds no point. With
    // three kinds and first = 2 the order is colliders, widgets, GUI buttons.
    const int first = random.below(static_cast<int>(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i)
        if (auto t = (this->*kinds[(first + i) % kinds.size()])(random)) return t;
    return std::nullopt;
}

std::optional<MonkeyTarget> MonkeyTargets::pickWidget(MonkeyRandom& random) {
    // Each try draws afresh, so the same widget can come up twice, and nullopt does not prove that
    // no widget can be pressed.
    for (int i = 0; i < kTries; ++i) {
        const ph::PlacedWidget& p = *widgets_[random.below(static_cast<int>(widgets_.size()))];
        const ph::LocalRect& r = p.frame.rect;
        // Somewhere on the (possibly turned) rectangle, else its centre; it must be the top-most there.
        const glm::vec2 spots[] = {p.frame.toScreen(r.at({random.range(0.15f, 0.85f), random.range(0.15f, 0.85f)})),
                                   p.frame.centre()};
        // The layout is asked who would receive a press at the spot. If another widget lies on top
        // there, the press would go to that one and the label would be wrong.
        for (const glm::vec2& s : spots)
            if (onScreen(s, screen_) && layout_.receiverAt(s) == p.widget)
                return MonkeyTarget{s, p.widget->gameObject().path()};
    }
    return std::nullopt;
}

std::optional<MonkeyTarget> MonkeyTargets::pickGui(MonkeyRandom& random) {
    const ph::ScreenRect& r = gui_[random.below(static_cast<int>(gui_.size()))];
    const glm::vec2 p = inside(r, random);
    // There is a single try here; a point off the screen hands the turn to the next kind in pick.
    if (!onScreen(p, screen_)) return std::nullopt;
    return MonkeyTarget{p, "GUI button"};
}

std::optional<MonkeyTarget> MonkeyTargets::pickCollider(MonkeyRandom& random) {
    for (int i = 0; i < kTries; ++i) {
        // The cast holds because survey stores only the ids of colliders, which are components.
        auto* c = static_cast<ph::Component*>(ph::Object::find(colliders_[random.below(static_cast<int>(colliders_.size()))]));
        if (!c) continue;
        // A collider that gives no screen point uses up a try.
        if (auto p = c->screenPoint()) return MonkeyTarget{*p, c->gameObject().path()};
    }
    return std::nullopt;
}

std::optional<MonkeyTarget> MonkeyTargets::pickOverlay(MonkeyRandom& random) {
    const size_t i = static_cast<size_t>(random.below(static_cast<int>(overlay_.size())));
    // Clamped instead of dropped, so an overlay always yields a point: on a 540 by 960 screen the
    // largest is (539, 959).
    const glm::vec2 p = glm::clamp(inside(overlay_[i], random), glm::vec2(0.0f), screen_ - 1.0f);
    return MonkeyTarget{p, i == 0 ? "the overlay's close button" : "the overlay's card"};
}

}  // namespace app
