/*
 * Runs a level from start to return: it keeps the current level id and the list of active
 * boosters, and passes the flow on to the processor registered for the level type. StartLevel
 * fills the list, starts the processor and fires LevelStarted. ProcessAllActivePreLevelBoosters
 * then spends what the player has to pay for, so it must run before FinishLevel empties the list.
 * ReturnFromLevel clears the current level last, because the calls before it use that id to find
 * their processor.
 */
#include "progress/controller/LevelController.h"

#include <algorithm>

#include "config/controller/DefsController.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "progress/controller/LevelStarted.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/EnergyController.h"
#include "economy/controller/RandomBoosterController.h"
#include "foundation/logging/Log.h"
#include "progress/controller/PreLevelAdBoostPlacement.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller {

using ::Dozered::Common::LevelFinishReason;
using ::Dozered::Common::LevelHandlerType;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

LevelController::LevelController(Core::State::GameState& owner)
    : BaseStateController(owner), _activeBoosters(std::make_shared<std::vector<ActiveBoosterInfo>>()) {
    // The normal processor gets its progress and energy controllers here, once, from the owner.
    _processors[LevelHandlerType::Normal] =
        std::make_shared<NormalLevelProcessor>(owner.Get<ProgressController>(), owner.Get<EnergyController>());
    // The handler is bound here but receives no events until PostLoad subscribes it.
    _onLevelIndexChanged = QF::Events::Action<Events::ProgressMigrationEpisodeLevelIndexChanged>::Bind(
        this, &LevelController::OnEpisodeLevelIndexChanged);
}

LevelController::~LevelController() {
    // The handler is bound to this object, so it must be removed before the object goes away.
    EventManager::Unsubscribe<Events::ProgressMigrationEpisodeLevelIndexChanged>(_onLevelIndexChanged);
}

void LevelController::PostLoad() {
    BaseStateController::PostLoad();
    EventManager::Subscribe<Events::ProgressMigrationEpisodeLevelIndexChanged>(this, _onLevelIndexChanged);
}

void LevelController::Reset() {
    BaseStateController::Reset();
    // After a reset, index changes no longer reach this controller until PostLoad subscribes
    // again.
    EventManager::Unsubscribe<Events::ProgressMigrationEpisodeLevelIndexChanged>(_onLevelIndexChanged);
}

void LevelController::SetProcessor(LevelHandlerType type, std::shared_ptr<ILevelProcessor> processor) {
    // An existing processor for the type is replaced. A null one makes GetLevelProcessor report
    // the type as missing.
    _processors[type] = std::move(processor);
}

ILevelProcessor* LevelController::GetLevelProcessor(const LevelId& levelId) {
    if (!LevelId::CheckLevelValid(levelId, true)) {
        Log::TraceError(DarividIvuDov::State, "LevelController.GetLevelProcessor: Level is invalid.");
        return nullptr;
    }
    const auto found = _processors.find(levelId.LevelType);
    if (found == _processors.end() || !found->second) {
        Log::TraceError(DarividIvuDov::State, "LevelController.FinishLevel: No processor for level " + _curLevelId.ToString());
        return nullptr;
    }
    // The map keeps ownership, so the pointer should not be held across a SetProcessor call for
    // this type.
    return found->second.get();
}

