/*
 * Queues rewards on separate tracks, keeps the queue in the saved state and grants a track's
 * rewards on request. AddPendingRewards stores a deep copy of the reward infos.
 * CollectAllPendingRewards turns them into items, hands each item to the receiver, fires
 * RewardCollected and removes the entry. The JSON code at the top writes tracks, rewards and infos
 * as nested arrays and reads them back. Separately, PostInit starts a background load of the
 * reward assets, which may finish after the controller is gone and so checks a shared flag.
 */
#include "economy/controller/RewardsController.h"

#include "content/services/BundleDownloadManager.h"
#include "content/tracks/TrackLoaders.h"
#include "core/controller/StateJson.h"
#include "core/view/AssetHolders.h"
#include "economy/rewards/RewardAssetsRecord.h"
#include "core/state/GameState.h"
#include "economy/rewards/RewardCollected.h"
#include "economy/rewards/RewardItemVisitor.h"
#include "economy/rewards/RewardsListExtensions.h"
#include "foundation/events/EventManager.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/logging/Log.h"
#include "foundation/util/SaturatingCount.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller {

namespace State {
namespace {

namespace J = StateJson;
using J::Json;
using QF::Utils::Serializers::JsonSerializationException;

const Json& Array(const Json& json, std::string_view name) {
    // Static, so that the reference returned for a missing array stays valid while the caller
    // loops over it.
    static const Json empty = Json::array();
    const Json* value = J::Find(json, name);
    if (!value) return empty;
    if (!value->is_array()) J::WrongType(name, *value, "an array");
    return *value;
}

const Json& Object(std::string_view name, const Json& value) {
    // Hands back the same reference, so a check can wrap an argument in place. Callers pass an
    // empty name where the path given to J::Under already says which element is meant.
    if (!value.is_object()) J::WrongType(name, value, "an object");
    return value;
}

Json WriteInfo(const Config::RewardItemInfo& info) {
    Json json = Json::object();
    json["Name"] = info.Name;
    json["Type"] = J::EnumText(info.Type);
    json["Value"] = info.Value;
    json["Duration"] = info.Duration;
    return json;
}

std::shared_ptr<Config::RewardItemInfo> ReadInfo(const Json& json) {
    auto info = std::make_shared<Config::RewardItemInfo>();
    info->Name = J::ReadText(json, "Name").value_or("");
    // A type this program does not know becomes Unknown, so the item stays in its reward. A
    // missing type leaves the value a new info starts with.
    if (const Json* type = J::Find(json, "Type"))
        info->Type = J::TryEnum<Config::RewardItemType>("Type", *type).value_or(Config::RewardItemType::Unknown);
    info->Value = J::ReadInt(json, "Value").value_or(0);
    if (const Json* duration = J::Find(json, "Duration")) {
        // An unusable duration surfaces as std::invalid_argument. It is rethrown as a
        // serialization exception that names the field, so callers meet it as a JSON error.
        try {
            info->Duration = Object("Duration", *duration).get<QF::Utils::TimeDelta>();
        } catch (const std::invalid_argument& e) {
            throw JsonSerializationException(std::string("\"Duration\": ") + e.what());
        }
    }
    return info;
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const RewardsControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    Json tracks = Json::array();
    for (const RewardsTrackInfo& track : state.Tracks) {
        Json rewards = Json::array();
        for (const PendingReward& reward : track.Rewards) {
            Json infos = Json::array();
            for (const auto& info : reward.RewardItemInfos)
                if (info) infos.push_back(WriteInfo(*info));
            // Each inner pair starts with a string, which makes the JSON library build an object
            // here and not an array of arrays. Null infos were left out above; a reward without
            // any remaining info is still written, with an empty list.
            rewards.push_back(Json{{"RewardItemInfos", std::move(infos)}, {"Source", reward.Source}});
        }
        tracks.push_back(Json{{"Track", J::EnumText(track.Track)}, {"Rewards", std::move(rewards)}});
    }
    json["Tracks"] = std::move(tracks);
}

void from_json(const nlohmann::ordered_json& json, RewardsControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.Tracks.clear();
    size_t trackIndex = 0;
    for (const Json& trackJson : Array(json, "Tracks")) {
        // The index advances before an unknown track is skipped, so paths give the position in the
        // JSON: if entry 0 is left out, the next one is still "Tracks[1]".
        const std::string trackPath = "Tracks[" + std::to_string(trackIndex++) + "]";
        J::Under(trackPath, [&] { Object("", trackJson); });
        const Json* trackValue = J::Find(trackJson, "Track");
        // A missing track name means General, whereas a name that is present but unknown gives an
        // empty optional. The second branch spells out the optional type so that both sides of the
        // choice have the same type.
        const auto track = trackValue ? J::Under(trackPath, [&] { return J::TryEnum<Rewards::RewardsTrack>("Track", *trackValue); })
                                      : std::optional<Rewards::RewardsTrack>(Rewards::RewardsTrack::General);
        // A track this program does not know is left out; the others still load.
        if (!track) continue;
        RewardsTrackInfo info;
        info.Track = *track;
        J::Under(trackPath, [&] {
            size_t rewardIndex = 0;
            for (const Json& rewardJson : Array(trackJson, "Rewards")) {
                J::Under("Rewards[" + std::to_string(rewardIndex++) + "]", [&] {
                    Object("", rewardJson);
                    PendingReward reward;
                    // The source is later used in the log, in the conversion to items and in
                    // matching queue entries, so an absent one gets a fixed text.
                    reward.Source = J::ReadText(rewardJson, "Source").value_or("unknown");
                    size_t infoIndex = 0;
                    for (const Json& infoJson : Array(rewardJson, "RewardItemInfos"))
                        reward.RewardItemInfos.push_back(J::Under("RewardItemInfos[" + std::to_string(infoIndex++) + "]",
                                                                  [&] { return ReadInfo(Object("", infoJson)); }));
                    info.Rewards.push_back(std::move(reward));
                });
            }
        });
        state.Tracks.push_back(std::move(info));
    }
}

}  // namespace State

namespace {

// Runs detached from PostInit. The shared pointers are taken by value, so the coroutine keeps the
// loader and the flag alive across the wait. The controller is a plain pointer and may be used
// only while the flag is true.
engine::Task<> LoadRewardAssets(std::shared_ptr<Utils::BundleDownloadManager> bundles, std::shared_ptr<bool> alive,
                                RewardsController* controller) {
    Rewards::RegisterRewardAssetsReader();
    auto load = bundles->LoadAssetFromBundleAsync<Rewards::RewardAssetsRecord>(Rewards::RewardAssetsRecord::BundleName,
                                                                                Rewards::RewardAssetsRecord::AssetName);
    std::shared_ptr<Rewards::RewardAssetsRecord> record;
    std::exception_ptr error;
    try {
        record = co_await load;
    } catch (...) {
        error = std::current_exception();
    }
    // Nobody awaits the task, so a failure is logged here and goes no further. RewardAssetsHolder
    // stays unset.
    if (error) {
        QF::Utils::Logger::Log::TraceException(error, false);
        co_return;
    }
    // Has to stand after the wait and before the first use of the controller, whose destructor may
    // have run in the meantime. The flag is a plain bool, so this relies on the coroutine resuming
    // on the thread that destroys the controller.
    if (!*alive) co_return;
    if (!record) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Reward, "The bundle 'rewards' has no 'RewardAssetsHolder'");
        co_return;
    }
    controller->RewardAssetsHolder = record->Holder;
}

}  // namespace

