/*
 * Gives a restaurant's progress state fixed numbers and a constexpr table of its texts, with no
 * factory or dedicated codec, so any conversion to and from text has to start from that table.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Core::Controller {

// The state of a restaurant in the player's progress.
enum class EpisodeStatus : int32_t { Unknown = 0, Locked = 1, Available = 2, Completed = 3, Active = 4 };

// An unqualified call finds this overload through the enum's namespace, so it must stay beside
// EpisodeStatus. Active has the highest number, 4, above Completed at 3, so don't read the numbers
// as steps of progress.
constexpr auto DescribeEnum(EpisodeStatus) {
    return QF::Utils::Enums::EnumDescription<EpisodeStatus, 5>{"EpisodeStatus",
                                                               {{{EpisodeStatus::Unknown, "Unknown"},
                                                                 {EpisodeStatus::Locked, "Locked"},
                                                                 {EpisodeStatus::Available, "Available"},
                                                                 {EpisodeStatus::Completed, "Completed"},
                                                                 {EpisodeStatus::Active, "Active"}}}};
}

}  // namespace Dozered::Core::Controller
