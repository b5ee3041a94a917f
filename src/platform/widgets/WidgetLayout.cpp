#include "platform/widgets/WidgetLayout.h"

#include <algorithm>
#include <climits>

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
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

const UIRoot* rootOn(const GameObject& obj) {
    for (auto& c : obj.components())
        if (auto* r = dynamic_cast<const UIRoot*>(c.get()); r && !c->destroyMarked()) return r;
    return nullptr;
}

}  // namespace

bool PlacedWidget::visible() const noexcept {
    if (alpha <= 0.0f) return false;
    return !clipped || overlaps(clip, frame.bounds());
}

bool PlacedWidget::hit(glm::vec2 screen) const noexcept {
    if (!receiver) return false;
    if (clipped && !clip.contains(screen)) return false;
    return frame.contains(screen);
}

const Widget* WidgetLayout::placerOf(const GameObject& obj) {
    for (auto& c : obj.components())
        if (auto* w = dynamic_cast<const Widget*>(c.get()); w && !c->destroyMarked()) return w;
    return nullptr;
}

bool WidgetLayout::isRoot(const GameObject& obj) { return rootOn(obj) != nullptr; }

WidgetFrame WidgetLayout::placeChild(const WidgetFrame& parent, const GameObject& obj, const glm::vec3* position) {
    const Widget* placer = placerOf(obj);
    const Transform& t = obj.transform();
    const glm::vec3 p = position ? *position : t.localPosition();
    const glm::vec2 anchorPoint = placer && placer->anchor ? parent.rect.at(*placer->anchor) : glm::vec2(0.0f);
    WidgetFrame f;
    f.origin = parent.toScreen(anchorPoint + glm::vec2(p));
    f.scale = parent.scale * glm::vec2(t.localScale());
    f.rotation = parent.rotation + t.localEulerAngles().z;
    if (placer) f.rect = placer->localRect();
    else f.rect = {parent.rect.x - anchorPoint.x, parent.rect.y - anchorPoint.y, parent.rect.w, parent.rect.h};
    return f;
}

WidgetFrame WidgetLayout::objectFrame(const GameObject& obj) {
    // The chain from the UI root (or the top of the tree) down to the object.
    std::vector<const GameObject*> chain;
    const UIRoot* root = nullptr;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        if ((root = rootOn(*o))) break;
        chain.push_back(o);
    }
    WidgetFrame f = root ? root->frame() : UIRoot::defaultFrame();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = placeChild(f, **it);
    return f;
}

void WidgetLayout::build(const World& world) {
    entries_.clear();
    handlers_.clear();
    const WidgetFrame top = UIRoot::defaultFrame();
    for (auto& r : world.roots()) visit(*r, top, Context{});
    std::stable_sort(entries_.begin(), entries_.end(), [](const PlacedWidget& a, const PlacedWidget& b) {
        return a.panelDepth != b.panelDepth ? a.panelDepth < b.panelDepth : a.depth < b.depth;
    });
}

void WidgetLayout::visit(const GameObject& obj, const WidgetFrame& parent, Context ctx) {
    if (!obj.activeInHierarchy()) return;
    const UIRoot* root = nullptr;
    const Widget* placer = nullptr;
    const Panel* panel = nullptr;
    bool activeHandler = false;
    for (auto& c : obj.components()) {
        if (c->destroyMarked()) continue;
        if (auto* r = dynamic_cast<const UIRoot*>(c.get()); r && !root) root = r;
        if (auto* w = dynamic_cast<const Widget*>(c.get())) {
            if (!placer) placer = w;
            if (auto* p = dynamic_cast<const Panel*>(w); p && !panel && p->enabled()) panel = p;
        }
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
            handlers_.push_back(h);
            activeHandler |= h->enabled();
        }
    }
    WidgetFrame frame;
    if (root) {
        frame = root->frame();
        ctx = Context{};
    } else {
        frame = placeChild(parent, obj);
    }
    const Context outer = ctx;  // what this object's own widgets are drawn with
    if (panel) {
        ctx.panelDepth = panel->depth;
        if (auto* view = dynamic_cast<const ScrollView*>(panel); view && view->clip) {
            // The viewport stays where the view rests while its content springs about.
            const glm::vec3 rest = view->restPosition();
            WidgetFrame still = root ? frame : placeChild(parent, obj, &rest);
            const ScreenRect viewport = still.bounds();
            ctx.clip = ctx.clipped ? intersect(ctx.clip, viewport) : viewport;
            ctx.clipped = true;
        }
    }
    if (placer) ctx.alpha *= placer->alpha;
    for (auto& c : obj.components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (!w || !w->enabled() || w->destroyMarked()) continue;
        PlacedWidget e;
        e.widget = w;
        e.frame = frame;
        e.frame.rect = w->localRect();
        e.alpha = outer.alpha * w->alpha;
        const bool isPanel = dynamic_cast<const Panel*>(w) != nullptr;
        // A panel sits under everything it holds, at its own depth.
        e.panelDepth = isPanel ? w->depth : outer.panelDepth;
        e.depth = isPanel ? INT_MIN : w->depth;
        e.clipped = outer.clipped;
        e.clip = outer.clip;
        e.receiver = w == placer && (w->blocksInput || activeHandler);
        entries_.push_back(e);
    }
    for (auto& child : obj.children()) visit(*child, frame, ctx);
}

Widget* WidgetLayout::receiverAt(glm::vec2 screen) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->hit(screen)) return it->widget;
    return nullptr;
}

}  // namespace ph
