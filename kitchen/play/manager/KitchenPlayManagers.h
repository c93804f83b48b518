#pragma once

#include <functional>
#include <vector>

#include "core/manager/BaseManager.h"
#include "kitchen/play/models/FoodModel.h"

namespace Dozered::Manager {

// The visitors on the kitchen's seats.
class VisitorsManager : public Core::Manager::BaseManager<VisitorsManager> {
public:
    // Seats whose visitor waits with a running patience timer.
    int AvailableCustomersCount() const { return _availableCustomers; }
    void SetAvailableCustomersCount(int count) { _availableCustomers = count; }

    // Whether the open orders can still take a dish of these foods; the
    // visitors holder answers once it is set up, no order takes any before.
    using FoodSetQuery = std::function<bool(const std::vector<Kitchen::Models::FoodModel>&)>;
    void SetFoodSetQuery(FoodSetQuery query) { _foodSetQuery = std::move(query); }
    bool CanAddNewFoodSet(const std::vector<Kitchen::Models::FoodModel>& foods) const {
        return _foodSetQuery && _foodSetQuery(foods);
    }

    // How many open order items the cooked dish would satisfy; none while no
    // visitors holder answers.
    using ReadyFoodOrdersQuery = std::function<int(const std::vector<Kitchen::Models::FoodModel>&)>;
    void SetReadyFoodOrdersQuery(ReadyFoodOrdersQuery query) { _readyFoodOrdersQuery = std::move(query); }
    bool HasVisitorsHolder() const { return static_cast<bool>(_readyFoodOrdersQuery); }
    int GetReadyFoodOrdersCount(const std::vector<Kitchen::Models::FoodModel>& ready) const {
        return _readyFoodOrdersQuery ? _readyFoodOrdersQuery(ready) : 0;
    }

private:
    int _availableCustomers = 0;
    FoodSetQuery _foodSetQuery;
    ReadyFoodOrdersQuery _readyFoodOrdersQuery;
};

// The kitchen's trash can.
class KitchenTrashManager : public Core::Manager::BaseManager<KitchenTrashManager> {
public:
    // How the trash animation of a place runs.
    struct TrashEffectParams {
        float ActualRemovalDelay = 0.5f;  // game seconds from the start to the food's removal
        float OnSpotTimeMultiplier = 2;   // the animation's speed
    };
    TrashEffectParams EffectParams;

    // Food places holding food that may go to the trash and that no open order needs.
    bool HasBadPlaces() const { return _badPlaces > 0; }
    void SetBadPlacesCount(int count) { _badPlaces = count; }
    // Counts a trash-booster use and empties every such place.
    void RemoveBadFood() {
        ++_trashBoosterUses;
        _badPlaces = 0;
    }
    int TrashBoosterUses() const { return _trashBoosterUses; }

private:
    int _badPlaces = 0;
    int _trashBoosterUses = 0;
};

}  // namespace Dozered::Manager
