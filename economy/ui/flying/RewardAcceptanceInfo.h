#pragma once

#include "config/codecs/CurrencyType.h"
#include "config/codecs/RewardItemType.h"

namespace Dozered::Economy::UI::Flying {

// One reward kind a HUD target takes: the currency matters for Currency only.
struct RewardAcceptanceInfo {
    Core::Config::RewardItemType RewardType = Core::Config::RewardItemType::Unknown;
    Common::Enum::CurrencyType CurrencyType = Common::Enum::CurrencyType::Unknown;

    bool IsCurrency() const { return RewardType == Core::Config::RewardItemType::Currency; }
};

}  // namespace Dozered::Economy::UI::Flying
