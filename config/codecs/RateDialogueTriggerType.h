/*
 * Names the occasions that may open the rate-the-game dialog.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Core::Config {

// What may open the rate-the-game dialog.
enum class RateDialogueTriggerType : int32_t { MetaPopup = 0, BoughtAllUpgrades = 1, SettingsWindow = 2 };

// Lives in the enum's own namespace, so an unqualified call with a RateDialogueTriggerType finds
// it by argument-dependent lookup. Move the two together.
constexpr auto DescribeEnum(RateDialogueTriggerType) {
    return QF::Utils::Enums::EnumDescription<RateDialogueTriggerType, 3>{
        "RateDialogueTriggerType",
        {{{RateDialogueTriggerType::MetaPopup, "MetaPopup"},
          {RateDialogueTriggerType::BoughtAllUpgrades, "BoughtAllUpgrades"},
          {RateDialogueTriggerType::SettingsWindow, "SettingsWindow"}}}};
}

}  // namespace Dozered::Core::Config
