#pragma once

#include <memory>
#include <set>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/model/BoostersRecommendationsConfig.h"
#include "config/model/GameplayConfig.h"
#include "core/manager/BaseManager.h"
#include "economy/manager/TempBoosterTimer.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Common::UI {
class CommonWindowsHelper;
}

namespace Dozered::Core::Controller {
class BoostersController;
class ILevelBoosters;
}  // namespace Dozered::Core::Controller

namespace Dozered::Economy {
class RandomSource;
}

namespace Dozered::Manager {

// The scene's use of boosters: activation on the running level's list and the
// immediate effects, the effect tests of the level, packs bought, the tick that
// ends endless periods, free replay grants and the recommendations.
class BoosterManager : public Core::Manager::BaseManager<BoosterManager> {
public:
    using BoosterType = ::Dozered::Common::Enum::BoosterType;
    using TimeDelta = QF::Utils::TimeDelta;

    enum class SceneKind { Room, Kitchen };

    // Starts the endless tick at once.
    explicit BoosterManager(SceneKind kind = SceneKind::Room,
                            std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> windowsHelper = nullptr);
    ~BoosterManager() override;

    // Boosters the replay window shows as already chosen.
    std::set<BoosterType> PreSelectedBoosters;

    // Effects of the running level.
    bool IsBoosterActive(std::initializer_list<BoosterType> types) const;
    bool IsRawFoodAutoplacementEnabled() const { return IsBoosterActive({BoosterType::NonStickShield}); }
    bool IsInstantDozeredEnabled() const { return IsBoosterActive({BoosterType::KitchenKnight}); }
    bool IsNoOvercookEnabled() const {
        return IsBoosterActive({BoosterType::HiddenNoOvercook, BoosterType::NonStickShield});
    }
    bool IsBoosterTipsEnabled() const;
    float TipsMultiplierFromBoosters() const;
    float PotentialTipsMultiplierFromOrlaneCalmBooster() const;
    bool CanOrlaneCalmBoosterEnableTips() const;

    // Ownership.
    int32_t GetBoosterAmount(BoosterType type) const;
    bool IsBoosterUnlocked(BoosterType type) const;
    bool IsEndlessBoosterActive(BoosterType type) const;
    bool IsEndlessBoosterPending(BoosterType type) const;
    void UpdateEndlessBoosterUnlock(BoosterType type);
    bool HasBooster(BoosterType type) const;
    bool IsEndlessBooster(BoosterType type) const;
    bool IsEndlessBoosterActiveOrPending(BoosterType type) const;
    bool IsTutorialBoosterLevel(BoosterType type) const { return _currentLevelEndless.count(type) != 0; }
    bool IsPostLevelBoosterFree() const;
    TimeDelta GetEndlessBoosterTimeDelta(BoosterType type) const;
    const std::vector<Core::Config::BoosterInfo>& AllBoosters() const;

    // Use in a level.
    bool TryUseBooster(BoosterType type);
    void UseFreeBooster(BoosterType type) { ActivateBooster(type, false); }
    bool ActivateBooster(BoosterType type, bool isPurchasedBooster);
    void ActivateTemporaryBooster(BoosterType type, float seconds);
    void DeactivateBooster(BoosterType type);
    void SetBoosterAsEndlessForCurrentLevel(BoosterType type);

    // Buying; the caller has taken the coins.
    void AddBooster(BoosterType type, bool momentOfNeed);
    int32_t GetBoostersAmountToBuy(BoosterType type, bool momentOfNeed) const;
    int32_t GetBoosterPackCount(BoosterType type, bool momentOfNeed) const;
    int32_t GetBoosterPackPrice(BoosterType type, bool isMomentOfNeed) const;
    void ShowBoosterWindow(BoosterType type, bool momentOfNeed);

    // Endless rewards: running now when unlocked and past its tutorial, otherwise waiting.
    void AddEndlessBooster(BoosterType type, TimeDelta timeSpan);

    // Replay and recommendations.
    void RegisterFreeBoosterForNextReplay(const std::vector<BoosterType>& types);
    std::vector<BoosterType> GetStartLevelWindowRecommendedBoosters(bool isLoseLevel);
    std::vector<BoosterType> GetLoseLevelBoosterWindowRecommendedBooster();
    std::vector<BoosterType> SearchRecommendationInTable(const std::vector<Core::Config::BoosterRecommendation>& rows,
                                                         bool isLostLevel);
    std::vector<BoosterType> ConstructRecommendationWithRandomBoosters(const std::vector<BoosterType>& recommended);

    // The draws of the random fill; the economy's shared source unless set.
    void SetRandomSource(std::shared_ptr<Economy::RandomSource> random) { _random = std::move(random); }

    size_t RunningTemporaryTimers() const { return _tempTimers.size(); }
    void DeInit() override;

private:
    void EndlessTick();
    int32_t CurrentLevelDifficulty() const;
    std::shared_ptr<Core::Config::OrlaneLevelBoosterInfo> OrlaneInfo() const;
    static Core::Controller::BoostersController* Boosters();
    static Core::Controller::ILevelBoosters* Level();
    Economy::RandomSource& Random();

    SceneKind _kind;
    std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> _windowsHelper;
    std::vector<std::unique_ptr<TempBoosterTimer>> _tempTimers;
    std::set<BoosterType> _currentLevelEndless;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _endlessUpdater;
    std::shared_ptr<Economy::RandomSource> _random;
};

}  // namespace Dozered::Manager
