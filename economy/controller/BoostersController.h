#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/model/BoostersRecommendationsConfig.h"
#include "config/model/GameplayConfig.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "foundation/util/TimeSpan.h"

namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}

namespace Dozered::Events {
struct LevelFinished;
}

namespace Dozered::Core::Controller::State {

// An endless period of one booster: running once it has an end time, waiting
// while it has only a pending duration.
class EndlessBoosterState {
public:
    using DateTime = std::chrono::system_clock::time_point;

    EndlessBoosterState() = default;
    EndlessBoosterState(DateTime endTime, QF::Utils::TimeSpan pendingDuration)
        : EndTime(endTime), PendingDuration(pendingDuration) {}

    // The smallest time point: not started.
    DateTime EndTime = DateTime::min();
    QF::Utils::TimeSpan PendingDuration = QF::Utils::TimeSpan::zero();
};

class BoostersControllerState : public BaseState {
public:
    using BoosterType = ::Dozered::Common::Enum::BoosterType;

    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.BoostersControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 2; }
    std::string_view TypeFullName() const override { return FullName; }

    // Granted once by a pre-level booster tutorial and not yet spent.
    std::set<BoosterType> PreLevelTutorialBoosters;
    // A type without an entry owns 0.
    std::map<BoosterType, int32_t> BoostersPartsAmount;
    std::map<BoosterType, EndlessBoosterState> EndlessBoostersState;
    std::set<BoosterType> UnlockedBoosters;
    int32_t UsedPostLevelBoosters = 0;
    int32_t TotalSpentForBooster = 0;
};

void to_json(nlohmann::ordered_json& json, const BoostersControllerState& state);
void from_json(const nlohmann::ordered_json& json, BoostersControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "boosters". What the player owns of the boosters: counts, unlocks,
// endless periods, tutorial grants, free post-level uses; and the booster
// configuration views and recommendation tables.
class BoostersController : public Core::State::BaseStateController<Core::Controller::State::BoostersControllerState,
                                                                   Core::Controller::State::BaseState> {
public:
    using BoosterType = ::Dozered::Common::Enum::BoosterType;
    using DateTime = TimeController::DateTime;
    using TimeSpan = QF::Utils::TimeSpan;

    // Reads the recommendations through the given facade, by default the application's one.
    BoostersController(Core::State::GameState& owner, TimeController& time,
                       Configs::VevovivOrididOdariv* configsLoader = nullptr);
    ~BoostersController() override;

    void PostLoad() override;
    void TryRefreshConfig() override;
    void Reset() override;

    // Given free for the next replay; not saved.
    std::set<BoosterType> NextReplayFreeBoosters;

    // Counts and ownership.
    int32_t GetBoosterAmount(BoosterType type) const;
    bool HasBooster(BoosterType type) const;
    void AddBoosters(BoosterType type, int32_t amount, const std::string& source);
    void SetBoosterPartsAmount(BoosterType type, int32_t partsAmount, const std::string& reason);
    // At 0 the booster also leaves the running level's active list.
    void SetBoostersAmount(BoosterType type, int32_t amount, const std::string& reason);
    bool TrySpendBoosterParts(BoosterType type);
    void AddBoostersForTutorial(BoosterType type);
    void RemoveTutorialRecord(BoosterType type);
    void TrackSoftPurchase(int32_t soft);
    const std::set<BoosterType>& PreLevelTutorialBoosters() const { return _state->PreLevelTutorialBoosters; }
    int32_t UsedPostLevelBoosters() const { return _state->UsedPostLevelBoosters; }
    void SetUsedPostLevelBoosters(int32_t value) { _state->UsedPostLevelBoosters = value; }
    int32_t TotalSpentForBooster() const { return _state->TotalSpentForBooster; }

    // Configuration views.
    const std::vector<Config::BoosterInfo>& BoosterInfos() const;
    int32_t FreePostLevelBoostersCount() const;
    const Config::BoosterInfo* GetBoosterInfo(BoosterType type) const;
    int32_t GetSingleBoosterPrice(BoosterType type) const;
    std::vector<BoosterType> GetBoosterTypes() const;
    const std::vector<Config::BoosterRecommendation>& GetRecommendationTable(bool forStartLevel) const;

    // Unlocks.
    bool IsBoosterUnlocked(BoosterType type) const { return _state->UnlockedBoosters.count(type) != 0; }
    void UpdateUnlocks();
    void UnlockAllBoosters();
    void LooseAllBoosters();

    // Endless periods.
    void AddEndlessBooster(BoosterType type, TimeSpan timeSpan, bool isActive);
    void UpdateEndlessUnlocks(BoosterType type);
    bool IsEndlessBoosterActive(BoosterType type) const;
    bool IsEndlessBoosterPending(BoosterType type) const;
    DateTime GetEndlessBoosterEndTime(BoosterType type) const;
    TimeSpan GetEndlessBoosterPendingTime(BoosterType type) const;
    const State::EndlessBoosterState* GetEndlessBoosterState(BoosterType type) const;
    void CompleteEndlessBooster(BoosterType type);

    DateTime Now() const { return _time->InterpolatedTime(); }

private:
    void OnLevelFinished(const Events::LevelFinished& finished);
    void Unsubscribe();
    std::shared_ptr<Config::BoostersRecommendationsConfig> Recommendations() const;

    TimeController* _time;
    Configs::VevovivOrididOdariv* _configsLoader;
    mutable std::shared_ptr<Config::BoostersRecommendationsConfig> _recommendations;
};

}  // namespace Dozered::Core::Controller
