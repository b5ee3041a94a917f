/*
 * Runs a scene load as a routine that shows the loading panel and copies the load's progress to
 * its bar once a frame. It shares asyncLoad with LoaderPanel, whose own animation rests while the
 * flag is true.
 */
#include "shell/LoadALevel.h"

#include "platform/core/Engine.h"
#include "shell/LoaderPanel.h"

namespace game {

namespace {

LoaderPanel* panelOf(const ph::Handle<ph::GameObject>& loaderPanel) {
    ph::GameObject* panel = loaderPanel.get();
    return panel ? panel->getComponent<LoaderPanel>() : nullptr;
}

void showPanel(const ph::Handle<ph::GameObject>& loaderPanel, bool on) {
    if (ph::GameObject* panel = loaderPanel.get()) panel->setActive(on);
}

}  // namespace

// Both parameters are taken by value: the coroutine outlives the call, and a reference to a
// caller's temporary string would dangle.
ph::Routine LoadALevel(ph::Handle<ph::GameObject> loaderPanel, std::string index) {
    // Enabling the panel raises loaderActive and empties the bar.
    showPanel(loaderPanel, true);
    LoaderPanel::asyncLoad = true;
    const std::shared_ptr<ph::SceneLoadOperation> load = ph::Engine::get().scenes().loadSceneAsync(index);
    for (;;) {
        // A null load ends like a finished one, so the panel does not stay up.
        if (!load || load->isDone()) {
            LoaderPanel::asyncLoad = false;
            showPanel(loaderPanel, false);
            co_return;
        }
        if (LoaderPanel* panel = panelOf(loaderPanel)) panel->setFill(load->progress());
        co_await ph::nextFrame();
    }
}

}  // namespace game
