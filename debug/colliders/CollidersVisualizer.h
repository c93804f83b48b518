#pragma once

#include <vector>

#include "core/events/AppEvents.h"
#include "core/events/SceneEvents.h"
#include "debug/colliders/Collider2D.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"

namespace Dozered::DebugOptions {

class ColliderView;

// The tap-zone switch of a cheat menu: while on, every 2D touch collider of
// the loaded scenes shows as a translucent green area with a green outline.
// Views are made once per collider and hidden, not destroyed, when it goes off.
class CollidersVisualizer {
public:
    CollidersVisualizer() = default;
    ~CollidersVisualizer();
    CollidersVisualizer(const CollidersVisualizer&) = delete;
    CollidersVisualizer& operator=(const CollidersVisualizer&) = delete;

    bool IsCollidersActive() const { return _isCollidersActive; }
    void ToggleCollidersVisibility();
    // Drops the event subscriptions (the owning menu is dropped).
    void Deinit();

    const std::vector<engine::Handle<ColliderView>>& ColliderViews() const { return _colliderViews; }

    void OnBeforeKitchenSnapshot(const Events::BeforeSnapshot& e);
    void OnSceneLoadCompleted(const Events::SceneLoadCompleted& e);

private:
    void SetupColliderViews();
    static std::vector<Collider2D> GetColliders() { return Collider2D::InLoadedScenes(); }
    void GetOrCreateColliderViews(const std::vector<Collider2D>& colliders);
    void SetColliderViewsActive(bool active);
    void Subscribe();
    void Unsubscribe();

    bool _isCollidersActive = false;
    bool _subscribed = false;
    std::vector<engine::Handle<ColliderView>> _colliderViews;
    QF::Events::Action<Events::BeforeSnapshot> _onBeforeSnapshot;
    QF::Events::Action<Events::SceneLoadCompleted> _onSceneLoadCompleted;
};

}  // namespace Dozered::DebugOptions
