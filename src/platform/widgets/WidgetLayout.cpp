/*
 * Turns the object tree into a flat list of placed widgets sorted back to front, which then serves
 * drawing and pointer lookup. build starts a recursive visit at each world root; a frame and a
 * Context of inherited alpha, clip, shade and panel depth travel down, and each enabled widget
 * becomes an entry. placeChild holds the placement rule for both this walk and objectFrame, which
 * keeps the two in agreement. Entries and handlers are plain pointers into the world, so build
 * must run again before they are used after components are destroyed.
 */
#include "platform/widgets/WidgetLayout.h"

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/Widget.h"

namespace ph {
namespace {

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Disjoint rectangles give a zero width or height instead of a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What a component is to the layout. The walk meets every component of every active object each
// frame; a failed dynamic_cast costs a walk through the type's bases, so each dynamic type is
// classified once.
enum Kind : uint8_t { kRoot = 1, kWidget = 2, kPanel = 4, kScrollView = 8, kHandler = 16 };

// Returns every matching bit, so a scroll view that derives from Panel and Widget carries all
// three. The static_casts elsewhere rely on these bits having been checked first.
uint8_t kindOf(const Component& c) {
    static std::unordered_map<const std::type_info*, uint8_t> kinds;
    const std::type_info* type = &typeid(c);
    if (auto it = kinds.find(type); it != kinds.end()) return it->second;
    uint8_t k = 0;
    if (dynamic_cast<const UIRoot*>(&c)) k |= kRoot;
    if (dynamic_cast<const Widget*>(&c)) k |= kWidget;
    if (dynamic_cast<const Panel*>(&c)) k |= kPanel;
    if (dynamic_cast<const ScrollView*>(&c)) k |= kScrollView;
    if (dynamic_cast<const PointerHandler*>(&c)) k |= kHandler;
    kinds.emplace(type, k);
    return k;
}

const UIRoot* rootOn(const GameObject& obj) {
    for (auto& c : obj.components())
        if ((kindOf(*c) & kRoot) && !c->destroyMarked()) return static_cast<const UIRoot*>(c.get());
    return nullptr;
}

}  // namespace

// The clip is tested against the box around the rotated frame, so a tilted widget may count as
// visible when only its box reaches the viewport.
bool PlacedWidget::visible() const noexcept {
    if (alpha <= 0.0f) return false;
    return !clipped || overlaps(clip, frame.bounds());
}

WidgetFrame PlacedWidget::drawnFrame() const noexcept {
    if (!shrunk) return frame;
    WidgetFrame f = frame;
    // The origin moves towards the shared centre as well, so a label and its button shrink as one:
    // with the centre at x 100, an origin at 200 goes to 190.
    f.origin = shrinkCentre + (frame.origin - shrinkCentre) * WidgetLayout::kPressedScale;
    f.scale *= WidgetLayout::kPressedScale;
    return f;
}

bool PlacedWidget::hit(glm::vec2 screen) const noexcept {
    if (!receiver) return false;
    if (clipped && !clip.contains(screen)) return false;
    return frame.contains(screen);
}

const Widget* WidgetLayout::placerOf(const GameObject& obj) {
    for (auto& c : obj.components())
        if ((kindOf(*c) & kWidget) && !c->destroyMarked()) return static_cast<const Widget*>(c.get());
    return nullptr;
}

bool WidgetLayout::isRoot(const GameObject& obj) { return rootOn(obj) != nullptr; }

// With a parent rectangle of {-360, -640, 720, 1280}, anchor [0, 1] is the point (-360, 640), and
// position (50, -30) puts the origin at (-310, 610) in parent units. The parent's scale and
// rotation then carry that to the screen.
WidgetFrame WidgetLayout::placeChild(const WidgetFrame& parent, const GameObject& obj, const Widget* placer,
                                     const glm::vec3* position) {
    const Transform& t = obj.transform();
    const glm::vec3 p = position ? *position : t.localPosition();
    const glm::vec2 anchorPoint = placer && placer->anchor ? parent.rect.at(*placer->anchor) : glm::vec2(0.0f);
    WidgetFrame f;
    f.origin = parent.toScreen(anchorPoint + glm::vec2(p));
    f.scale = parent.scale * glm::vec2(t.localScale());
    f.rotation = parent.rotation + t.localEulerAngles().z;
    // Without a size of its own, the object takes the parent's rectangle re-expressed from the
    // anchor point: for anchor [0, 1] above, its corner becomes (0, -1280).
    if (placer && !placer->stretch) f.rect = placer->localRect();
    else f.rect = {parent.rect.x - anchorPoint.x, parent.rect.y - anchorPoint.y, parent.rect.w, parent.rect.h};
    return f;
}

WidgetFrame WidgetLayout::objectFrame(const GameObject& obj) {
    // The chain from the UI root (or the top of the tree) down to the object.
    std::vector<const GameObject*> chain;
    const UIRoot* root = nullptr;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        // The root object stays out of the chain, which is why its own transform has no effect;
        // asking for the root object itself yields the root's frame.
        if ((root = rootOn(*o))) break;
        chain.push_back(o);
    }
    WidgetFrame f = root ? root->frame() : UIRoot::defaultFrame();
    // Placement runs from the top down because each frame is built on its parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = placeChild(f, **it, placerOf(**it));
    return f;
}