void LevelController::StartLevel(const ::Dozered::Common::LevelStartParams& params) {
    _curLevelId = params.LevelId;
    // Without a booster list the start ends here: the level is current, but no processor is
    // started, no attempt is registered and no event is fired. An empty list goes on as usual.
    if (!params.ActiveBoosters) return;

    auto* random = Owner().Get<RandomBoosterController>();
    auto* boosters = Owner().Get<BoostersController>();
    // The count is read before the selection is cleared below, because the usage value further
    // down still depends on it.
    const size_t adWonCount = random ? random->SelectedPreLevelAdBoosters().size() : 0;
    // Boosters an ad drew or the replay window gave cost the player nothing:
    // they are not taken from the stock when the kitchen loads.
    _freeBoosters.clear();
    if (adWonCount != 0) {
        const std::vector<BoosterType> adWon = random->SelectedPreLevelAdBoosters();
        for (BoosterType type : adWon) {
            SafeAddActiveBooster(type, false);
            _freeBoosters.insert(type);
        }
        random->ClearAdBoostersSelection();
    }
    if (params.FromReplayWindow && boosters) {
        for (BoosterType type : boosters->NextReplayFreeBoosters) {
            // This test has to come before the add; afterwards the booster would be active in
            // every case and would never be marked free.
            if (!IsBoosterActive(type)) _freeBoosters.insert(type);
            SafeAddActiveBooster(type, false);
        }
        boosters->NextReplayFreeBoosters.clear();
    }
    for (BoosterType type : *params.ActiveBoosters) {
        // A booster already granted by the ad or the replay window is skipped. Adding it again as
        // purchased would set its purchased flag.
        if (IsBoosterActive(type)) continue;
        if (boosters && boosters->IsEndlessBoosterActive(type)) {
            SafeAddActiveBooster(type, false);
        } else {
            // A tutorial gift is active but not purchased. It stays out of the free set, so the
            // later spending step still handles it and removes its tutorial record.
            const bool tutorialGift = boosters && boosters->PreLevelTutorialBoosters().count(type) != 0;
            SafeAddActiveBooster(type, !tutorialGift);
        }
    }
    // This comes after the other boosters because the check needs every pre-level booster to be
    // active already.
    if (IsOrlaneModeAvailable()) SafeAddActiveBooster(BoosterType::OrlaneLevel, false);

    Events::RandomBoosterUsage usage = Events::RandomBoosterUsage::No;
    // A won ad booster gives Applied. Skipped needs an available ad placement that gave nothing,
    // and No remains when there was no such offer.
    if (adWonCount != 0) {
        usage = Events::RandomBoosterUsage::Applied;
    } else if (auto ads = Core::State::GameState::TryGetManager<::Dozered::Manager::IPreLevelAdBoostPlacement>(false);
               ads && ads->IsPreLevelAdBoostPlacementAvailable()) {
        usage = Events::RandomBoosterUsage::Skipped;
    }

    // Without a processor the level is not started, yet the attempt is still registered and the
    // event still fires.
    if (ILevelProcessor* processor = GetLevelProcessor(_curLevelId)) {
        ::Dozered::Manager::CustomLoadingData loading;
        loading.IsStartedFromReplayWindow = params.FromReplayWindow;
        loading.RandomBoosterUsage = usage;
        processor->StartLevel(params.LevelId, loading);
    }

    auto* progress = Owner().Get<ProgressController>();
    // The attempt is registered before the try count is read for the event.
    if (progress) progress->RegisterLevelAttempt(params.LevelId);
    Events::LevelStarted started;
    started.CurLevelId = _curLevelId;
    // The event shares the live list and not a copy, so a listener that keeps it will see later
    // changes, including the clearing in FinishLevel.
    started.ActiveBoosters = _activeBoosters;
    started.AttemptNumber = progress ? progress->GetLevelTryCount(_curLevelId) : 0;
    started.RandomBoosterUsage = usage;
    started.RecommendedBoosterTypes = std::make_shared<const std::vector<BoosterType>>(params.RecommendedBoosterTypes);
    EventManager::Fire(started);
}

void LevelController::FinishLevel(bool win, LevelFinishReason finishReason) {
    (void)win;
    if (!LevelId::CheckLevelValid(_curLevelId, true)) {
        Log::TraceError(DarividIvuDov::State, "LevelController.FinishLevel: Level is invalid. Maybe level was not started properly.");
        return;
    }
    _activeBoosters->clear();
    _freeBoosters.clear();
    // The current level id is kept, since GiveBackSpentLife and ReturnFromLevel still need it to
    // find the processor.
    if (ILevelProcessor* processor = GetLevelProcessor(_curLevelId)) processor->FinishLevel(_curLevelId, finishReason);
}

bool LevelController::GiveBackSpentLife() {
    ILevelProcessor* processor = GetLevelProcessor(_curLevelId);
    return processor && processor->GiveBackSpentLife();
}

void LevelController::ReturnFromLevel() {
    // The processor is looked up before the id is cleared, because the lookup needs the level
    // type. Its own return step then runs with no current level set.
    ILevelProcessor* processor = GetLevelProcessor(_curLevelId);
    _curLevelId = LevelId::Empty;
    if (processor) processor->ReturnFromLevel();
}

void LevelController::StartMeta(LevelHandlerType type, const std::any& parameters) {
    // The lookup goes by type alone, so no level has to be running. A type without a processor is
    // ignored without a log entry.
    const auto found = _processors.find(type);
    if (found != _processors.end() && found->second) found->second->GoToMetaScene(parameters);
}

bool LevelController::CanStartLevel(const LevelId& levelId) {
    ILevelProcessor* processor = GetLevelProcessor(levelId);
    // With an invalid level or no processor the answer is false, as in the similar questions
    // below.
    return processor && processor->CanStartLevel();
}

