/*
 * Shows one of two roots and hides the other by asking the virtual IsPrestigeRunning, so a
 * subclass changes the rule and leaves Refresh as it is.
 */
#include "kitchen/windows/widgets/PrestigeView.h"

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Common::UI {

void PrestigeView::Refresh() {
    const bool running = IsPrestigeRunning();
    if (auto* normal = NormalRoot.Get()) normal->SetActive(!running);
    if (auto* prestige = PrestigeRoot.Get()) prestige->SetActive(running);
}

// Without a game state the answer is false, and Refresh shows the normal look.
bool PrestigeView::IsPrestigeRunning() const {
    auto* state = Core::State::GameState::Instance();
    return state && state->Require<Core::Controller::ProgressController>().IsPrestigeRunning();
}

// Episode completion is looked up only when the base rule says no.
bool PrestigeOrEpisodesCompletedView::IsPrestigeRunning() const {
    if (PrestigeView::IsPrestigeRunning()) return true;
    auto* state = Core::State::GameState::Instance();
    return state && state->Require<Core::Controller::ProgressController>().IsAllAvailableEpisodesCompleted();
}

}  // namespace Dozered::Common::UI
