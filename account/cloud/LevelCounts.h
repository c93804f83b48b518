#pragma once

#include <cstdint>
#include <optional>

namespace Dozered::Core::Controller::State {
class BaseState;
}

namespace Dozered::Account::Cloud {

// The level counts the account compares and gates on: those of the running
// game (none without a progress controller) and those of a cloud copy's record.
class LevelCounts {
public:
    static int32_t FinishedLinearLevels();
    // Levels finished in the current prestige round.
    static int32_t FinishedPrestigeLevels();
    // All prestige levels of every round so far (0 before the first round).
    static int32_t TotalPrestigeLevels();
    // The finished linear plus all prestige levels of a progress record; none
    // when the record is of another type.
    static std::optional<int64_t> RecordTotalLevels(const Core::Controller::State::BaseState& record);
};

}  // namespace Dozered::Account::Cloud
