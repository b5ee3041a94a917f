/*
 * Decides which objects of the start scene appear. start launches the CheckConnection coroutine,
 * which polls a single request frame by frame and then activates objects through show; tryagain
 * and play, registered by name, leave by loading a scene.
 */
#include "shell/checkinternet.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/services/Deployment.h"
#include "platform/services/HttpClient.h"

namespace game {

namespace {

// A handle that yields null is skipped, so a missing button does not stop the error text from
// showing.
void show(const ph::Handle<ph::GameObject>& object) {
    if (ph::GameObject* o = object.get()) o->setActive(true);
}

}  // namespace

void checkinternet::fields(ph::Fields& f) {
    f("conexionerrortext", conexionerrortext)("tryagainbutton", tryagainbutton)("playbutton", playbutton);
}

void checkinternet::methods(ph::MethodTable& m) {
    m.add("tryagain", &checkinternet::tryagain).add("play", &checkinternet::play);
}

void checkinternet::start() { startRoutine(CheckConnection()); }

ph::Routine checkinternet::CheckConnection() {
    ph::HttpClient* http = ph::service<ph::HttpClient>();
    // Without a service the pointer stays empty, so the loop below is skipped and the error
    // objects show without waiting a frame.
    const std::shared_ptr<const ph::HttpRequest> request =
        http ? http->get(ph::Deployment::config().probeUrl) : std::shared_ptr<const ph::HttpRequest>();
    // A plain loop rather than a predicate wait: the request is polled once a frame anyway.
    while (request && !request->done()) co_await ph::nextFrame();
    // No HTTP service at all counts as no network.
    const bool online = request && !request->failed();
    show(online ? playbutton : conexionerrortext);
    if (!online) show(tryagainbutton);
}

void checkinternet::tryagain() {
    ph::SceneManager& scenes = ph::Engine::get().scenes();
    scenes.loadScene(scenes.activeSceneName());
}

void checkinternet::play(int32_t SceneID) { ph::Engine::get().scenes().loadScene(SceneID); }

}  // namespace game
