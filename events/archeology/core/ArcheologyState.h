#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/archeology/core/ArcheologyTypes.h"

// What the archeology core keeps of its events, saved by the host as one JSON text.
namespace QF::Archeology::Core::State {

using DateTime = std::chrono::system_clock::time_point;

// The running event, or the concluded one not yet filed among the finished.
struct ArcheologyActiveEventState {
    std::string Id;
    std::string ViewId;
    // The player has been shown the event's start.
    bool IsVisiblyStarted = false;
    // The free start pickaxes have been granted.
    bool IsInitialPickaxesAwarded = false;
    // Held now; never negative.
    int32_t PickaxeCount = 0;
    // Spent in the whole event: the sum of the per-stage entries.
    int32_t SpentPickaxeCount = 0;
    // Indexed by stage; grows with zeros when pickaxes are spent in a later stage.
    std::vector<int32_t> SpentPickaxeCountPerStage;
    int32_t StageIndex = 0;
    DateTime EndTime = DateTime::min();
    ArcheologyEventFinishReason FinishReason = ArcheologyEventFinishReason::None;
    // The player opened the event scene at least once.
    bool WasGameplayOpened = false;
    // The open cells of the current stage in the order they were opened.
    std::vector<ArcheologyCellPosition> OpenCellPositions;
    DateTime PreviousEndWarningWindowShowTime = DateTime::min();

    friend bool operator==(const ArcheologyActiveEventState&, const ArcheologyActiveEventState&) = default;
};

struct ArcheologyFinishedEventState {
    ArcheologyFinishedEventState() = default;
    ArcheologyFinishedEventState(std::string id, std::string viewId, ArcheologyEventFinishReason finishReason,
                                 int32_t spentPickaxeCount, std::vector<int32_t> spentPickaxeCountPerStage)
        : Id(std::move(id)),
          ViewId(std::move(viewId)),
          FinishReason(finishReason),
          SpentPickaxeCount(spentPickaxeCount),
          SpentPickaxeCountPerStage(std::move(spentPickaxeCountPerStage)) {}

    std::string Id;
    std::string ViewId;
    // What the event was concluded with; None when it was filed while running.
    ArcheologyEventFinishReason FinishReason = ArcheologyEventFinishReason::None;
    int32_t SpentPickaxeCount = 0;
    std::vector<int32_t> SpentPickaxeCountPerStage;

    friend bool operator==(const ArcheologyFinishedEventState&, const ArcheologyFinishedEventState&) = default;
};

// The whole saved text.
struct ArcheologyState {
    // Written as 0 and ignored on reading.
    int32_t StateVersion = 0;
    std::shared_ptr<ArcheologyActiveEventState> ActiveEventState;
    std::vector<ArcheologyFinishedEventState> FinishedEventStates;

    std::string ToJson() const;

    // An empty text gives an empty state; a text that is no readable state
    // (or lies beyond the save bounds) gives nullopt and its fault in `error`,
    // an ArcheologyEventStateLoadException holding the reader's own fault.
    static std::optional<ArcheologyState> TryLoadStateFromString(const std::string& text, std::exception_ptr& error);
};

}  // namespace QF::Archeology::Core::State

namespace QF::Archeology::Core {
using State::ArcheologyActiveEventState;
using State::ArcheologyFinishedEventState;
using State::ArcheologyState;
}  // namespace QF::Archeology::Core
