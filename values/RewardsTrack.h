/*
 * Numbers the reward queues from 0 to 8 and pairs each number with its text name.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Core::Rewards {

// The queues of pending rewards; each is handed out by its own consumer.
enum class RewardsTrack : int32_t {
    General = 0,
    AllPurchases = 1,
    BrainCloudCompensations = 2,
    PrestigeStart = 3,
    ArcheologyEvent = 4,
    // The same name is 2 in BundleTrack and 148 among the log tags, so convert between them by
    // member, not by number.
    CascadeEvent = 5,
    ComboTournament = 6,
    Offerwall = 7,
    WinStreakEvent = 8
};

constexpr auto DescribeEnum(RewardsTrack) {
    // The count must grow with the enum: a member without a row here compiles but has no name to
    // look up.
    return QF::Utils::Enums::EnumDescription<RewardsTrack, 9>{
        "RewardsTrack",
        {{{RewardsTrack::General, "General"},
          {RewardsTrack::AllPurchases, "AllPurchases"},
          {RewardsTrack::BrainCloudCompensations, "BrainCloudCompensations"},
          {RewardsTrack::PrestigeStart, "PrestigeStart"},
          {RewardsTrack::ArcheologyEvent, "ArcheologyEvent"},
          {RewardsTrack::CascadeEvent, "CascadeEvent"},
          {RewardsTrack::ComboTournament, "ComboTournament"},
          {RewardsTrack::Offerwall, "Offerwall"},
          {RewardsTrack::WinStreakEvent, "WinStreakEvent"}}}};
}

}  // namespace Dozered::Core::Rewards
