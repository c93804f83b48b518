#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/controller/BaseState.h"

namespace Dozered::Account {

// What the account code asks of the purchases, which stand above it. The
// composition fills these in; an empty hook answers neutrally (no money, no
// purchase).
struct AccountGameServices {
    std::function<float()> totalMoneySpent;
    std::function<bool()> isPayer;

    // The money spent of a purchases record of a cloud copy; none when the
    // record is of another type.
    std::function<std::optional<float>(const Core::Controller::State::BaseState&)> recordMoneySpent;

    std::function<void(const std::string& productId, const std::string& productName, float price)> addFakePurchase;

    static AccountGameServices& Current();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("totalMoneySpent", totalMoneySpent);
        visit("isPayer", isPayer);
        visit("recordMoneySpent", recordMoneySpent);
        visit("addFakePurchase", addFakePurchase);
    }
};

}  // namespace Dozered::Account
