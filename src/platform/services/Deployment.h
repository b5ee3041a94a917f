#pragma once
#include "platform/core/Service.h"
#include "platform/services/DeploymentConfig.h"

namespace ph {

/// Holds the run's deployment values (DeploymentConfig), read once at start-up. Bad values stop
/// the run with one line per problem, so a typo in config.json is never silently ignored.
/// Add it before the services that read it (ads, review, HTTP).
class Deployment : public Service {
public:
    [[nodiscard]] const char* name() const override { return "config"; }
    bool init(Engine& engine) override;

    /// The running engine's values; the defaults when no engine or no Deployment service runs.
    [[nodiscard]] static const DeploymentConfig& config();

private:
    DeploymentConfig config_;
};

}  // namespace ph
