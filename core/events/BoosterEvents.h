#pragma once

#include <string>

#include "core/events/EventTypes.h"
#include "foundation/util/TimeDelta.h"

// Payloads of the boosters.
namespace Dozered::Events {

struct AllBoosterSelectionChanged {
    bool IsSelected = false;
};

struct BoosterActivated {
    BoosterActivated(Common::Enum::BoosterType boosterType, bool isPurchasedBooster)
        : IsPurchasedBooster(isPurchasedBooster), BoosterType(boosterType) {}

    bool IsPurchasedBooster = false;
    Common::Enum::BoosterType BoosterType{};
};

// Declared only; nothing fires it.
struct BoosterAdditionalTime {};
// Declared only; nothing fires it.
struct BoosterAdditionalVisitors {};

struct BoosterAmountChanged {
    Common::Enum::BoosterType BoosterType{};
    int32_t BoosterAmount = 0;
    int32_t ChangeAmount = 0;
    std::string Reason;
};

struct BoosterDeactivated {
    Common::Enum::BoosterType BoosterType{};
};

struct BoosterDoubleIncome {};

struct BoosterEndlessChanged {
    Common::Enum::BoosterType BoosterType{};
    bool Active = false;
};

struct BoosterInstantDozered {};

// Periodic tick of a running endless booster: the time left.
struct EndlessBoosterTick {
    Common::Enum::BoosterType BoosterType{};
    QF::Utils::TimeDelta TimeDelta;
};

// Declared for kitchen subscribers; nothing fires it.
struct BoosterSecondChance {
    Common::LevelLimitType Type{};
};

struct BoosterSelected {
    Common::Enum::BoosterType BoosterType{};
    bool IsSelected = false;
};

}  // namespace Dozered::Events
