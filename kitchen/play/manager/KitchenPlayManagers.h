#pragma once

#include "core/manager/BaseManager.h"

namespace Dozered::Manager {

// The visitors on the kitchen's seats.
class VisitorsManager : public Core::Manager::BaseManager<VisitorsManager> {
public:
    // Seats whose visitor waits with a running patience timer.
    int AvailableCustomersCount() const { return _availableCustomers; }
    void SetAvailableCustomersCount(int count) { _availableCustomers = count; }

private:
    int _availableCustomers = 0;
};

// The kitchen's trash can.
class KitchenTrashManager : public Core::Manager::BaseManager<KitchenTrashManager> {
public:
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
