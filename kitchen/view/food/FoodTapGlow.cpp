#include "kitchen/view/food/FoodTapGlow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/view/food/FoodViewsBase.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::View {

namespace {

// The ring of a place without a picture of its own.
constexpr engine::Vector2 DefaultSize{0.62f, 0.45f};
// The ring swells from a little under its size to a little over it.
constexpr float SwellFrom = 0.9f, SwellTo = 1.05f;

}  // namespace

QF::Events::Action<FoodPlace*> FoodTapGlow::TappedCallback() { return QF::Events::Bind(this, &FoodTapGlow::OnTapped); }

FoodTapGlow& FoodTapGlow::Attach(FoodPlace& place) {
    engine::GameObject& owner = *place.Object();
    auto& object = engine::Engine::Current().GetWorld().CreateObject(ObjectName, owner.GetScene());
    object.SetParent(&owner);
    object.GetTransform().SetLocalPosition({0, 0, 0});
    auto& ring = object.AddComponent<engine::render::SpriteRenderer>();
    engine::Vector2 size = DefaultSize;
    if (const auto* slot = owner.GetComponent<engine::render::SpriteRenderer>(); slot && slot->Size().x > 0 && slot->Size().y > 0)
        size = slot->Size();
    ring.SetSize({size.x + Margin, size.y + Margin});
    ring.SetSortingLayerName(KitchenFrontLayer);
    ring.SetSortingOrder(Order);
    ring.SetEnabled(false);
    auto& glow = object.AddComponent<FoodTapGlow>();
    glow.Place = place.HandleAs<FoodPlace>();
    glow.Ring = ring.HandleAs<engine::render::SpriteRenderer>();
    place.OnFoodTapped.Subscribe(&glow, glow.TappedCallback());
    glow._subscribed = true;
    return glow;
}

void FoodTapGlow::AttachToTappedPlaces(engine::GameObject& root) {
    for (auto* place : root.GetComponentsInChildren<FoodPlace>(true)) {
        // A place tapped only as part of its machine answers the machine's tap, and one
        // whose food is not drawn (a conveyor's belt shows it) has nothing to light.
        if (!place->TapListener || !place->ShowView || !place->Object()) continue;
        if (place->Object()->FindChild(ObjectName)) continue;
        Attach(*place);
    }
}

float FoodTapGlow::Shown() const {
    const auto* ring = Ring.Get();
    return ring && ring->IsActiveAndEnabled() ? ring->GetColor().a : 0.0f;
}

void FoodTapGlow::Light() {
    auto* ring = Ring.Get();
    if (!ring) return;
    // The picture may come with the kitchen's bundles after the ring was made.
    if (!ring->GetSprite()) ring->SetSprite(KitchenArt::Find(Picture));
    if (!ring->GetSprite()) return;
    engine::Transform& transform = ring->Object()->GetTransform();
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, false);
    ring->SetColor(engine::Color::White());
    transform.SetLocalScale({SwellFrom, SwellFrom, 1});
    ring->SetEnabled(true);
    const auto self = HandleAs<FoodTapGlow>();
    _sequence = Utils::TweenHelper::CreateSequence(this);
    _sequence->Append(engine::tween::DOScale(transform, engine::Vector3{SwellTo, SwellTo, 1}, SwellSeconds));
    _sequence->Append(engine::tween::DOColor(*ring, engine::Color{1, 1, 1, 0}, FadeSeconds));
    _sequence->AppendCallback([self] {
        if (auto* glow = self.Get()) glow->Dark();
    });
}

void FoodTapGlow::Dark() {
    if (auto* ring = Ring.Get()) {
        ring->SetEnabled(false);
        ring->SetColor(engine::Color::White());
    }
}

void FoodTapGlow::OnDestroy() {
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, false);
    if (auto* place = Place.Get(); place && _subscribed) place->OnFoodTapped.Unsubscribe(TappedCallback());
    _subscribed = false;
}

}  // namespace Dozered::Kitchen::View