RewardsController::RewardsController(Core::State::GameState& owner) : BaseStateController(owner) {}

// The running load holds the same flag and reads it when it resumes; without this it would write
// into a destroyed controller.
RewardsController::~RewardsController() { *_alive = false; }

void RewardsController::Init() {
    BaseStateController::Init();
    TryRefreshConfig();
}

void RewardsController::PostInit() {
    BaseStateController::PostInit();
    // Assets already present are kept. After a failed load the holder is still empty, so another
    // call would try again.
    if (RewardAssetsHolder) return;
    if (!_bundles)
        if (auto loader = Bundles::TrackLoaders::Get(Bundles::BundleTrack::Default))
            _bundles = std::make_shared<Utils::BundleDownloadManager>(std::move(loader));
    // With no manager set and no loader for the default track, the load is skipped and the holder
    // stays empty.
    if (!_bundles) return;
    auto load = LoadRewardAssets(_bundles, _alive, this);
    // Detaches the task, so initialization goes on without waiting for the bundle.
    std::move(load).Forget();
}

void RewardsController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    _rewardInfoProvider.TryLoadConfig();
}

void RewardsController::AddPendingRewards(const Config::RewardItemInfoList& rewardInfos, const std::string& source,
                                          RewardsTrack track) {
    // An empty list leaves no trace: no queue entry and no save.
    if (rewardInfos.empty()) return;
    State::PendingReward reward;
    // Copies, so that later changes of the producer's lists never reach the queue.
    reward.RewardItemInfos = Rewards::RewardsListExtensions::DeepCopy(rewardInfos);
    reward.Source = source;
    // Appended at the end, so a track's rewards are granted in the order they were added.
    GetRewardsTrack(track).push_back(std::move(reward));
    Owner().Save(true);
}

