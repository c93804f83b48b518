#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/starter/BaseGameComponent.h"

namespace Dozered::Kitchen::Info {
class CombinationInfo;
class DishBuildingInfo;
}  // namespace Dozered::Kitchen::Info
namespace Dozered::Kitchen::Pools {
class IFoodPool;
class FoodPoolsHolder;
class TimerPoolsHolder;
class FlyingOrdersPool;
}  // namespace Dozered::Kitchen::Pools

namespace Dozered::Kitchen::Place {
class IOrderController;
}
namespace Dozered::Kitchen::Visitor::Order {
class FlyingItemsManager;
}

namespace Dozered::Kitchen {

class KitchenPoolsHolder;

// What the kitchen's components take from the kitchen scene's starter: the
// rule books and the pools, filled once from the kitchen's cached templates.
class KitchenStarterBase {
public:
    using UpgradeLevelQuery = std::function<int(const std::string& upgradeName)>;

    KitchenStarterBase();
    virtual ~KitchenStarterBase();

    virtual std::string RestaurantName() const = 0;

    Info::CombinationInfo* CombinationInfo() const { return _combinationInfo.get(); }
    Info::DishBuildingInfo* DishBuildingInfo() const { return _dishBuildingInfo.get(); }
    // The pools, through the scene's pools holder; none while there is no holder.
    Pools::IFoodPool* FoodPool() const;
    Pools::TimerPoolsHolder* TimerPoolsHolder() const;
    Pools::FlyingOrdersPool* FlyingOrdersPool() const;

    // The scene's first pools holder is taken unless one is set.
    void SetPoolsHolder(KitchenPoolsHolder* holder);
    KitchenPoolsHolder* PoolsHolder() const;

    // Where the food places serve: the kitchen's visitors holder once there is one.
    Place::IOrderController* OrderController() const { return _orderController; }
    void SetOrderController(Place::IOrderController* controller) { _orderController = controller; }

    // The scene's coin and tips flights; none until the scene sets it.
    Visitor::Order::FlyingItemsManager* FlyingItemsManager() const { return _flyingItemsManager; }
    void SetFlyingItemsManager(Visitor::Order::FlyingItemsManager* manager) { _flyingItemsManager = manager; }

protected:
    // Food pools with the upgrade-level lookup, timer-view pools sized by the
    // transitions' timer kinds, and the two rule books.
    void LoadKitchenPools(UpgradeLevelQuery upgradeLevel);

private:
    std::unique_ptr<Info::CombinationInfo> _combinationInfo;
    std::unique_ptr<Info::DishBuildingInfo> _dishBuildingInfo;
    struct HolderRef;
    std::unique_ptr<HolderRef> _holder;
    Place::IOrderController* _orderController = nullptr;
    Visitor::Order::FlyingItemsManager* _flyingItemsManager = nullptr;
};

// A kitchen scene component, set up by the kitchen starter in run order.
class BaseKitchenComponent : public Core::Starter::BaseGameComponent<KitchenStarterBase> {
public:
    // False during every Init and PostInit of the scene, true after them.
    bool InitFinished() const { return _initFinished; }
    void SetInitFinished(bool value) { _initFinished = value; }

    void PostInit(KitchenStarterBase&) override {}

private:
    bool _initFinished = false;
};

// What the components of the kitchen's common scene take from that scene's
// starter (the composition defines it, over this): none of them reaches into
// it yet; it is their registry's key and what Init and PostInit are handed.
class CommonKitchenStarterBase {
public:
    virtual ~CommonKitchenStarterBase() = default;
};

// A component of the kitchen's common scene (its in-level booster controls and pause button).
class BaseCommonKitchenComponent : public Core::Starter::BaseGameComponent<CommonKitchenStarterBase> {};

}  // namespace Dozered::Kitchen
