#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/platform/GameServices.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::Achievements {

// The progress of one achievement, kept capped at its goal.
struct AchievementState {
    std::string Id;
    int32_t CurrentProgress = 0;
};

class AchievementsControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.Achievements.AchievementsControllerState";
    // A stored list longer than this is no save of this game: the document fails.
    static constexpr size_t MaxAchievementStates = 256;
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    std::vector<AchievementState> AchievementStates;
};

void to_json(nlohmann::ordered_json& json, const AchievementsControllerState& state);
void from_json(const nlohmann::ordered_json& json, AchievementsControllerState& state);

// The ids the platform services know.
struct AchievementsNames {
    static constexpr std::string_view RestaurantCompletedPrefix = "complete_rest_";
    static constexpr std::string_view MegaComboAchieved = "get_megacombo";
    static constexpr std::string_view TournamentFirstUnlock = "first_enter_tournament";
    static constexpr std::string_view TournamentFirstPlace = "first_place_tournament";
    static constexpr std::string_view PrestigeUnlock = "unlock_prestige";
    static constexpr std::string_view OrlaneModeEnabled = "get_orlanemode";
    // "complete_rest_{0}" with the number of restaurants.
    static std::string RestaurantCompleted(int32_t restaurants);
};

// Key "achievements". Keeps the progress of every achievement and reports it
// to the platform's achievement service; without a platform behind it the
// progress is still kept and saved.
class AchievementsController
    : public Core::State::BaseStateController<AchievementsControllerState, Core::Controller::State::BaseState> {
public:
    using IAchievementService = Platform::GameServices::IAchievementService;
    using AchievementInfo = Platform::GameServices::AchievementInfo;
    using ServiceFactory = std::function<std::unique_ptr<IAchievementService>()>;

    // The restaurant counts that have an achievement.
    static constexpr int32_t RestaurantGoals[] = {1, 3, 5, 10, 15, 20, 30, 40, 50, 75, 100};

    explicit AchievementsController(Core::State::GameState& owner);

    void PostLoad() override;
    void Reset() override;

    void SetAsAchieved(const std::string& achievementId);
    // Stores the progress capped at the goal and sends the requested one.
    void SetProgress(const std::string& achievementId, int32_t progress);
    // Advances every restaurant-count achievement by one.
    void ReportRestaurantFinished();
    void ShowNativeAchievementsWindow();

    int32_t CurrentProgress(const std::string& achievementId) const;
    int32_t Goal(const std::string& achievementId) const;
    bool IsAchieved(const std::string& achievementId) const { return CurrentProgress(achievementId) >= Goal(achievementId); }
    const std::vector<AchievementInfo>& AchievementInfos() const { return _infos; }

    // The service made on every load; the simulated platform's by default (tests).
    static void SetServiceFactoryForTests(ServiceFactory factory);

private:
    std::unique_ptr<IAchievementService> CreateAchievementService() const;
    bool IsNeedToRecordProgress(const std::string& achievementId) const;
    AchievementState& FindOrCreate(const std::string& achievementId);
    const AchievementState* Find(const std::string& achievementId) const;

    std::vector<AchievementInfo> _infos;
    std::unique_ptr<IAchievementService> _service;
};

}  // namespace Dozered::Core::Controller::Achievements