void RewardsController::CollectAllPendingRewards(RewardsTrack track) {
    // Held until the method returns, also when a grant throws, so it spans every grant and removal
    // of the walk.
    auto group = Owner().BeginGroupSave();
    // The walk goes over a copy: a grant may queue new rewards on this very track.
    const PendingRewards collected = GetRewardsTrack(track);
    for (const State::PendingReward& reward : collected) {
        // Builds the item list for the log line: an item named "Coins" worth 50 followed by an
        // unnamed one worth 3 gives "Coins 50, " and then the second item's type and 3.
        std::string contents;
        for (const auto& info : reward.RewardItemInfos)
            if (info)  // an event's items have no name of their own: their type names them
                contents += (contents.empty() ? "" : ", ") + (info->Name.empty() ? StateJson::EnumText(info->Type) : info->Name) +
                            " " + std::to_string(info->Value);
        QF::Utils::Logger::Log::TraceFormat(DarividIvuDov::Reward, "RewardsController: collects the reward of '{0}' on track {1}: {2}",
                                            {reward.Source, StateJson::EnumText(track), contents});
        auto items = std::make_shared<Rewards::RewardItemList>(
            ConvertRewardInfosToRewardItems(&reward.RewardItemInfos, reward.Source));
        for (const auto& item : *items) {
            // When the receiver doubles event items, a Tournament item worth 15 is granted as 30,
            // and the multiplication stops at the top of the count range. Other types keep their
            // value. The override comes before the grant, and the event below carries the same
            // item objects, so its handlers see the doubled value too.
            const auto type = item->RewardItemType();
            // The bonus is asked for each event item as it is granted (an earlier grant may
            // change it); the doubled value lives on a clone, so the queued info stays as it was.
            if ((type == Config::RewardItemType::CascadeEvent || type == Config::RewardItemType::Tournament) &&
                Rewards::RewardItemReceiverDoublesEventItems())
                item->OverrideValue(QF::Utils::SaturatingCountMultiply(item->Value(), 2));
            Rewards::ReceiveReward(*item);
        }
        // Fired once per reward, after its items are granted and before its entry is removed, so a
        // handler looking at the queue still finds it there.
        QF::Events::EventManager::Fire(::Dozered::Events::RewardCollected{items});
        // A reward leaves the queue as soon as it is granted, so that a later grant
        // that throws leaves only the rewards not yet granted queued: the next
        // collection would otherwise grant the ones before it a second time. Entries
        // are matched by their infos' identity: those queued meanwhile have new ones.
        std::erase_if(GetRewardsTrack(track), [&reward](const State::PendingReward& pending) {
            // The lists hold shared pointers, so this compares addresses and not contents. The
            // copy being walked shares its pointers with the queue and therefore matches its own
            // entry, while a reward with equal contents queued during a grant does not.
            return reward.Source == pending.Source && reward.RewardItemInfos == pending.RewardItemInfos;
        });
    }
}

// Not const, because asking about a track without an entry creates an empty one, which later saves
// write out.
bool RewardsController::HasPendingRewards(RewardsTrack track) { return !GetRewardsTrack(track).empty(); }

// Finds the track's queue or adds an empty one, so callers never deal with a missing track. Adding
// a track can move the existing entries, so the reference must not be kept across a grant; the
// collecting loop asks for it again each time.
RewardsController::PendingRewards& RewardsController::GetRewardsTrack(RewardsTrack track) {
    for (State::RewardsTrackInfo& info : _state->Tracks)
        if (info.Track == track) return info.Rewards;
    State::RewardsTrackInfo info;
    info.Track = track;
    _state->Tracks.push_back(std::move(info));
    return _state->Tracks.back().Rewards;
}

Config::RewardItemInfoList RewardsController::GetAllPendingRewardInfos(RewardsTrack track) {
    Config::RewardItemInfoList sum;
    // Folds the queued rewards into one list, starting from an empty one. The queue itself is not
    // changed.
    for (const State::PendingReward& reward : GetRewardsTrack(track))
        sum = Rewards::RewardsListExtensions::SumRewards(sum, reward.RewardItemInfos);
    return sum;
}

Rewards::RewardItemList RewardsController::GetAllPendingRewards(RewardsTrack track) {
    const Config::RewardItemInfoList infos = GetAllPendingRewardInfos(track);
    // The summed infos may come from several sources, so the items get one common source name.
    // Nothing is granted or removed, which makes this usable for showing what is waiting.
    return ConvertRewardInfosToRewardItems(&infos, "combined_rewards");
}

std::shared_ptr<Rewards::RewardItem> RewardsController::ConvertRewardInfoToRewardItem(
    const std::shared_ptr<Config::RewardItemInfo>& info) {
    // The namespace has to be written out: the bare name would find this member function first and
    // call it again without end. The same holds for the list version below.
    return Rewards::ConvertRewardInfoToRewardItem(info);
}

Rewards::RewardItemList RewardsController::ConvertRewardInfosToRewardItems(
    const Config::RewardItemInfoList* rewardInfos, const std::string& source) {
    return Rewards::ConvertRewardInfosToRewardItems(rewardInfos, source);
}

}  // namespace Dozered::Core::Controller
