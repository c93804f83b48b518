/*
 * Answers whether live events run by looking up their controllers in the game state on each call.
 * Nothing is cached, so an answer holds only for the moment of the question.
 */
#include "kitchen/level/flows/RunningEvents.h"

#include "core/state/GameState.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"

namespace Dozered::Manager {

using Core::State::GameState;

bool RunningEvents::IsCascadeEventActive() {
    const auto* cascade = GameState::TryGet<Core::Controller::CascadeEventController>();
    return cascade && cascade->IsEventActive();
}

bool RunningEvents::IsTournamentActive() {
    const auto* tournament = GameState::TryGet<Core::Controller::TournamentController>();
    return tournament && tournament->IsEventActive();
}

bool RunningEvents::IsTournamentCollecting() {
    const auto* tournament = GameState::TryGet<Core::Controller::TournamentController>();
    // Asks about collecting, not mere activity, so it can be false while IsTournamentActive is
    // true.
    return tournament && tournament->IsCollectingItems();
}

}  // namespace Dozered::Manager
