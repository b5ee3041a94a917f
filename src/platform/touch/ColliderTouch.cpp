/*
 * Turns the raw pointer into mouse callbacks on the object whose collider lies under it.
 * dispatch() picks a collider at the press and remembers its object in pressed_, and the drags and
 * the release then go to that object wherever the pointer moves. screenPointOf() works the other
 * way, finding a pixel at which pick() returns a given collider.
 */
#include "platform/touch/ColliderTouch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace ph {
namespace {
// Grid of candidate pixels over a collider's projection, per side.
constexpr int kGrid = 15;
}  // namespace

Component* ColliderTouch::pick(const glm::vec2& screen) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    const Ray ray = cam->screenPointToRay(screen);
    const float reach = cam->farClip;
    // Any 3D hit within the far clip distance wins, even when a 2D collider is nearer.
    if (RaycastHit hit = Physics::raycast(ray, reach)) return hit.collider.get();
    if (RaycastHit2D hit = Physics2D::getRayIntersection(ray, reach)) return hit.collider.get();
    return nullptr;
}

std::optional<glm::vec2> ColliderTouch::screenPointOf(const Component& target, const std::vector<glm::vec3>& corners) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    // Starts inverted, so the first corner in front of the camera sets both bounds.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool inFront = false;
    for (const glm::vec3& c : corners) {
        const glm::vec3 s = cam->worldToScreenPoint(c);
        if (s.z <= 0.0f) continue;  // behind the camera
        inFront = true;
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
    }
    if (!inFront) return std::nullopt;
    const glm::vec2 size = glm::vec2(Engine::get().screenSize());
    lo = glm::max(lo, glm::vec2(0.0f));
    // The last pixel of a 720 wide screen is 719.
    hi = glm::min(hi, size - 1.0f);
    if (lo.x > hi.x || lo.y > hi.y) return std::nullopt;  // off screen
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // The centre goes first, then the middles of a 15 by 15 grid of cells: between x 100 and 400
    // the first column is at 110 and the eighth at 250.
    std::vector<glm::vec2> candidates{glm::floor(centre)};
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            const glm::vec2 t{(static_cast<float>(i) + 0.5f) / kGrid, (static_cast<float>(j) + 0.5f) / kGrid};
            candidates.push_back(glm::floor(lo + (hi - lo) * t));
        }
    // The centre keeps its place at the front. The stable sort leaves equally distant points in
    // grid order, so the result does not vary between runs.
    std::stable_sort(candidates.begin() + 1, candidates.end(), [&](const glm::vec2& a, const glm::vec2& b) {
        return glm::length(a - centre) < glm::length(b - centre);
    });
    // Testing with pick() rejects pixels where another collider covers the target.
    for (const glm::vec2& p : candidates)
        if (pick(p) == &target) return p;
    return std::nullopt;
}

void ColliderTouch::send(GameObject& obj, void (Behaviour::*fn)(), const char* name) {
    // Callbacks may add or remove components: walk handles taken first.
    std::vector<Handle<Behaviour>> targets;
    for (auto& c : obj.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (auto& h : targets) {
        // An earlier callback may have removed or disabled this behaviour.
        Behaviour* b = h.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        Engine::get().callGuarded(*b, name, [&] { (b->*fn)(); });
    }
}

bool ColliderTouch::answersTouch(const GameObject& obj) {
    for (auto& c : obj.components())
        if (c->hasTouchCallbacks() && c->isActiveAndEnabled() && !c->destroyMarked()) return true;
    return false;
}

void ColliderTouch::dispatch(Input& input) {
    if (input.rawDown()) {
        // Cleared before the early return, so a refused press leaves no old object to receive
        // drags or a release.
        pressed_.reset();
        if (input.blocked() || input.pressTaken()) return;
        if (Component* hit = pick(input.rawPosition())) {
            pressed_ = &hit->gameObject();
            // Marked before onMouseDown is sent, so the callbacks already find the press taken.
            if (answersTouch(hit->gameObject())) input.setPressTakenByObject(true);
            send(hit->gameObject(), &Behaviour::onMouseDown, "onMouseDown");
        }
        return;
    }
    GameObject* obj = pressed_.get();
    if (!obj) return;
    // The release is sent even while input is blocked, so an object that got onMouseDown is not
    // left pressed when an overlay opens; drags stop during the block.
    if (input.rawUp()) {
        pressed_.reset();
        send(*obj, &Behaviour::onMouseUp, "onMouseUp");
    } else if (input.rawHeld() && !input.blocked()) {
        send(*obj, &Behaviour::onMouseDrag, "onMouseDrag");
    }
}

}  // namespace ph
