#pragma once
#include "platform/core/Value.h"

namespace ph {

class Engine;

/// An engine service (render, audio, physics ...): init returning success, shutdown, and the
/// frame-loop steps it takes part in. The frame loop calls the steps in service order; each
/// service owns its private state.
class Service {
public:
    virtual ~Service() = default;
    [[nodiscard]] virtual const char* name() const = 0;

    /// Sets the service up; false stops the engine from starting (headless fall-backs belong here).
    virtual bool init(Engine&) { return true; }
    virtual void shutdown() {}

    /// A scene file is about to become active (read its scene-wide settings here).
    virtual void onSceneLoading(const Value& /*scene*/) {}
    /// Step 2: read device events and feed them to Input.
    virtual void pollEvents() {}
    /// Step 3: one fixed step of scaled time (after the behaviours' fixedUpdate).
    virtual void fixedStep(float /*dt*/) {}
    /// Step 4: pointer dispatch (widgets first, then colliders).
    virtual void dispatchPointer() {}
    /// Step 7: tweens, animation sampling, audio mixing.
    virtual void lateFrame() {}
    /// Step 8: draw the world and widgets.
    virtual void render() {}
    /// Step 8: the GUI pass brackets the behaviours' onGUI.
    virtual void beginGui() {}
    virtual void endGui() {}
    /// Step 8: overlays above everything, screenshots, presenting the frame.
    virtual void present() {}
};

}  // namespace ph
