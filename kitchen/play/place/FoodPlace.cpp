/*
 * Lets a food place react to taps, take further foods and hand its content over to an order. Taps
 * reach OnTapped from the listener that Init subscribed to, and are passed on as events whose
 * listeners may change the content or destroy the place. When an order is completed, a pooled
 * carrier flies the foods away and the place is freed.
 */
#include "kitchen/play/place/FoodPlace.h"

#include "config/codecs/BoosterType.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/place/FlyingToOrderPlace.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen {

using Models::FoodModel;

void FoodPlace::Init(KitchenStarterBase& starter) {
    PlaceBase::Init(starter);
    // The flag is set only once a listener exists, so a later Init can still subscribe and a
    // repeated one does not do it twice.
    if (auto* listener = TapListener.Get(); listener && !_subscribedToTap) {
        listener->OnTap.Subscribe(this, QF::Events::Bind(this, &FoodPlace::OnTapped));
        _subscribedToTap = true;
    }
    _orderController = starter.OrderController();
    _flyingOrdersPool = starter.FlyingOrdersPool();
    if (auto* vfx = KingsFeatVfx.Get()) vfx->SetActive(false);
}

void FoodPlace::OnDestroy() {
    if (auto* listener = TapListener.Get(); listener && _subscribedToTap)
        listener->OnTap.Unsubscribe(QF::Events::Bind(this, &FoodPlace::OnTapped));
    _subscribedToTap = false;
    PlaceBase::OnDestroy();
}

bool FoodPlace::Tappable() const { return Object() && Object()->ActiveInHierarchy() && Enabled(); }

void FoodPlace::OnTapped(const engine::input::PointerEventData&) {
    if (!Tappable()) return;
    const bool heldFood = !IsEmpty();
    // Listeners may destroy this place, so the handle is checked after each event before any
    // member is touched.
    const auto self = HandleAs<FoodPlace>();
    if (heldFood) OnFoodTapped.Fire(this);
    if (!self) return;
    // Read after OnFoodTapped, so only changes made during OnTap count as an answer to the tap.
    const uint64_t before = ContentChanges();
    OnTap.Fire(this);
    // Nothing took the food nor joined it (no order wants it, nowhere to put it,
    // still cooking): the food shakes, so the player sees the tap arrived.
    if (self && heldFood && ContentChanges() == before) ShakeAnimStart();
}

void FoodPlace::TryThrowAway() {
    if (Tappable()) OnTryToThrowAway.Fire(this);
}

bool FoodPlace::TryServe(const std::string&) {
    if (IsEmpty() || !_orderController) return false;
    return _orderController->TryCompleteOrderItem(Info(), this);
}

bool FoodPlace::TryCombine(const FoodModel& food) {
    // Combining needs food already here; an empty place refuses even a food that would fit.
    if (IsEmpty() || !CanCombine(food)) return false;
    ReceiveFood(food, false);
    if (CombineSound && CombineSound->IsValid()) Utils::Sound::SoundHelper::PlaySound(*CombineSound);
    return true;
}

bool FoodPlace::TryCombine(const std::vector<FoodModel>& foods) {
    if (IsEmpty() || !CanCombine(foods)) return false;
    ReceiveFoods(foods, false);
    if (CombineSound && CombineSound->IsValid()) Utils::Sound::SoundHelper::PlaySound(*CombineSound);
    return true;
}

void FoodPlace::OnOrderComplete(engine::Transform* orderTransform) {
    if (_flyingOrdersPool && orderTransform && Object()) {
        if (auto* item = _flyingOrdersPool->GetItem(Object())) {
            if (auto* carrier = item->FlyingPlace()) {
                const engine::Vector3 scale = GetTransform().LocalScale();
                // The share turns the sum of the axes into roughly their average: (1, 1, 1) gives
                // 3 * 0.33 = 0.99.
                const float initialScale = (scale.x + scale.y + scale.z) * Place::FlyingToOrderPlace::StartScaleShare;
                carrier->FlyToOrderPlace(FoodModels(), *orderTransform, initialScale, nullptr);
            }
        }
    }
    // Comes last because the carrier is filled from FoodModels() first; the place is freed even
    // when no carrier was available.
    FreePlace(true);
}

bool FoodPlace::IsKingFeatActive() { return Place::IsBoosterActive(Common::Enum::BoosterType::KingsFeast); }

void FoodPlace::OnFoodAdd(const std::vector<FoodModel>& foods) {
    PlaceBase::OnFoodAdd(foods);
    OnFoodPlaced.Fire(this);
    if (foods.empty()) return;
    // Only the first food decides, by its text: one that contains "Plate" does not light the
    // effect.
    if (auto* vfx = KingsFeatVfx.Get(); vfx && IsKingFeatActive() && foods.front().ToString().find("Plate") == std::string::npos)
        vfx->SetActive(true);
}

void FoodPlace::OnFreePlace(const std::vector<FoodModel>& foodModels) {
    PlaceBase::OnFreePlace(foodModels);
    OnPlaceFreed.Fire(this);
    if (auto* vfx = KingsFeatVfx.Get(); vfx && IsKingFeatActive()) vfx->SetActive(false);
}

}  // namespace Dozered::Kitchen
