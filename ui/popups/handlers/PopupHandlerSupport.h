#pragma once

#include <chrono>
#include <cstdint>

#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "engine/async/Task.h"
#include "foundation/util/TimeDelta.h"
#include "progress/controller/ProgressController.h"

// What the automatic popups share: the state they read and the game clock.
namespace Dozered::Manager::Common::popups {

// "Now" of the game clock.
inline std::chrono::system_clock::time_point Now() {
    auto* time = Core::State::GameState::TryGet<Core::Controller::TimeController>();
    return time ? time->InterpolatedTime() : std::chrono::system_clock::time_point{};
}

inline int32_t CompletedLevels() {
    auto* progress = Core::State::GameState::TryGet<Core::Controller::ProgressController>();
    return progress ? progress->TotalCompletedLevelsCount() : 0;
}

inline std::chrono::system_clock::duration ToDuration(QF::Utils::TimeDelta delta) {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(delta.Span());
}

// Awaits a popup whose answer nobody needs.
inline engine::Task<void> Drop(engine::Task<bool> task) {
    const bool shown = co_await task;
    (void)shown;
}

}  // namespace Dozered::Manager::Common::popups
