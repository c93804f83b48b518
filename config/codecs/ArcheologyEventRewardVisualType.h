/*
 * Pairs the archeology chest looks with their texts, registered for reading and writing through
 * the Tail list of EnumParsers.cpp.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace QF::Archeology::Core::Configs {

// The chest looks of archeology rewards.
enum class ArcheologyEventRewardVisualType : int32_t { Bronze = 0, Silver = 1, Gold = 2 };

// Found by argument-dependent lookup, so it has to stay in the enum's own namespace.
constexpr auto DescribeEnum(ArcheologyEventRewardVisualType) {
    return QF::Utils::Enums::EnumDescription<ArcheologyEventRewardVisualType, 3>{
        "ArcheologyEventRewardVisualType",
        {{{ArcheologyEventRewardVisualType::Bronze, "Bronze"},
          {ArcheologyEventRewardVisualType::Silver, "Silver"},
          {ArcheologyEventRewardVisualType::Gold, "Gold"}}}};
}

}  // namespace QF::Archeology::Core::Configs
