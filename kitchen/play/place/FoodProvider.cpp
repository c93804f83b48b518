/*
 * Keeps a queue of food models and hands out the front one in two steps: GetFood shows it and
 * announces the attempt, RemoveProvidedFood takes it away once the caller has used it. Setup must
 * finish before taps are passed on or the shake plays. The upgrade name decides both whether the
 * source is visible and which level its view shows.
 */
#include "kitchen/play/place/FoodProvider.h"

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/place/AnimationKitchenUtils.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Kitchen {

const Models::FoodModel FoodProvider::EmptyFood{""};

namespace {
std::shared_ptr<Manager::UpgradeManager> Upgrades() {
    return Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
}
}  // namespace

void FoodProvider::Setup(const std::string& foodName, const std::string& upgradeName) {
    FoodName = foodName;
    // Filled before the upgrade lookup, so the queue has food even when the return below ends the
    // setup early.
    TryRefillFood();
    std::string upgrade = upgradeName;
    if (upgrade.empty()) {
        if (!Upgrades()) return;
        upgrade = PlaceUpgrades::GetFoodUpgrade(foodName);
    }
    UpgradeName = upgrade;
    // The flag keeps a repeated Setup from subscribing twice, which would raise OnTap twice for
    // one tap.
    if (auto* listener = TapListener.Get(); listener && !_subscribedToTap) {
        listener->OnTap.Subscribe(this, QF::Events::Bind(this, &FoodProvider::OnTapped));
        _subscribedToTap = true;
    }
    ToggleView(UpgradeName);
    _isSetup = true;
}

int FoodProvider::UpgradeLevel() const {
    auto upgrades = Upgrades();
    if (UpgradeName.empty() || !upgrades) return 0;
    return upgrades->GetCurrentUpgradeLevel(UpgradeName);
}

void FoodProvider::ToggleView(const std::string& upgradeName) {
    auto upgrades = Upgrades();
    const bool visible = upgradeName.empty() || (upgrades && upgrades->IsUpgradeOpened(upgradeName));
    if (Object()) Object()->SetActive(visible);
    if (auto* view = ViewRoot.Get()) view->Setup(visible, this);
}

void FoodProvider::OnTapped(const engine::input::PointerEventData&) {
    if (Object() && Object()->ActiveInHierarchy() && Enabled() && _isSetup) OnTap.Fire(this);
}

// The result refers into the queue, so copy it before RemoveProvidedFood or ReceiveFood changes
// the vector.
const Models::FoodModel& FoodProvider::GetFood() {
    if (FoodModels.empty()) return EmptyFood;
    OnFoodProvideAttempted.Fire(this);
    return FoodModels.front();
}

void FoodProvider::RemoveProvidedFood() {
    if (FoodModels.empty()) return;  // callers remove only what GetFood gave
    FoodModels.erase(FoodModels.begin());
    // Raised before the refill: with one food queued, listeners see an empty queue, and afterwards
    // it holds one again.
    OnFoodProvided.Fire(this);
    TryRefillFood();
}

void FoodProvider::TryRefillFood() {
    if (AutoFill && FoodModels.empty()) FoodModels.emplace_back(FoodName);
}

// Received foods join behind those waiting: one auto-filled food plus two received makes three,
// and the refill waits until all three are gone.
void FoodProvider::ReceiveFood(const std::vector<Models::FoodModel>& foods) {
    FoodModels.insert(FoodModels.end(), foods.begin(), foods.end());
    OnFoodReceived.Fire(this);
    ShakeAnimStart();
}

void FoodProvider::ShakeAnimStart() {
    if (ShowShakeAnimation && _isSetup) Utils::AnimationKitchenUtils::PlayShakeAnim(this, _shakeSequence, GetTransform());
}

void FoodProvider::OnDestroy() {
    if (auto* listener = TapListener.Get(); listener && _subscribedToTap)
        listener->OnTap.Unsubscribe(QF::Events::Bind(this, &FoodProvider::OnTapped));
    _subscribedToTap = false;
}

}  // namespace Dozered::Kitchen
