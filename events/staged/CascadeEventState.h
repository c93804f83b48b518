#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/staged/CascadeEventTypes.h"

namespace QF::CascadeEvent::Internal::State {

// The progress of one event.
struct CascadeEventActiveEventState {
    using DateTime = std::chrono::system_clock::time_point;
    std::string Id;
    int32_t StageIndex = 0;
    int32_t CurrentItemsCount = 0;
    // Every item ever added to the event; no reset lowers it.
    int32_t TotalItemsCount = 0;
    // Completed stages, capped at the last stage index.
    int32_t TotalStageProgress = 0;
    // The configured end time, copied when the event started.
    DateTime EndTime{};
    CascadeEventFinishReason FinishReason = CascadeEventFinishReason::None;
};

// The engine's saved document, kept by the host as JSON text inside its own record.
struct CascadeEventState {
    int32_t StateVersion = 0;
    std::shared_ptr<CascadeEventActiveEventState> ActiveEventState;
    std::shared_ptr<CascadeEventActiveEventState> BackupEventState;
    // Written empty, never read back.
    std::vector<std::string> FinishedEventsNamesList;

    std::string ToJson() const;

    // An empty text gives a new empty document; text that is no readable
    // document gives nullopt and its fault in `error`.
    static std::optional<CascadeEventState> TryLoadStateFromString(const std::string& text, std::exception_ptr& error);
};

}  // namespace QF::CascadeEvent::Internal::State
