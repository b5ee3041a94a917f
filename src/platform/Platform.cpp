
#include "platform/Platform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiService.h"
#include "platform/input/SdlEvents.h"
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
#include <memory>

namespace ph {

void addEngineServices(Engine& engine, const EngineConfig& config) {
    if (!config.headless) engine.addService(std::make_unique<SdlEvents>());
    // Deployment values first: the services below read them in init. The overlay host comes
    // before every service that dispatches the pointer, so that they see its input block.
    engine.addService(std::make_unique<Deployment>());
    engine.addService(std::make_unique<OverlayHost>());
    engine.addService(std::make_unique<InGameAds>());
    engine.addService(std::make_unique<InGameReview>());
    engine.addService(std::make_unique<HttpClient>());
    // The GUI before the widgets: its buttons take a press first (it draws on top).
    engine.addService(std::make_unique<GuiService>());
    // Widgets before the colliders' dispatch: a press a widget takes is not a collider's.
    engine.addService(std::make_unique<WidgetService>());
    // Last: it draws what the other services queued on the canvas during the frame.
    engine.addService(std::make_unique<RenderService>());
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
}

}  // namespace ph
