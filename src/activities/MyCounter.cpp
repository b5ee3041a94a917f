#include "activities/MyCounter.h"

#include <string>

#include "activities/AnimationHandler.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"

namespace game {

int32_t MyCounter::counter = 0;

namespace {
// At treadmill speed 1 the counter counts two steps a second.
constexpr float kSecondsPerStepAtSpeed1 = 0.5f;
}  // namespace

void MyCounter::methods(ph::MethodTable& m) {
    m.add("StartCounter", &MyCounter::StartCounter)
        .add("StopCounter", &MyCounter::StopCounter)
        .add("IncrementCounter", &MyCounter::IncrementCounter);
}

void MyCounter::start() { myMesh = gameObject().getComponent<ph::TextMesh>(); }

void MyCounter::update() {
    if (!startCounter) return;
    timer += ph::Time::deltaTime();
    const AnimationHandler* room = AnimationHandler::_instance.get();
    const float runSpeed = room ? room->runSpeed : 1.0f;
    if (timer >= kSecondsPerStepAtSpeed1 / runSpeed) {
        timer = 0.0f;
        IncrementCounter();
    }
}

void MyCounter::StartCounter() {
    counter = 0;
    show();
    startCounter = true;
}

void MyCounter::StopCounter() { startCounter = false; }

void MyCounter::IncrementCounter() {
    ++counter;
    show();
}

void MyCounter::show() {
    // The treadmill may start the counter in the frame it first shows it, before its start().
    if (!myMesh) myMesh = gameObject().getComponent<ph::TextMesh>();
    if (ph::TextMesh* mesh = myMesh.get()) mesh->setText(std::to_string(counter));
}

}  // namespace game
