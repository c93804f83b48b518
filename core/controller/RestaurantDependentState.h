#pragma once

#include <map>
#include <string>

#include "core/controller/BaseState.h"
#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Controller::State {

// A record that keeps one sub-record per restaurant.
template <class T>
class RestaurantDependentState : public BaseState {
public:
    bool ShouldSerialize() const override { return true; }

    // The restaurant's record, made on first use; none for an empty name.
    T* GetOrCreateState(const std::string& restaurantName) {
        if (restaurantName.empty()) {
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::State, "Trying to add empty restaurant to State!");
            return nullptr;
        }
        return &RestaurantStatesByName.try_emplace(restaurantName).first->second;
    }

    bool HasState(const std::string& restaurantName) const { return RestaurantStatesByName.contains(restaurantName); }

    void TryRemoveState(const std::string& restaurantName) {
        if (restaurantName.empty()) {
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::State, "Trying to remove empty restaurant from State!");
            return;
        }
        RestaurantStatesByName.erase(restaurantName);
    }

    // Saved as "RestaurantStatesByName". Entries keep their address while they stay.
    std::map<std::string, T> RestaurantStatesByName;
};

}  // namespace Dozered::Core::Controller::State
