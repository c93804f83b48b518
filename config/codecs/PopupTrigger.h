/*
 * Numbers and names the events that open automatic popups, with DescribeEnum as the table between
 * the two.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Manager::Common {

// What opens the meta screen's automatic popups.
enum class PopupTrigger : int32_t {
    Unknown = 0,
    Meta = 1,
    // These are plain consecutive numbers, not bits: 3 is LevelWon, not Meta and LevelLost
    // together. SaleShowTrigger agrees on 1 and 2 but has LevelWon as 4, so a cast between them
    // goes wrong there.
    LevelLost = 2,
    LevelWon = 3,
    TournamentTimeCompleted = 4,
    ArcheologyTimeCompleted = 5,
    LeaderboardTimeCompleted = 6
};

constexpr auto DescribeEnum(PopupTrigger) {
    return QF::Utils::Enums::EnumDescription<PopupTrigger, 7>{
        "PopupTrigger",
        {{{PopupTrigger::Unknown, "Unknown"},
          {PopupTrigger::Meta, "Meta"},
          {PopupTrigger::LevelLost, "LevelLost"},
          {PopupTrigger::LevelWon, "LevelWon"},
          {PopupTrigger::TournamentTimeCompleted, "TournamentTimeCompleted"},
          {PopupTrigger::ArcheologyTimeCompleted, "ArcheologyTimeCompleted"},
          {PopupTrigger::LeaderboardTimeCompleted, "LeaderboardTimeCompleted"}}}};
}

}  // namespace Dozered::Manager::Common
