#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "core/state/BaseStateController.h"
#include "economy/rewards/RewardInfoProvider.h"
#include "config/model/RewardItem.h"
#include "values/RewardsTrack.h"

namespace Dozered::Common {
struct RewardAssetsHolder;
}
namespace Dozered::Utils {
class BundleDownloadManager;
}

namespace Dozered::Core::Controller::State {

// One queued grant: copies of the infos made when it was queued, and where it came from.
class PendingReward {
public:
    Config::RewardItemInfoList RewardItemInfos;
    std::string Source = "unknown";
};

class RewardsTrackInfo {
public:
    Rewards::RewardsTrack Track = Rewards::RewardsTrack::General;
    // Oldest first.
    std::vector<PendingReward> Rewards;
};

class RewardsControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.RewardsControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }

    // In the order the tracks were first used.
    std::vector<RewardsTrackInfo> Tracks;
};

void to_json(nlohmann::ordered_json& json, const RewardsControllerState& state);
void from_json(const nlohmann::ordered_json& json, RewardsControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "rewards". Nothing grants a reward straight away: producers queue reward
// infos on a track here, saved at once, and the track's consumer hands them out.
class RewardsController : public Core::State::BaseStateController<Core::Controller::State::RewardsControllerState,
                                                                  Core::Controller::State::BaseState> {
public:
    using RewardsTrack = Rewards::RewardsTrack;
    using PendingRewards = std::vector<State::PendingReward>;

    explicit RewardsController(Core::State::GameState& owner);
    ~RewardsController() override;

    void Init() override;
    // Starts the download of the reward pictures (the bundle "rewards").
    void PostInit() override;
    void TryRefreshConfig() override;
    const Rewards::RewardInfoProvider& RewardInfoProvider() const { return _rewardInfoProvider; }

    // Queues copies of the infos as one pending reward and saves; an empty list does nothing.
    void AddPendingRewards(const Config::RewardItemInfoList& rewardInfos, const std::string& source,
                           RewardsTrack track);
    // Grants every pending reward of the track in order inside one group save,
    // firing RewardCollected per pending reward, then removes those granted.
    // Rewards queued while it runs stay queued. When a grant throws, nothing of
    // the track is removed and the error reaches the caller.
    void CollectAllPendingRewards(RewardsTrack track);
    bool HasPendingRewards(RewardsTrack track);
    // The live queue of the track; a track never used before is added empty.
    PendingRewards& GetRewardsTrack(RewardsTrack track);
    // Every queued info of the track, equal rewards summed into one.
    Config::RewardItemInfoList GetAllPendingRewardInfos(RewardsTrack track);
    Rewards::RewardItemList GetAllPendingRewards(RewardsTrack track);

    // The granted item of the info's kind; none for a kind without one (or no info).
    static std::shared_ptr<Rewards::RewardItem> ConvertRewardInfoToRewardItem(
        const std::shared_ptr<Config::RewardItemInfo>& info);
    // One item per info that has a kind, in order, each labelled with `source`.
    static Rewards::RewardItemList ConvertRewardInfosToRewardItems(const Config::RewardItemInfoList* rewardInfos,
                                                                   const std::string& source);

    // The reward pictures; none until they are loaded.
    std::shared_ptr<::Dozered::Common::RewardAssetsHolder> RewardAssetsHolder;

private:
    Rewards::RewardInfoProvider _rewardInfoProvider;
    std::shared_ptr<Utils::BundleDownloadManager> _bundles;
    // Cleared when the controller goes, so a download still running stores nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller
