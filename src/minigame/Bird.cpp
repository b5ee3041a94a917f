#include "minigame/Bird.h"

#include <algorithm>

#include "minigame/GameManager.h"
#include "platform/anim/StateMachine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/SoundManager.h"

namespace game {

ph::Handle<Bird> Bird::instance;

namespace {
constexpr int kJumpingOrder = 3;  // in front of the nests while in the air
constexpr float kCrashDrift = 2.5f;
constexpr float kCrashGravityScale = 0.2f;
constexpr float kCrashWait = 1.0f;
const std::string kCrashRoutine = "WaitAndActive";
}  // namespace

void Bird::fields(ph::Fields& f) { f("isBirdMoving", isBirdMoving)("force", force); }

void Bird::methods(ph::MethodTable& m) {
    m.add("OnTap", &Bird::OnTap).add("SetDefaultPosition", &Bird::SetDefaultPosition).add("StopCo", &Bird::StopCo);
    m.add(kCrashRoutine, &Bird::WaitAndActive);
}

void Bird::awake() {
    instance = this;
    initPos = transform().position();
    thisAnimator = gameObject().getComponent<ph::StateMachine>();
}

ph::Rigidbody2D* Bird::body() const { return gameObject().getComponent<ph::Rigidbody2D>(); }

void Bird::setAnimatorBool(const char* name, bool value) {
    if (ph::StateMachine* animator = thisAnimator.get()) animator->setBool(name, value);
}

void Bird::onEnable() {
    if (!crashPending_) return;
    stopRoutine(kCrashRoutine);
    startRoutine(kCrashRoutine);
}

void Bird::endCrash() {
    crashPending_ = false;
    stopRoutine(kCrashRoutine);
}

void Bird::update() {
    // The fairy never tilts, whatever the physics does to it.
    transform().setLocalEulerAngles(glm::vec3(0.0f));
    if (ph::StateMachine* animator = thisAnimator.get()) stateInfo = animator->currentState(0);
    GameManager* manager = GameManager::instance.get();
    ph::Rigidbody2D* rb = body();
    // The flying pose ends at the top of the jump.
    if (manager && manager->isGameRunning && stateInfo.isName("Base.BirdFlying") && rb && rb->velocity().y < 0.0f)
        setAnimatorBool("IsFly", false);
}

void Bird::OnTap() {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->isGameRunning || isBirdMoving) return;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBirdFly();
    if (auto* sprite = gameObject().getComponent<ph::SpriteRenderer>()) sprite->sortingOrder = kJumpingOrder;
    setAnimatorBool("IsFly", true);
    ph::Rigidbody2D* rb = body();
    if (rb) rb->setKinematic(false);
    if (gameObject().parent())
        if (ph::GameObject* field = manager->gamePlayPanel.get()) gameObject().setParent(field, true);
    if (rb) rb->addForce(glm::vec2(0.0f, force), ph::ForceMode2D::Force);
    isBirdMoving = true;
}

void Bird::onTriggerEnter2D(ph::Collider2D& other) {
    ph::Rigidbody2D* rb = body();
    if (!rb || rb->velocity().y >= 0.0f || other.gameObject().tag() != kExitTag) return;
    if (crashPending_) return;  // back from a pause inside the zone: the crash is under way
    setAnimatorBool("IsCrash", true);
    // It drifts sideways and sinks slowly out of view.
    rb->setVelocity(glm::vec2(ph::Random::range(-kCrashDrift, kCrashDrift), 0.0f));
    rb->setGravityScale(kCrashGravityScale);
    crashPending_ = true;
    crashDue_ = ph::Time::time() + kCrashWait;
    startRoutine(kCrashRoutine);
}

ph::Routine Bird::WaitAndActive() {
    // Counted in game time from the crash, so a pause (which stops this routine) only delays it.
    co_await ph::seconds(static_cast<float>(std::max(0.0, crashDue_ - ph::Time::time())));
    crashPending_ = false;
    GameManager* manager = GameManager::instance.get();
    if (manager)
        if (ph::GameObject* field = manager->gamePlayPanel.get()) field->setActive(false);
    // The routine is ended by the play field going, but this step runs to its end.
    if (manager) manager->GameComplete();
    gameObject().setActive(false);
}

void Bird::SetDefaultPosition() {
    endCrash();
    if (GameManager* manager = GameManager::instance.get())
        if (ph::GameObject* field = manager->gamePlayPanel.get()) gameObject().setParent(field, true);
    transform().setPosition(initPos);
    if (ph::Rigidbody2D* rb = body()) rb->setKinematic(true);
    isBirdMoving = false;
    setAnimatorBool("IsFly", false);
    setAnimatorBool("IsCrash", false);
    setAnimatorBool("IsEnd", true);
}

void Bird::StopCo() {
    endCrash();
    gameObject().setActive(true);
}

}  // namespace game
