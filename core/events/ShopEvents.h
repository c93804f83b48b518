#pragma once

#include <cstdint>
#include <string>

#include "core/events/EventTypes.h"

// Payloads of the shop and purchases.
namespace Dozered::Events {

struct OnNeededSoft {
    bool IsNeededSoft = false;
};

struct PurchaseStateUpdated {
    // The fail reason of a deferred store purchase.
    static constexpr int32_t PurchaseDeferred = 7;

    bool IsDelayed() const { return static_cast<int32_t>(FailReason) == PurchaseDeferred; }

    const Core::Config::PurchaseInfo* Product = nullptr;
    bool IsSuccess = false;
    Core::Controller::PurchaseFailReason FailReason{};
};

struct PurchaseStarted {
    std::string PurchaseName;
    std::string ProductId;
};

struct UpdateShopView {};

// Around the first-purchase double-reward period.
struct DoublePurchaseStarted {};
struct DoublePurchaseEnded {};

}  // namespace Dozered::Events
