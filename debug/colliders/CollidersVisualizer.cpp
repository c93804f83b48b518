/*
 * Switches the collider views on and off and keeps them in step with scene loads. Each toggle or
 * completed load gathers the current colliders, finds or creates a view for each, and sets those
 * views active to match the switch. The event subscriptions exist only while the switch is on, and
 * the view handles don't keep track of views whose colliders were not in the latest gathering.
 */
#include "debug/colliders/CollidersVisualizer.h"

#include "debug/colliders/ColliderView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/events/EventManager.h"

namespace Dozered::DebugOptions {

using QF::Events::EventManager;

namespace {
constexpr const char* ViewName = "[ColliderView]";
}

CollidersVisualizer::~CollidersVisualizer() { Unsubscribe(); }

// The flag changes first because SetupColliderViews reads it. Views are gathered when switching
// off as well, since the list is what gets hidden.
void CollidersVisualizer::ToggleCollidersVisibility() {
    _isCollidersActive = !_isCollidersActive;
    if (_isCollidersActive)
        Subscribe();
    else
        Unsubscribe();
    SetupColliderViews();
}

void CollidersVisualizer::Deinit() { Unsubscribe(); }

void CollidersVisualizer::Subscribe() {
    if (_subscribed) return;
    // The delegates are kept in members because Unsubscribe has to pass the same ones back. They
    // are bound to this object, so the destructor must drop them too.
    _onBeforeSnapshot = QF::Events::Bind(this, &CollidersVisualizer::OnBeforeKitchenSnapshot);
    _onSceneLoadCompleted = QF::Events::Bind(this, &CollidersVisualizer::OnSceneLoadCompleted);
    EventManager::Subscribe<Events::BeforeSnapshot>(this, _onBeforeSnapshot);
    EventManager::Subscribe<Events::SceneLoadCompleted>(this, _onSceneLoadCompleted);
    _subscribed = true;
}

void CollidersVisualizer::Unsubscribe() {
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::BeforeSnapshot>(_onBeforeSnapshot);
    EventManager::Unsubscribe<Events::SceneLoadCompleted>(_onSceneLoadCompleted);
    _subscribed = false;
}

void CollidersVisualizer::SetupColliderViews() {
    GetOrCreateColliderViews(GetColliders());
    SetColliderViewsActive(_isCollidersActive);
}

void CollidersVisualizer::GetOrCreateColliderViews(const std::vector<Collider2D>& colliders) {
    _colliderViews.clear();
    for (const Collider2D& collider : colliders) {
        engine::GameObject* object = collider.Object.Get();
        if (!object) continue;
        ColliderView* view = nullptr;
        // The true argument lets the search find views hidden by an earlier switch-off, which
        // would otherwise be created again.
        for (ColliderView* candidate : object->GetComponentsInChildren<ColliderView>(true)) {
            // An outline is itself a ColliderView by inheritance, and must not be taken for the
            // fill view.
            if (dynamic_cast<ColliderOutlineView*>(candidate)) continue;
            const engine::GameObject* shown = candidate->InternalColliderPublicReadOnly().Get();
            // The search reaches deeper descendants, so a view directly under another collider's
            // object is refused. A view that has not been given a collider yet is accepted.
            if (candidate->Object()->Parent() == object && (!shown || shown == object)) {
                view = candidate;
                break;
            }
        }
        if (!view) {
            engine::GameObject& child = engine::Engine::Current().GetWorld().CreateObject(ViewName, object->GetScene());
            child.SetParent(object);
            view = &child.AddComponent<ColliderView>();
        }
        view->Init(collider);
        _colliderViews.push_back(view->HandleAs<ColliderView>());
    }
}

void CollidersVisualizer::SetColliderViewsActive(bool active) {
    // A view destroyed along with its scene leaves an empty handle, which is skipped.
    for (const auto& handle : _colliderViews)
        if (ColliderView* view = handle.Get()) view->Object()->SetActive(active);
}

// Hides the views but leaves the switch on and the subscriptions in place, so the next completed
// scene load shows them again.
void CollidersVisualizer::OnBeforeKitchenSnapshot(const Events::BeforeSnapshot&) { SetColliderViewsActive(false); }

void CollidersVisualizer::OnSceneLoadCompleted(const Events::SceneLoadCompleted&) {
    _colliderViews.clear();
    SetupColliderViews();
}

}  // namespace Dozered::DebugOptions
