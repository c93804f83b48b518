/*
 * Decides what a press of play leads to and carries out the start of a level. PlayButtonFlow
 * either opens a window or goes straight to TryPlayCurrentLevel, which looks up the scene's level
 * manager and passes it to TryPlayLevel. TryPlayLevel settles the hidden first-level booster and
 * then starts the level, so every start made through these methods gets the same booster handling.
 * Controllers are looked up anew on each call.
 */
#include "kitchen/level/play/PlayLevelFlowManager.h"

#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/EnergyController.h"
#include "progress/common/LevelStartParams.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"

namespace Dozered::Manager {

using ::Dozered::Common::LevelId;
using Core::State::GameState;

namespace {
constexpr const char* RemoveSecretBoosterReason = "remove_first_level_secret_booster";
constexpr const char* SecretBoosterSource = "first_level_secret_booster";
}  // namespace

// Level index 0 of the first episode, with the normal handler. Without a progress controller the
// result is a default LevelId.
LevelId PlayLevelFlowManager::FirstLevelId() {
    auto* state = GameState::Instance();
    auto* progress = state ? state->Get<Core::Controller::ProgressController>() : nullptr;
    if (!progress) return {};
    return LevelId(progress->FirstEpisodeName(), 0, ::Dozered::Common::LevelHandlerType::Normal);
}

void PlayLevelFlowManager::PlayButtonFlow() {
    auto* state = GameState::Instance();
    auto* progress = state ? state->Get<Core::Controller::ProgressController>() : nullptr;
    auto* energy = state ? state->Get<Core::Controller::EnergyController>() : nullptr;
    if (!progress || !energy) return;
    const LevelId current = progress->MaxProgressLevel();
    auto holder = GameState::TryGetManager<::Dozered::Common::UI::WindowHelperHolder>();
    auto meta = holder ? holder->MetaHelper<Meta::MetaWindowsHelper>() : nullptr;
    if (!meta) return;
    // Energy is checked before the first-level shortcut, so even the very first level does not
    // start on an empty stock.
    if (energy->EnergyAmount() == 0) {
        ::Dozered::Common::UI::CommonWindowsHelper::TryShowEnergyWindow();
        return;
    }
    // A prestige round can stand on this same level id again, hence the second test: then the
    // player goes on to the window checks below.
    if (current == FirstLevelId() && !progress->IsPrestigeRunning()) {
        TryPlayCurrentLevel({}, {}, false);
        return;
    }
    if (progress->IsAllAvailableEpisodesCompleted()) {
        meta->TryShowEndOfContentWindow();
        return;
    }
    meta->ShowStartLevelWindow();
    ::Dozered::Common::InternetWatcher::TryShowPlayOnlyWithInternetSync();
}

bool PlayLevelFlowManager::TryPlayCurrentLevel(std::vector<BoosterType> selectedBoosters,
                                               std::vector<BoosterType> recommendedBoosters,
                                               bool isCalledFromReplayWindow) {
    auto levels = GameState::TryGetManager<BaseLevelManager>();
    if (!levels) return false;
    return TryPlayLevel(*levels, std::move(selectedBoosters), std::move(recommendedBoosters), isCalledFromReplayWindow);
}

bool PlayLevelFlowManager::TryPlayLevel(BaseLevelManager& levels, std::vector<BoosterType> selectedBoosters,
                                        std::vector<BoosterType> recommendedBoosters, bool isCalledFromReplayWindow) {
    const LevelId level = levels.CurrentLevelId();
    // This check comes before any booster change, so a refused start leaves the booster stock as
    // it was.
    if (!levels.CanStartLevel(level)) return false;
    auto* state = GameState::Instance();
    auto* progress = state ? state->Get<Core::Controller::ProgressController>() : nullptr;
    auto* boosters = state ? state->Get<Core::Controller::BoostersController>() : nullptr;
    const bool firstLevel = level == FirstLevelId() && !(progress && progress->IsPrestigeRunning());
    if (boosters) {
        // The first level's hidden help is for that level alone.
        if (!firstLevel && boosters->HasBooster(BoosterType::HiddenNoOvercook))
            boosters->SetBoostersAmount(BoosterType::HiddenNoOvercook, 0, RemoveSecretBoosterReason);
        // The booster is both added to the stock and put among the selected ones, without the
        // player picking it. This must happen before selectedBoosters is moved into the start
        // params below.
        if (firstLevel) {
            boosters->AddBoosters(BoosterType::HiddenNoOvercook, 1, SecretBoosterSource);
            selectedBoosters.push_back(BoosterType::HiddenNoOvercook);
        }
    }
    levels.StartLevel(::Dozered::Common::LevelStartParams(level, std::move(selectedBoosters),
                                                           std::move(recommendedBoosters), isCalledFromReplayWindow));
    return true;
}

}  // namespace Dozered::Manager
