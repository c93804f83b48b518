/*
 * Forwards pointer releases to OnTap, which other code reaches directly or through TapEvent. Init
 * subscribes to the level's finish, whose handler disables the component, and OnDestroy takes that
 * subscription back.
 */
#pragma once

#include "core/view/ITapEventSource.h"
#include "engine/input/PointerEventData.h"
#include "foundation/events/EventBus.h"
#include "foundation/events/Delegate.h"
#include "kitchen/play/common/BaseKitchenComponent.h"

namespace Dozered::Events {
struct LevelFinished;
}

namespace Dozered::Kitchen {

// Turns every pointer release on its object into one tap, until the level finishes.
class TapListener : public BaseKitchenComponent, public engine::input::PointerHandler, public ::Dozered::Common::ITapEventSource {
public:
    QF::Events::EventBus<engine::input::PointerEventData> OnTap;
    // Every release is forwarded whatever this says.
    bool HandleMultiTaps = false;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase&) override {}
    void OnPointerUp(const engine::input::PointerEventData& event) override { OnTap.Fire(event); }
    // Fires a tap directly from code, without a pointer release, so it also works while the
    // component is disabled.
    void Tap(const engine::input::PointerEventData& event) { OnTap.Fire(event); }
    QF::Events::EventBus<engine::input::PointerEventData>& TapEvent() override { return OnTap; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelFinished(const Events::LevelFinished& e);
    QF::Events::Action<Events::LevelFinished> FinishedCallback();
    // Keeps a repeated Init from subscribing twice and lets OnDestroy unsubscribe only after an
    // Init.
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen
