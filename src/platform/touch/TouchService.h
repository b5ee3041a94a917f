#pragma once
#include "platform/core/Service.h"
#include "platform/touch/ColliderTouch.h"

namespace ph {

/// Touch on colliders: the pointer's press, drags and release sent to the collider under it
/// (frame step 4; add it after the widgets, whose presses colliders do not see). While it runs,
/// colliders find their point on screen through its picking.
class TouchService : public Service {
public:
    ~TouchService() override;

    [[nodiscard]] const char* name() const override { return "touch"; }
    bool init(Engine&) override;
    void shutdown() override;
    void onSceneLoading(const Value&) override;
    void dispatchPointer() override;

private:
    ColliderTouch touch_;
    bool finderPlugged_ = false;
};

}  // namespace ph
