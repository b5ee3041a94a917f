#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// Asks the store's review service for a review at its start and then every two minutes, in
/// every scene. Lives on a boot object that survives scene loads; a second one removes itself.
class Rmanager : public ph::Behaviour {
public:
    /// The surviving requester; set when it is created, never cleared.
    static ph::Handle<Rmanager> instance;
    [[nodiscard]] static Rmanager* Instance() { return instance.get(); }

    void methods(ph::MethodTable& m) override;
    void awake() override;
    void start() override;

    /// Asks for a review flow and, when the store grants one, launches it.
    void RequestReview();
};

}  // namespace game