void WidgetLayout::build(const World& world) {
    entries_.clear();
    handlers_.clear();
    LazyFrame top;
    top.frame = UIRoot::defaultFrame();
    top.known = true;
    for (auto& r : world.roots()) visit(*r, top, Context{});
    // The sort must be stable: widgets with equal keys keep the tree order in which visit added
    // them.
    std::stable_sort(entries_.begin(), entries_.end(), [](const PlacedWidget& a, const PlacedWidget& b) {
        return a.panelDepth != b.panelDepth ? a.panelDepth < b.panelDepth : a.depth < b.depth;
    });
}

// Recurses up until it meets a known frame, then caches each result on the way back. The top frame
// and root frames are known from the start, which ends the recursion.
const WidgetFrame& WidgetLayout::LazyFrame::get() const {
    if (!known) {
        frame = placeChild(parent->get(), *obj, placer);
        known = true;
    }
    return frame;
}

void WidgetLayout::visit(const GameObject& obj, const LazyFrame& parent, Context ctx) {
    // Returning here drops the whole subtree, handlers included.
    if (!obj.activeInHierarchy()) return;
    const UIRoot* root = nullptr;
    const Widget* placer = nullptr;
    const Panel* panel = nullptr;
    bool activeHandler = false, anyWidget = false, held = false, unavailable = false;
    for (auto& c : obj.components()) {
        const uint8_t kind = kindOf(*c);
        if (!kind || c->destroyMarked()) continue;
        if ((kind & kRoot) && !root) root = static_cast<const UIRoot*>(c.get());
        if (kind & kWidget) {
            anyWidget = true;
            if (!placer) placer = static_cast<const Widget*>(c.get());
            if ((kind & kPanel) && !panel && c->enabled()) panel = static_cast<const Panel*>(c.get());
        }
        if (kind & kHandler) {
            handlers_.push_back(static_cast<PointerHandler*>(c.get()));
            activeHandler |= c->enabled();
            const auto* handler = static_cast<const PointerHandler*>(c.get());
            held |= c->enabled() && handler->showsPressed();
            unavailable |= handler->showsUnavailable();
        }
    }
    LazyFrame here;
    here.parent = &parent;
    here.obj = &obj;
    here.placer = placer;
    if (root) {
        here.frame = root->frame();
        here.known = true;
        // A nested root starts afresh: alpha, clip, shade and panel depth from above do not reach
        // it.
        ctx = Context{};
    }
    if (placer && (held || unavailable)) {
        // The control's look covers its own widgets and everything it holds (label, icon).
        if (held && !ctx.shrunk) {
            WidgetFrame f = here.get();
            f.rect = placer->localRect();
            // Only the outermost held control sets the centre, so nested held controls do not
            // shrink twice. Shade does accumulate: held and unavailable together give 0.8 * 0.7 =
            // 0.56.
            ctx.shrunk = true;
            ctx.shrinkCentre = f.centre();
        }
        ctx.shade *= held ? kPressedShade : 1.0f;
        if (unavailable) {
            ctx.shade *= kUnavailableShade;
            ctx.alpha *= kUnavailableAlpha;
        }
    }
    // Taken before the panel and placer changes below, so a scroll view is not clipped by its own
    // viewport and the placer's alpha is not applied to itself twice.
    const Context outer = ctx;  // what this object's own widgets are drawn with
    if (panel) {
        // The depth replaces the outer one and is not added to it, so a panel of depth 2 inside
        // one of depth 5 sorts beneath it.
        ctx.panelDepth = panel->depth;
        if ((kindOf(*panel) & kScrollView) && static_cast<const ScrollView*>(panel)->clip) {
            // The viewport stays where the view rests while its content springs about.
            const glm::vec3 rest = static_cast<const ScrollView*>(panel)->restPosition();
            const WidgetFrame still = root ? here.get() : placeChild(parent.get(), obj, placer, &rest);
            const ScreenRect viewport = still.bounds();
            // Nested scroll views show only what lies in both viewports.
            ctx.clip = ctx.clipped ? intersect(ctx.clip, viewport) : viewport;
            ctx.clipped = true;
        }
    }
    // Children inherit the placer's alpha only; other widgets on the object fade just themselves.
    if (placer) ctx.alpha *= placer->alpha;
    if (anyWidget) {
        for (auto& c : obj.components()) {
            const uint8_t kind = kindOf(*c);
            if (!(kind & kWidget) || !c->enabled() || c->destroyMarked()) continue;
            auto* w = static_cast<Widget*>(c.get());
            PlacedWidget e;
            e.widget = w;
            e.frame = here.get();
            if (!(w == placer && w->stretch)) e.frame.rect = w->localRect();
            e.alpha = outer.alpha * w->alpha;
            // A panel sits under everything it holds, at its own depth.
            const bool isPanel = (kind & kPanel) != 0;
            e.panelDepth = isPanel ? w->depth : outer.panelDepth;
            // The lowest possible depth puts the panel before its contents, which share its panel
            // depth.
            e.depth = isPanel ? INT_MIN : w->depth;
            e.clipped = outer.clipped;
            e.clip = outer.clip;
            // Only the placer can receive, so an object offers one target however many widgets it
            // has.
            e.receiver = w == placer && (w->blocksInput || activeHandler);
            e.shade = outer.shade;
            e.shrunk = outer.shrunk;
            e.shrinkCentre = outer.shrinkCentre;
            entries_.push_back(e);
        }
    }
    // Children keep a pointer to this local frame, which stays valid because the recursion ends
    // before it goes out of scope.
    for (auto& child : obj.children()) visit(*child, here, ctx);
}

Widget* WidgetLayout::receiverAt(glm::vec2 screen) const {
    // Walking backwards meets the top-most entry first. Alpha is not considered, so a fully faded
    // receiver can still be returned.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->hit(screen)) return it->widget;
    return nullptr;
}

}  // namespace ph