bool LevelController::CanContinueOnWin(const LevelId& levelId) {
    // This check comes first so that an invalid level gives false without the log entries of
    // GetLevelProcessor.
    if (!levelId.IsValid()) return false;
    ILevelProcessor* processor = GetLevelProcessor(levelId);
    return processor && processor->ContinueOnWin(levelId);
}

bool LevelController::ShouldWarnOnLeave(const LevelId& levelId) {
    ILevelProcessor* processor = GetLevelProcessor(levelId);
    return processor && processor->ShouldWarnOnFail();
}

bool LevelController::ShowLeaveWarning(const LevelId& level) {
    ILevelProcessor* processor = GetLevelProcessor(level);
    return processor && processor->ShowProgressLoseWindow();
}

bool LevelController::HasUserControlledUpgrades(const LevelId& levelId) {
    ILevelProcessor* processor = GetLevelProcessor(levelId);
    return processor && processor->UserCanBuyUpgrades();
}

bool LevelController::IsBoosterActive(BoosterType type) const {
    return std::any_of(_activeBoosters->begin(), _activeBoosters->end(),
                       [type](const ActiveBoosterInfo& info) { return info.Type == type; });
}

void LevelController::SafeAddActiveBooster(BoosterType type, bool isPurchased) {
    for (ActiveBoosterInfo& info : *_activeBoosters) {
        if (info.Type != type) continue;
        // The flag can go from false to true here but not back: adding a purchased booster again
        // as a gift leaves it purchased. This also keeps one entry per type.
        info.IsPurchased = info.IsPurchased || isPurchased;
        return;
    }
    _activeBoosters->push_back(ActiveBoosterInfo{type, isPurchased});
}

void LevelController::RemoveBooster(BoosterType type) {
    std::erase_if(*_activeBoosters, [type](const ActiveBoosterInfo& info) { return info.Type == type; });
}

bool LevelController::IsOrlaneModeAvailable() const {
    const auto* defs = Owner().Get<DefsController>();
    if (!defs || !defs->CanUseOrlaneMode()) return false;
    // One inactive pre-level booster is enough to make the answer false.
    return std::all_of(::Dozered::Common::Enum::BoosterTypeExtensions::PreLevelBoosters.begin(), ::Dozered::Common::Enum::BoosterTypeExtensions::PreLevelBoosters.end(),
                       [this](BoosterType type) { return IsBoosterActive(type); });
}

void LevelController::ProcessAllActivePreLevelBoosters() {
    auto* boosters = Owner().Get<BoostersController>();
    if (!boosters) return;
    // The types are collected first, so the spending loop does not walk the active list while
    // boosters are being processed.
    std::vector<BoosterType> toSpend;
    for (const ActiveBoosterInfo& info : *_activeBoosters)
        if (!boosters->IsEndlessBoosterActive(info.Type) && _freeBoosters.count(info.Type) == 0) toSpend.push_back(info.Type);
    for (BoosterType type : toSpend) {
        // Hidden boosters stay active but are not taken from the stock.
        if (::Dozered::Common::Enum::BoosterTypeExtensions::IsHiddenBooster(type)) continue;
        if (!boosters->TrySpendBoosterParts(type)) {
            Log::TraceError(DarividIvuDov::State, "Can't use booster '" + ::Dozered::Common::BoosterTypeFactoryExtensions::ConvertToString(type) +
                                                      "' to start level " + _curLevelId.ToString());
            // A failed spend is logged and the remaining boosters are still tried. The booster
            // stays on the active list with its flag unchanged.
            continue;
        }
        if (boosters->PreLevelTutorialBoosters().count(type) == 0) continue;
        // The tutorial record is removed only after the spend succeeded, so a failed one leaves
        // the gift in place.
        boosters->RemoveTutorialRecord(type);
        for (ActiveBoosterInfo& info : *_activeBoosters)
            if (info.Type == type) info.IsPurchased = false;
    }
}

void LevelController::OnEpisodeLevelIndexChanged(const Events::ProgressMigrationEpisodeLevelIndexChanged& e) {
    // The id changes only when both the restaurant and the old index match. With level 12 current,
    // a move from 12 to 15 makes it 15, while a move from 11 to 14 is ignored.
    if (_curLevelId == LevelId::Empty || _curLevelId.RestaurantName() != e.EpisodeName ||
        _curLevelId.LevelIndex != e.OldLevelIndex)
        return;
    // The kitchen and the level type carry over, so the same processor is found for the moved
    // level.
    _curLevelId = LevelId(_curLevelId.KitchenId, e.NewLevelIndex, _curLevelId.LevelType);
}

}  // namespace Dozered::Core::Controller
