#pragma once

#include <cstdint>
#include <string>

#include "core/events/EventTypes.h"
#include "foundation/util/TimeDelta.h"

// Payloads of currencies, energy and rewards.
namespace Dozered::Events {

struct CurrencyChanged {
    Common::Enum::CurrencyType Type{};
    int32_t Value = 0;
    int32_t ChangeAmount = 0;
    std::string Reason;
};

// Periodic tick of endless energy: the time left.
struct EndlessEnergyTick {
    QF::Utils::TimeDelta TimeDelta;
};

struct EndlessEnergyChanged {
    bool Enabled() const { return !RemainingTime.IsZero(); }

    QF::Utils::TimeDelta RemainingTime;
    QF::Utils::TimeDelta ChangeAmount;
};

struct EnergyChanged {
    int32_t Energy = 0;
    int32_t ChangeAmount = 0;
    bool IsEnergyMax = false;
    bool IsPurchased = false;
    int32_t PriceHard = 0;
    std::string Reason;
};

struct EnergyDepleted {
    int32_t CurrentAmount = 0;
};

// Periodic tick of the next-life timer.
struct EnergyTick {
    QF::Utils::TimeDelta TimeDelta;
};

// Declared only; nothing fires it.
struct RewardItemsAnimationComplete {};

struct ShowRewardsAnimationStarted {};

}  // namespace Dozered::Events
