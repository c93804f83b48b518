#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/events/EventTypes.h"
#include "engine/async/Promise.h"

namespace Dozered::Manager {

// What the level rules ask of the kitchen's visitors: the visitors manager
// implements it, and the rules find it among the scene's managers.
class ILevelVisitors {
public:
    virtual ~ILevelVisitors() = default;

    virtual bool SpawnActive() const = 0;
    virtual void StopSpawnVisitor() = 0;
    virtual void ResumeSpawnVisitor() = 0;
    // Stops spawning, closes every order and lets the visitors go; resolves
    // once every visitor has gone.
    virtual engine::Promise<> FinishVisitors() = 0;
    // The visitors needed to carry that many dishes.
    virtual int32_t GetNeededVisitorsAmountForBooster(int32_t dishes) const = 0;
    // Brings visitors ordering that many dishes in all; false when they can't come.
    virtual bool TryGenerateRandomVisitors(int32_t dishes) = 0;
    // Starts the first spawn timer.
    virtual void StartLevel() = 0;
};

// What the level rules read of the kitchen's food and orders, which the kitchen
// hands over when it is set up. Without it no order is special, a food has no
// name and served food pays nothing.
struct LevelKitchenQueries {
    std::function<bool(const Kitchen::Visitor::VisitorOrderController*)> IsSpecialOrder;
    std::function<std::string(const Kitchen::Food::FoodModel*)> FoodName;
    // The price of a food at its current upgrade level (0 when it has none);
    // missing while the kitchen has no upgrades to ask.
    std::function<int32_t(const std::string& food)> CurrentFoodPrice;

    static LevelKitchenQueries& Current();
    bool IsSpecial(const Kitchen::Visitor::VisitorOrderController* order) const {
        return order && IsSpecialOrder && IsSpecialOrder(order);
    }
};

}  // namespace Dozered::Manager
