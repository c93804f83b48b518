/*
 * Fills the kitchen's rule books and pools from the templates cache and gives access to the pools
 * through one remembered holder. The pool getters go through PoolsHolder, which searches the world
 * when it has none, and they return null when no holder is found. LoadKitchenPools needs the
 * templates to be cached already; without them the books and pools are initialised with empty
 * lists.
 */
#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/common/KitchenPoolsHolder.h"
#include "kitchen/play/info/CombinationInfo.h"
#include "kitchen/play/place/IPlace.h"

namespace Dozered::Kitchen {

struct KitchenStarterBase::HolderRef {
    engine::Handle<KitchenPoolsHolder> holder;
};

KitchenStarterBase::KitchenStarterBase()
    : _combinationInfo(std::make_unique<Info::CombinationInfo>()),
      _dishBuildingInfo(std::make_unique<Info::DishBuildingInfo>()),
      _holder(std::make_unique<HolderRef>()) {}

// Defaulted here, where HolderRef is complete, because unique_ptr must see the whole type to
// delete it.
KitchenStarterBase::~KitchenStarterBase() = default;

void KitchenStarterBase::SetPoolsHolder(KitchenPoolsHolder* holder) {
    _holder->holder = holder ? holder->HandleAs<KitchenPoolsHolder>() : engine::Handle<KitchenPoolsHolder>();
}

KitchenPoolsHolder* KitchenStarterBase::PoolsHolder() const {
    // A failed search is not remembered, so a holder that enters the world later is found by a
    // later call.
    if (!_holder->holder) {
        if (auto* engine = engine::Engine::TryCurrent()) {
            if (auto* found = engine->GetWorld().FindObjectOfType<KitchenPoolsHolder>()) _holder->holder = found->HandleAs<KitchenPoolsHolder>();
        }
    }
    return _holder->holder.Get();
}

Pools::IFoodPool* KitchenStarterBase::FoodPool() const {
    auto* holder = PoolsHolder();
    return holder ? holder->FoodPoolsHolder() : nullptr;
}
Pools::TimerPoolsHolder* KitchenStarterBase::TimerPoolsHolder() const {
    auto* holder = PoolsHolder();
    return holder ? holder->TimerPoolsHolder() : nullptr;
}
Pools::FlyingOrdersPool* KitchenStarterBase::FlyingOrdersPool() const {
    auto* holder = PoolsHolder();
    return holder ? holder->FlyingOrdersPool() : nullptr;
}

namespace {
template <typename T>
std::vector<std::shared_ptr<T>> Cached(const Core::Controller::TemplatesController* templates) {
    if (!templates) return {};
    return templates->GetTemplatesFromCache<T>().value_or(std::vector<std::shared_ptr<T>>{});
}
template <typename T>
std::vector<T*> Raw(const std::vector<std::shared_ptr<T>>& list) {
    // The raw pointers borrow from the list, which must outlive their use; in LoadKitchenPools the
    // temporary list lasts until the InitByObjects call returns.
    std::vector<T*> raw;
    for (const auto& item : list) raw.push_back(item.get());
    return raw;
}
}  // namespace

void KitchenStarterBase::LoadKitchenPools(UpgradeLevelQuery upgradeLevel) {
    auto* state = Core::State::GameState::Instance();
    const Core::Controller::TemplatesController* templates =
        state ? state->Get<Core::Controller::TemplatesController>() : nullptr;
    _combinationInfo->InitByObjects(Cached<Models::StateModel>(templates));
    _dishBuildingInfo->InitByObjects(Cached<Models::DishBuildingModel>(templates));
    // The books come first: they are filled even without a holder, and the timer pools below take
    // their count from the combination info.
    KitchenPoolsHolder* holder = PoolsHolder();
    if (!holder) return;
    if (auto* foods = holder->FoodPoolsHolder()) foods->InitByObjects(Raw(Cached<Food::FoodController>(templates)), std::move(upgradeLevel));
    if (auto* timers = holder->TimerPoolsHolder())
        timers->InitByObjects(_combinationInfo->TimersCount(), Raw(Cached<Pools::DozeredTimerView>(templates)));
}

}  // namespace Dozered::Kitchen
