/*
 * Handles the life and the scene changes for one try at a normal level. StartLevel spends a life
 * and asks for the kitchen scene through the LevelScenes hooks. After that, GiveBackSpentLife
 * returns the life if the kitchen did not load, or FinishLevel grants a life for a win and passes
 * the result to ProgressController. _spentEnergy, _lifeSettled and _isHasOverEnergy carry the
 * try's state between these calls, and StartLevel sets them afresh.
 */
#include "progress/controller/LevelProcessor.h"

#include "content/controller/SceneController.h"
#include "content/loading/LoadingService.h"
#include "core/context/HearthmereContext.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "economy/controller/EnergyController.h"
#include "foundation/logging/Log.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller {

using QF::Utils::Logger::Log;

LevelScenes LevelScenes::ThroughLoadingService() {
    LevelScenes scenes;
    // The context is looked up when the hook runs, not when it is made, so the hooks may be set
    // before the context exists. Without a context or a loading service the call does nothing.
    scenes.GoToLevel = [](const Core::Common::SceneName& scene, bool fromReplay, Events::RandomBoosterUsage usage) {
        auto* context = ::Dozered::Context::HearthmereContext::TryInstance();
        if (context && context->Get<::Dozered::Manager::LoadingService>()) context->Get<::Dozered::Manager::LoadingService>()->GoToLevel(scene, fromReplay, usage);
    };
    scenes.GoToStart = [] {
        auto* context = ::Dozered::Context::HearthmereContext::TryInstance();
        if (context && context->Get<::Dozered::Manager::LoadingService>()) context->Get<::Dozered::Manager::LoadingService>()->GoToStart();
    };
    return scenes;
}

LevelScenes& LevelScenes::Current() {
    // The one shared set starts with empty hooks, which is why callers test a hook before calling
    // it.
    static LevelScenes scenes;
    return scenes;
}

NormalLevelProcessor::NormalLevelProcessor(ProgressController* progressController, EnergyController* energyController)
    : _progressController(progressController), _energyController(energyController) {}

bool NormalLevelProcessor::ContinueOnWin(const LevelId& levelId) {
    (void)LevelId::CheckLevelValid(levelId, true);
    return false;
}

bool NormalLevelProcessor::CanStartLevel() { return _energyController && _energyController->CanStartLevel(); }

void NormalLevelProcessor::StartLevel(const LevelId& levelId, const ::Dozered::Manager::CustomLoadingData& loadingData) {
    auto* state = Core::State::GameState::Instance();
    const Core::Common::SceneName scene =
        state ? state->Require<SceneController>().GetKitchenScene(levelId.RestaurantName()) : Core::Common::SceneName();
    _spentEnergy = _energyController && _energyController->TrySpendEnergy();
    _lifeSettled = false;
    const auto& goToLevel = LevelScenes::Current().GoToLevel;
    if (goToLevel) goToLevel(scene, loadingData.IsStartedFromReplayWindow, loadingData.RandomBoosterUsage);
    // Read after the spending: a life taken from a full stock leaves it below the maximum and the
    // flag false.
    _isHasOverEnergy = _energyController && _energyController->IsMaxEnergy();
}

bool NormalLevelProcessor::GiveBackSpentLife() {
    // The level never ran: whatever follows, its win gives no life.
    _lifeSettled = true;
    // False when the start took no life or the life was already returned, so a second call adds
    // nothing.
    if (!_spentEnergy || !_energyController) return false;
    _spentEnergy = false;
    _energyController->AddEnergyAmount(1, false, true, 0, "");
    return true;
}

void NormalLevelProcessor::FinishLevel(const LevelId& levelId, ::Dozered::Common::LevelFinishReason reason) {
    auto* state = Core::State::GameState::Instance();
    // Declared at function scope so that the life and the progress change below both fall within
    // one group save.
    Core::State::UnsaveGroup group;
    if (state) group = state->BeginGroupSave();
    // A win gives a life, above the maximum when the lives were at it right
    // after the start (endless energy spends none and keeps them there). A
    // kitchen that failed to load already gave its life back: no second one.
    if (reason == ::Dozered::Common::LevelFinishReason::LevelWon && !_lifeSettled && _energyController)
        _energyController->AddEnergyAmount(1, false, !_isHasOverEnergy, 0, "");
    // A second finish of the same start gives nothing more.
    _spentEnergy = false;
    _lifeSettled = true;
    if (_progressController) _progressController->FinishLevel(levelId, reason);
}

void NormalLevelProcessor::ReturnFromLevel() {
    const auto& goToStart = LevelScenes::Current().GoToStart;
    if (goToStart) goToStart();
}

void NormalLevelProcessor::GoToMetaScene(const std::any& parameters) {
    if (!parameters.has_value())
        Log::TraceError(DarividIvuDov::State, "NormalLevelProcessor.GoToMetaScene: no valid level is set");
}

}  // namespace Dozered::Core::Controller
