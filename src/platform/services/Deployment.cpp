/*
 * Reads the deployment values at start-up and hands them out to code that has no service pointer.
 * init() must have run before config() returns more than defaults.
 */
#include "platform/services/Deployment.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace ph {

bool Deployment::init(Engine& engine) {
    std::vector<std::string> errors;
    config_ = DeploymentConfig{};
    if (DeploymentConfig::read(engine.config(), config_, errors)) return true;
    for (auto& e : errors) {
        // Each problem goes to stderr for whoever started the run and to the log as a warning
        // event.
        std::fprintf(stderr, "pethouse: %s\n", e.c_str());
        engine.log().write({{"event", "warning"}, {"text", e}});
    }
    return false;
}

const DeploymentConfig& Deployment::config() {
    // Static, so the returned reference stays valid when there is no service to own the values.
    static const DeploymentConfig kDefaults;
    if (!Engine::exists()) return kDefaults;
    const Deployment* d = Engine::get().service<Deployment>();
    return d ? d->config_ : kDefaults;
}

}  // namespace ph
