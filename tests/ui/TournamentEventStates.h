#pragma once

#include <memory>

#include "events/controller/TournamentController.h"

namespace uitest {

// Puts the combo tournament's engine into a state: no event, a running event
// (a new one starts, as the engine starts it) or one that ran out of time. The
// engine runs without a configuration meanwhile, so its own tick leaves the state alone.
inline void SetTournamentEvent(Dozered::Core::Controller::TournamentController& tournament, bool active,
                               bool timeCompleted) {
    namespace CE = QF::CascadeEvent;
    auto* system = tournament.System();
    if (!system) return;
    system->UpdateConfig(nullptr);
    auto& manager = system->ActiveEventManager();
    if (!active) {
        manager.Load(nullptr, nullptr);
        return;
    }
    const bool ended = manager.ActiveEventFinishReason() != CE::CascadeEventFinishReason::None;
    if (!manager.HasActiveEvent() || (ended && !timeCompleted)) {
        auto state = std::make_shared<CE::Internal::State::CascadeEventActiveEventState>();
        state->Id = "combo";
        state->EndTime = tournament.CurrentTime() + std::chrono::hours(24);
        manager.Load(state, nullptr);
        manager.OnEventStarted.Fire();
    }
    if (timeCompleted && !ended) manager.ConcludeActiveEvent(CE::CascadeEventFinishReason::Time);
    tournament.Update();
}

}  // namespace uitest
