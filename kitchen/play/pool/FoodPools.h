#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/events/LevelEvents.h"
#include "engine/ui/Image.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/models/FoodModel.h"
#include "util/pool/Pool.h"

namespace Dozered::Core::Config {
class AliasFoodIngredient;
class AliasInfo;
}  // namespace Dozered::Core::Config

namespace Dozered::Kitchen::Place {
class FlyingToOrderPlace;
}

namespace engine::anim {
class ParticleSystem;
}

namespace Dozered::Kitchen::Pools {

using Food::FoodController;
using Models::FoodModel;

class PoolFoodController : public Utils::Pools::Pool<FoodController> {};

// The kitchen's food objects, one pool per food name.
class IFoodPool {
public:
    virtual ~IFoodPool() = default;
    virtual const std::unordered_map<std::string, FoodModel>& NameToModel() const = 0;
    virtual FoodController* GetFood(const std::string& foodName, engine::GameObject* receiverTransform) = 0;
    virtual FoodController* GetFood(const FoodModel& food, engine::GameObject* receiverTransform) = 0;
    virtual std::vector<FoodController*> GetFoods(const std::vector<FoodController*>& foods, engine::GameObject* receiverTransform) = 0;
    virtual std::vector<FoodController*> GetFoods(const std::vector<FoodModel>& foods, engine::GameObject* receiverTransform) = 0;
    virtual std::vector<FoodController*> GetFoods(const std::vector<std::string>& foods, engine::GameObject* receiverTransform) = 0;
    virtual FoodModel GetFoodModel(const std::string& name) const = 0;
    virtual std::vector<FoodModel> FoodModels(const std::vector<Core::Config::AliasFoodIngredient>& foods) const = 0;
    virtual std::vector<FoodModel> FoodModels(const Core::Config::AliasInfo* alias) const = 0;
};

class FoodPoolsHolder : public Utils::Pools::PoolsHolderBase<PoolFoodController, FoodController>, public IFoodPool {
public:
    using UpgradeLevelQuery = std::function<int(const std::string& upgradeName)>;

    // One pool per template, named "FoodPool_" + its food; a template without a
    // food, or a second one of a food already pooled, is logged and skipped.
    void InitByObjects(const std::vector<FoodController*>& foodControllers, UpgradeLevelQuery getUpgradeLevel);

    const std::unordered_map<std::string, FoodModel>& NameToModel() const override { return _nameToModel; }
    // nullptr for a food without a pool.
    FoodController* GetFood(const std::string& foodName, engine::GameObject* receiverTransform) override;
    FoodController* GetFood(const FoodModel& food, engine::GameObject* receiverTransform) override;
    FoodController* GetFood(const FoodController& food, engine::GameObject* receiverTransform);
    std::vector<FoodController*> GetFoods(const std::vector<FoodController*>& foods, engine::GameObject* receiverTransform) override;
    std::vector<FoodController*> GetFoods(const std::vector<FoodModel>& foods, engine::GameObject* receiverTransform) override;
    std::vector<FoodController*> GetFoods(const std::vector<std::string>& foods, engine::GameObject* receiverTransform) override;
    // An empty model for a name without one.
    FoodModel GetFoodModel(const std::string& name) const override;
    std::vector<FoodModel> FoodModels(const std::vector<Core::Config::AliasFoodIngredient>& foods) const override;
    std::vector<FoodModel> FoodModels(const Core::Config::AliasInfo* alias) const override;

    PoolFoodController* PoolOf(const std::string& foodName) const;

private:
    std::unordered_map<std::string, PoolFoodController*> _internalDict;
    std::unordered_map<std::string, FoodModel> _nameToModel;
    UpgradeLevelQuery _getUpgradeLevel;
};

// A dozered-timer view; its pictures come with the kitchen's views.
class DozeredTimerView : public Utils::Pools::PoolItemBase<DozeredTimerView> {
public:
    Models::TimerType Type = Models::TimerType::Regular;
    // The filling bar; the view's first image when none is set.
    engine::Handle<engine::ui::Image> ProgressBar;
    std::string ToString() const { return Object() ? Object()->Name() : std::string(); }

    void UpdateProgressBar(float progress);
    float Progress() const;

protected:
    // Fades out when the level finishes.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ui::Image* Bar();
    QF::Events::Action<Events::LevelFinished> _onLevelFinished;
};

class PoolTimerView : public Utils::Pools::Pool<DozeredTimerView> {};

class TimerPoolsHolder : public Utils::Pools::PoolsHolderBase<PoolTimerView, DozeredTimerView> {
public:
    // One pool per template's timer kind, named "TimerPool_{template}", with
    // three views ahead per counted transition; a second template of a kind is
    // logged and skipped.
    void InitByObjects(const std::map<Models::TimerType, int>& timerCounts, const std::vector<DozeredTimerView*>& list);
    DozeredTimerView* GetTimer(Models::TimerType type, engine::GameObject* withdrawPlace);
    engine::GameObject* ParentForControllers() const { return _parentForControllers.Get(); }
    PoolTimerView* PoolOf(Models::TimerType type) const;

private:
    std::map<Models::TimerType, PoolTimerView*> _timersDict;
    engine::Handle<engine::GameObject> _parentForControllers;
};

class FlyingPlacePoolItem : public Utils::Pools::PoolItemBase<FlyingPlacePoolItem> {
public:
    // The carrier on its object or among its children.
    Place::FlyingToOrderPlace* FlyingPlace() const;
    engine::anim::ParticleSystem* Particles() const;
};

class FlyingOrdersPool : public Utils::Pools::Pool<FlyingPlacePoolItem> {
public:
    // The template is the first flying item on the pool's object or among its children.
    void Init(KitchenStarterBase& starter);
    // Its particles play only while the KingsFeast booster is active.
    FlyingPlacePoolItem* GetItem(engine::GameObject* parent);

protected:
    void InitPoolItem(FlyingPlacePoolItem& item) override;

private:
    KitchenStarterBase* _ks = nullptr;
};

// The base of whatever takes food objects from the kitchen's food pools.
class FoodPoolGetterBase : public BaseKitchenComponent {
public:
    void Init(KitchenStarterBase& starter) override;
    FoodController* GetFood(const FoodModel& food, engine::GameObject* targetTransform);
    std::vector<FoodController*> GetFoods(const std::vector<FoodModel>& foods, engine::GameObject* targetTransform);
    std::vector<FoodController*> GetFoods(const std::vector<std::string>& foods, engine::GameObject* targetTransform);
    std::vector<FoodController*> GetFoods(const std::vector<FoodController*>& foods, engine::GameObject* targetTransform);
    static void ReturnToPool(const std::vector<FoodController*>* foods);

protected:
    IFoodPool* _foodPool = nullptr;
};

}  // namespace Dozered::Kitchen::Pools
