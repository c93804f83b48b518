/*
 * Decides whether the coming level offers random boosters, draws one from those the player has
 * unlocked, and remembers the draws in the saved state. The level rules come from a configuration
 * read in Init and again on each refresh, while progress and booster ownership are asked of the
 * two objects passed in. A draw runs from SelectRandomPreLeveLBooster through the candidate filter
 * to SelectPreLevelBoosterByAd, which records it. ClearAdBoostersSelection then moves the
 * selection into an unsaved copy.
 */
#include "economy/controller/RandomBoosterController.h"

#include <algorithm>

#include "config/access/VevovivOrididOdariv.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/util/RandomSource.h"

namespace Dozered::Core::Controller {

using ::Dozered::Common::Enum::BoosterType;

void to_json(nlohmann::ordered_json& json, const RandomBoosterState& state) {
    to_json(json, static_cast<const State::BaseState&>(state));
    json["SelectedAdPreLevelBoosts"] = StateJson::EnumList(state.SelectedAdPreLevelBoosts);
}

void from_json(const nlohmann::ordered_json& json, RandomBoosterState& state) {
    from_json(json, static_cast<State::BaseState&>(state));
    // The reader below appends, so a selection held before the load would otherwise stay in front
    // of the loaded one.
    state.SelectedAdPreLevelBoosts.clear();
    StateJson::ReadEnumList<BoosterType>(json, "SelectedAdPreLevelBoosts",
                                         [&](BoosterType type) { state.SelectedAdPreLevelBoosts.push_back(type); });
}

RandomBoosterController::RandomBoosterController(Core::State::GameState& owner, IBoosterProgress& progress,
                                                 BoostersController& boosters,
                                                 Configs::VevovivOrididOdariv* configsLoader)
    : BaseStateController(owner), _progress(&progress), _boosters(&boosters), _configsLoader(configsLoader) {}

void RandomBoosterController::Init() {
    BaseStateController::Init();
    LoadConfig();
}

void RandomBoosterController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    LoadConfig();
}

void RandomBoosterController::LoadConfig() {
    // The default facade is looked up on each call and not kept, so one that becomes current after
    // construction is still found by a later refresh.
    auto* configs = _configsLoader ? _configsLoader : Configs::VevovivOrididOdariv::Current();
    if (!configs) return;
    // Replaced only when a configuration is returned; otherwise the controller goes on with the
    // one it has.
    if (auto latest = configs->GetLatest<Config::RandomBooster::RandomBoosterConfig>()) _config = latest;
}

int32_t RandomBoosterController::CurrentLevelGlobalIndex() const {
    // The level to be played follows the finished ones: after 12 finished levels the index is 13.
    return _progress->FinishedCurrentTypeLevelsCount() + 1;
}

const Config::RandomBooster::RandomBoosterLevelInfo* RandomBoosterController::GetRandomBoosterLevelInfo(
    int32_t globalIndex) const {
    return _config ? _config->Find(globalIndex, _progress->IsPrestigeRunning()) : nullptr;
}

int32_t RandomBoosterController::MaxRandomBoostersOnCurrentLevel() const {
    const auto* info = GetRandomBoosterLevelInfo(CurrentLevelGlobalIndex());
    // No configuration, or no entry for the level, gives a limit of 0. That turns the offer off,
    // and SelectedMaxAdBoosters then reports true even with nothing drawn.
    return info ? info->MaxAdBoosters : 0;
}

bool RandomBoosterController::IsEnabledRandomBoosterOnCurrentLevel() const {
    // One failed or abandoned try is not told apart here: whatever LevelTryAttempts counts, a
    // value other than 0 ends the offer for this level.
    return MaxRandomBoostersOnCurrentLevel() >= 1 && _progress->LevelTryAttempts() == 0;
}

bool RandomBoosterController::IsSelected(BoosterType type) const {
    const auto& selection = _state->SelectedAdPreLevelBoosts;
    return std::find(selection.begin(), selection.end(), type) != selection.end();
}

bool RandomBoosterController::HasNotForceSelectedUnlockedBoosters() const {
    const auto& list = ::Dozered::Common::Enum::BoosterTypeExtensions::PreLevelBoosters;
    // Asks whether a draw could still find something among all pre-level boosters. The amount
    // owned plays no part, as it affects preference in a draw and not eligibility.
    return std::any_of(list.begin(), list.end(),
                       [&](BoosterType type) { return _boosters->IsBoosterUnlocked(type) && !IsSelected(type); });
}

bool RandomBoosterController::SelectedMaxAdBoosters() const {
    // With a limit of 2, one drawn booster gives false and two give true. The size is cast to a
    // signed type because a negative limit would turn into a huge number in an unsigned
    // comparison. SelectPreLevelBoosterByAd does not check the limit, so callers ask here first.
    return static_cast<int64_t>(_state->SelectedAdPreLevelBoosts.size()) >= MaxRandomBoostersOnCurrentLevel();
}

bool RandomBoosterController::HasAdBoosterForLevel(BoosterType type) const { return IsSelected(type); }

BoosterType RandomBoosterController::GetRandomUnlockedPreLevelBooster(
    const std::vector<BoosterType>& notSelectedManuallyBoosters) {
    if (notSelectedManuallyBoosters.empty()) return BoosterType::None;
    std::vector<BoosterType> candidates;
    for (const BoosterType type : notSelectedManuallyBoosters)
        if (_boosters->IsBoosterUnlocked(type) && !IsSelected(type)) candidates.push_back(type);
    // Of the unlocked candidates, those with an amount of 0 form the pool. If A is owned three
    // times and B and C not at all, the draw is between B and C; if all three are owned, it is
    // among A, B and C.
    std::vector<BoosterType> preferred;
    for (const BoosterType type : candidates)
        if (_boosters->GetBoosterAmount(type) == 0) preferred.push_back(type);
    const auto& pool = preferred.empty() ? candidates : preferred;
    // Must come before the draw, since an empty pool has no valid index.
    if (pool.empty()) return BoosterType::None;
    // The shared source is fetched at the first draw that needs it, unless SetRandomSource has
    // supplied one.
    if (!_random) _random = Economy::RandomSource::Shared();
    return pool[_random->Index(pool.size())];
}

void RandomBoosterController::SelectRandomPreLeveLBooster(const std::vector<BoosterType>& notSelectedManuallyBoosters) {
    // A draw that finds nothing passes None on, which leaves the selection unchanged but still
    // saves.
    SelectPreLevelBoosterByAd(GetRandomUnlockedPreLevelBooster(notSelectedManuallyBoosters));
}

void RandomBoosterController::SelectPreLevelBoosterByAd(BoosterType type) {
    if (type != BoosterType::None && !IsSelected(type)) _state->SelectedAdPreLevelBoosts.push_back(type);
    Owner().Save(false);
}

void RandomBoosterController::ClearAdBoostersSelection() {
    // Copied before the list is emptied, so that PreviousAdBoosters can still name the boosters. A
    // second call with no draw in between leaves that copy empty too.
    _previousAdBoosters = _state->SelectedAdPreLevelBoosts;
    _state->SelectedAdPreLevelBoosts.clear();
    Owner().Save(false);
}

}  // namespace Dozered::Core::Controller
