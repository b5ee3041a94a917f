/*
 * Turns raw pointer input into press, release, hover and click calls on widgets' handlers, ticks
 * the running tweens and springs, and draws the laid-out widgets. dispatchPointer rebuilds the
 * layout, finds the widget that was hit and passes it through setHover, endPress and send, which
 * share pressed_ and hovered_. Those two are handles and the tick lists hold ids, so an object
 * destroyed between frames is noticed at the next lookup. Handlers, tweens and springs are called
 * through callGuarded.
 */
#include "platform/widgets/WidgetService.h"

#include <algorithm>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/Tween.h"
#include "platform/widgets/Widget.h"

namespace ph {
namespace {

// Held outside the class because setClickAllowed is static. While it is empty, playClick skips the
// question and goes ahead.
std::function<bool()> gClickAllowed;

// Draws through another canvas with every colour darkened (a held or unavailable control).
class ShadedCanvas final : public Canvas {
public:
    ShadedCanvas(Canvas& inner, float shade) : inner_(inner), shade_(shade) {}
    void drawSprite(CanvasLayer layer, const SpriteDraw& d) override {
        // The draw comes in as const and belongs to the caller, so the darkening is done on a
        // copy.
        SpriteDraw shaded = d;
        darken(shaded.color);
        inner_.drawSprite(layer, shaded);
    }
    void drawText(CanvasLayer layer, const TextDraw& d) override {
        TextDraw shaded = d;
        darken(shaded.color);
        inner_.drawText(layer, shaded);
    }
    glm::vec2 measureText(const std::string& text, float size) override { return inner_.measureText(text, size); }

private:
    // Scales the three colour channels and leaves alpha alone, so a shaded widget is no more
    // transparent than before: at shade 0.5 a red of 0.8 becomes 0.4.
    void darken(Color& c) const {
        c.r *= shade_;
        c.g *= shade_;
        c.b *= shade_;
    }
    // Borrowed, not owned: the wrapped canvas has to outlive this object, as it does in endGui,
    // where the wrapper lives for one widget's draw.
    Canvas& inner_;
    float shade_;
};

// Keeps the list free of duplicates, so a tween or spring added twice still ticks once a frame.
// The search is linear.
void addId(std::vector<ObjectId>& list, ObjectId id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Removing an id that is not in the list changes nothing.
void removeId(std::vector<ObjectId>& list, ObjectId id) { std::erase(list, id); }

// Indexed by the numeric value of WidgetService::Event, so the order here must follow Press,
// Release, HoverIn, HoverOut, Click. Press and Release share a name because both call
// onPointerPress, with true or false; the hover pair does the same.
const char* callbackName(int e) {
    static const char* const names[] = {"onPointerPress", "onPointerPress", "onPointerHover", "onPointerHover",
                                        "onPointerClick"};
    return names[e];
}

}  // namespace

WidgetService::WidgetService() = default;
WidgetService::~WidgetService() = default;

void WidgetService::shutdown() {
    tweens_.clear();
    springs_.clear();
    pressed_.reset();
    hovered_.reset();
}

void WidgetService::onSceneLoading(const Value&) {
    // The old scene's widgets go; a press that began on one of them ends with it.
    pressed_.reset();
    hovered_.reset();
}

void WidgetService::addTween(Tween& t) { addId(tweens_, t.id()); }
void WidgetService::removeTween(Tween& t) { removeId(tweens_, t.id()); }
void WidgetService::addSpring(SpringPanel& s) { addId(springs_, s.id()); }
void WidgetService::removeSpring(SpringPanel& s) { removeId(springs_, s.id()); }

void WidgetService::send(Widget& w, Event e) {
    // Handlers may change the object's components; walk their ids.
    std::vector<ObjectId> ids;
    for (auto& c : w.gameObject().components()) ids.push_back(c->id());
    for (ObjectId id : ids) {
        // The lookup is repeated for each id because an earlier handler may have removed this
        // component. A null result passes through both casts as null, and components that are not
        // pointer handlers come out null as well.
        auto* h = dynamic_cast<PointerHandler*>(static_cast<Component*>(Object::find(id)));
        if (!h || !h->isActiveAndEnabled()) continue;
        Engine::get().callGuarded(*h, callbackName(static_cast<int>(e)), [&] {
            switch (e) {
                case Event::Press: h->onPointerPress(true); break;
                case Event::Release: h->onPointerPress(false); break;
                case Event::HoverIn: h->onPointerHover(true); break;
                case Event::HoverOut: h->onPointerHover(false); break;
                case Event::Click: h->onPointerClick(); break;
            }
        });
    }
}

// Stores the new widget before sending, so a handler that asks hoveredWidget already gets the new
// answer. The old widget hears HoverOut before the new one hears HoverIn; the same widget again
// sends nothing.
void WidgetService::setHover(Widget* w) {
    Widget* old = hovered_.get();
    if (old == w) return;
    hovered_ = Handle<Widget>(w);
    if (old) send(*old, Event::HoverOut);
    if (w) send(*w, Event::HoverIn);
}

// Empties pressed_ before sending Release, so pressedWidget is already null inside the handler.
// With no press in progress it does nothing.
void WidgetService::endPress() {
    Widget* w = pressed_.get();
    pressed_.reset();
    if (w) send(*w, Event::Release);
}

Widget* WidgetService::receiverAt(glm::vec2 screen) {
    layout_.build(Engine::get().world());
    return layout_.receiverAt(screen);
}

void WidgetService::dispatchPointer() {
    Input& in = Input::get();
    // This branch leaves lastPointer_ as it was, so a pointer that moved during the block counts
    // as moved on the first frame after it.
    if (in.blocked()) {
        endPress();
        setHover(nullptr);
        return;
    }
    const glm::vec2 p = in.rawPosition();
    const bool moved = p != lastPointer_;
    lastPointer_ = p;
    // Without a press, a release or a move nothing changes hands: skip the layout walk.
    if (!in.rawDown() && !in.rawUp() && !moved) return;
    layout_.build(Engine::get().world());
    Widget* hit = layout_.receiverAt(p);
    // Hover is settled before the press, so a touch that lands on a new widget sends HoverIn and
    // then Press.
    setHover(hit);
    if (in.rawDown()) {
        pressed_.reset();
        if (hit && !in.pressTaken()) {
            pressed_ = Handle<Widget>(hit);
            in.setPressTaken(true);
            send(*hit, Event::Press);
        }
    }
    if (in.rawUp() && pressed_) {
        // Read before endPress, which empties pressed_; the click test below still needs to know
        // where the press began.
        Widget* w = pressed_.get();
        endPress();
        const bool cancelled = Input::getTouch(0).phase == TouchPhase::Canceled;
        // The click goes where the press began, only if the release is over it too.
        if (w && w == hit && !cancelled && w->isActiveAndEnabled()) send(*w, Event::Click);
    }
}

void WidgetService::lateFrame() {
    const float dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Tweens started by these ticks (a finished tween starting the next) run from next frame.
    const std::vector<ObjectId> tweens = tweens_;
    for (ObjectId id : tweens)
        if (auto* t = static_cast<Tween*>(Object::find(id)); t && t->isActiveAndEnabled())
            Engine::get().callGuarded(*t, "tween", [&] { t->tick(dt, unscaled); });
    // A copy again, as a tick may add or remove springs while the loop runs.
    const std::vector<ObjectId> springs = springs_;
    for (ObjectId id : springs)
        if (auto* s = static_cast<SpringPanel*>(Object::find(id)); s && s->isActiveAndEnabled())
            Engine::get().callGuarded(*s, "spring", [&] { s->tick(dt); });
}

void WidgetService::endGui() {
    layout_.build(Engine::get().world());
    // The handlers refresh before anything is drawn, and even when there is no canvas to draw on.
    for (PointerHandler* h : layout_.handlers()) Engine::get().callGuarded(*h, "refreshVisual", [&] { h->refreshVisual(); });
    Canvas* canvas = Canvas::get();
    if (!canvas) return;
    for (const PlacedWidget& e : layout_.entries()) {
        if (!e.visible()) continue;
        // Exactly 1 means no darkening, so the widget draws straight to the canvas without the
        // wrapper.
        if (e.shade == 1.0f) {
            e.widget->draw(*canvas, e.drawnFrame(), e.alpha);
            continue;
        }
        ShadedCanvas shaded(*canvas, e.shade);
        e.widget->draw(shaded, e.drawnFrame(), e.alpha);
    }
}

void WidgetService::setClickAllowed(std::function<bool()> allowed) { gClickAllowed = std::move(allowed); }

void WidgetService::playClick() {
    if (gClickAllowed && !gClickAllowed()) return;
    AudioSource* source = click_.get();
    // The audio object is made at the first click and reused. If it is gone or marked for
    // destruction, a new one is built here.
    if (!source || source->destroyMarked()) {
        AudioService* audio = service<AudioService>();
        AudioClipPtr clip = audio ? audio->bank().clip(kClickClip) : nullptr;
        // Without an audio service or the clip no object is created, so the next click tries
        // again.
        if (!clip) return;
        World& world = Engine::get().world();
        GameObject& holder = world.createObject("Button Click");
        // Needed because click_ is reused after a scene change; otherwise the holder would go with
        // the scene it was made in.
        world.keepAcrossLoads(holder);
        source = holder.addComponent<AudioSource>();
        source->setClip(std::move(clip));
        click_ = Handle<AudioSource>(source);
    }
    source->play();
}

}  // namespace ph
