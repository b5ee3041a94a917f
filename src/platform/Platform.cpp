#include "platform/Platform.h"

#include <memory>

#include "platform/anim/AnimationService.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateMachine.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/gui/GuiService.h"
#include "platform/input/InputService.h"
#include "platform/input/SdlEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/services/Deployment.h"
#include "platform/services/HttpClient.h"
#include "platform/services/InGameAds.h"
#include "platform/services/InGameReview.h"
#include "platform/services/OverlayHost.h"
#include "platform/touch/TouchService.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventTrigger.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/ToggleButton.h"
#include "platform/widgets/TouchItem.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenRotation.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/WidgetService.h"

namespace ph {

void addEngineServices(Engine& engine, const EngineConfig& config) {
    if (!config.headless) engine.addService(std::make_unique<SdlEvents>());
    // Deployment values first: the services below read them in init. The overlay host comes
    // before every service that dispatches the pointer, so that they see its input block.
    engine.addService(std::make_unique<Deployment>());
    engine.addService(std::make_unique<OverlayHost>());
    engine.addService<AdService>(std::make_unique<InGameAds>());
    engine.addService<ReviewService>(std::make_unique<InGameReview>());
    engine.addService(std::make_unique<HttpClient>());
    // The GUI before the widgets: its buttons take a press first (it draws on top).
    engine.addService(std::make_unique<GuiService>());
    // Widgets before the colliders' dispatch: a press a widget takes is not a collider's.
    engine.addService(std::make_unique<WidgetService>());
    // Physics near the end, then touch on its colliders, which must follow the widgets' pointer
    // dispatch.
    engine.addService(std::make_unique<PhysicsService>());
    engine.addService(std::make_unique<TouchService>());
    // Animation sampling before the audio mix, as the frame order has it.
    engine.addService(std::make_unique<AnimationService>());
    // Windowed runs play through the default output and hear the default microphone; headless
    // runs mix the same way without a device, so their sound is exact and repeatable.
    engine.addService(std::make_unique<AudioService>(
        AudioService::Options{.openDevice = !config.headless, .captureDevice = !config.headless}));
    // It draws what the other services queued on the canvas during the frame.
    engine.addService(std::make_unique<RenderService>());
    // Last: the input script and the frame's pointer state follow every service's device events.
    engine.addService(std::make_unique<InputService>());
}

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    // The widget toolkit.
    registry.add<UIRoot>("UIRoot");
    registry.add<Widget>("Widget");
    registry.add<Panel>("Panel");
    registry.add<ScrollView>("ScrollView");
    registry.add<SpriteWidget>("SpriteWidget");
    registry.add<Label>("Label");
    registry.add<Button>("Button");
    registry.add<EventTrigger>("EventTrigger");
    registry.add<TouchItem>("TouchItem");
    registry.add<ToggleButton>("ToggleButton");
    registry.add<Grid>("Grid");
    registry.add<SpringPanel>("SpringPanel");
    registry.add<TweenPosition>("TweenPosition");
    registry.add<TweenScale>("TweenScale");
    registry.add<TweenRotation>("TweenRotation");
    registry.add<TweenAlpha>("TweenAlpha");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<TextMesh>("TextMesh");
    registry.add<Light>("Light");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<AudioSource>("AudioSource");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<ClipPlayer>("ClipPlayer");
    registry.add<StateMachine>("StateMachine");
}

}  // namespace ph
