/*
 * Chooses which in-house ad to show, decides when one is due, and records what was watched. A
 * request for a placement filters the configured ads, takes the one with the lowest watch weight
 * and loads its media into an ad unit. The outcome of that loading is stored per ad id, and the
 * next filtering skips ids marked as failed. Interstitials and rewarded videos share this path and
 * differ in their config list, their readiness test and the media they accept. Limits and pacing
 * come from the ad rules, with separate numbers for paying players.
 */
#include "ads/system/logic/AdSystemLogic.h"

#include <algorithm>
#include <limits>

namespace Quillfern::AdSystem::Logic {

using AdCommon::LogType;
using History::DailyHistoryEntry;

namespace {

int32_t CountEntries(const std::vector<DailyHistoryEntry>& entries, auto&& predicate) {
    return static_cast<int32_t>(std::count_if(entries.begin(), entries.end(), predicate));
}

}  // namespace

template <typename T>
AdSystemCommonLogic<T>::AdSystemCommonLogic(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                            std::shared_ptr<const AdSystemSettings> systemSettings,
                                            std::shared_ptr<History::AdSystemGlobalStateManager> globalStateManager,
                                            std::shared_ptr<State::AdSystemRuntimeStateHolder> runtimeStateHolder,
                                            std::shared_ptr<Resources::AdSystemResourceManager> resourceManager)
    : CommonSettings(std::move(commonSettings)),
      SystemSettings(std::move(systemSettings)),
      _globalStateManager(std::move(globalStateManager)),
      _runtimeStateHolder(std::move(runtimeStateHolder)),
      _resourceManager(std::move(resourceManager)) {}

// Counts in-house and third-party watches alike, online or offline; the placement name must match
// exactly.
template <typename T>
int32_t AdSystemCommonLogic<T>::GetCurrentDayAdWatchCountByPlacement(const std::string& placementName) const {
    return CountEntries(History().CurrentDayEntries,
                        [&](const DailyHistoryEntry& entry) { return entry.Placement == placementName; });
}

// Mediated ads are stored with an empty id, so an empty argument would count those rather than
// nothing.
template <typename T>
int32_t AdSystemCommonLogic<T>::GetCurrentDayAdWatchCountById(const std::string& id) const {
    return CountEntries(History().CurrentDayEntries, [&](const DailyHistoryEntry& entry) { return entry.Id == id; });
}

template <typename T>
int32_t AdSystemCommonLogic<T>::GetCurrentWeekAdWatchCountById(const std::string& id) const {
    return CountEntries(History().CurrentWeekEntries, [&](const DailyHistoryEntry& entry) { return entry.Id == id; }) +
           GetCurrentDayAdWatchCountById(id);
}

template <typename T>
int32_t AdSystemCommonLogic<T>::GetWatchCount(const std::vector<DailyHistoryEntry>& entries, bool isThirdParty) {
    return CountEntries(entries, [&](const DailyHistoryEntry& entry) { return entry.IsThirdParty == isThirdParty; });
}

// Narrower than the count above: the watch must be of the asked kind and offline as well.
template <typename T>
int32_t AdSystemCommonLogic<T>::GetOfflineWatchCount(const std::vector<DailyHistoryEntry>& entries,
                                                     bool isThirdParty) {
    return CountEntries(entries, [&](const DailyHistoryEntry& entry) {
        return entry.IsThirdParty == isThirdParty && entry.IsOffline;
    });
}

// Missing settings or an unset callback make the player a non-payer, so the normal rules apply.
// The order of the tests matters, since calling an empty std::function throws.
template <typename T>
bool AdSystemCommonLogic<T>::IsPlayerPayer() const {
    return SystemSettings && SystemSettings->GetIsPlayerPayerCallback() && SystemSettings->GetIsPlayerPayerCallback()();
}

template <typename T>
bool AdSystemCommonLogic<T>::IsInternalAdWatchLimitReached() const {
    const Config::AdRulesShowSettings& rules = IsPlayerPayer() ? AdRules().Paying : AdRules().Normal;
    // A negative limit switches that check off, while 0 is reached at once. With a daily limit of
    // 3, the third watch of the day reaches it.
    if (rules.DailyLimit >= 0 && InternalCurrentDayWatchCount() >= rules.DailyLimit) return true;
    // Read only when the daily limit has not been reached, so either limit alone is enough to stop
    // in-house ads.
    return rules.WeeklyLimit >= 0 && InternalCurrentWeekWatchCount() >= rules.WeeklyLimit;
}

// The first in-house ad of a day has one spacing for all players; only the later ones depend on
// whether the player pays.
template <typename T>
int32_t AdSystemCommonLogic<T>::NextInternalAdShowCount(bool isInternalAdAlreadyWatched) const {
    if (!isInternalAdAlreadyWatched) return AdRules().FirstShowCount;
    return IsPlayerPayer() ? AdRules().Paying.NextShowCount : AdRules().Normal.NextShowCount;
}

// Paces in-house ads by the third-party ads watched since the last one. A target of 3 means that
// every third ad is in-house: after an in-house ad and two third-party ones the count is 2, which
// meets 3 - 1, so the answer is yes. A target of 1 or less is always met.
template <typename T>
bool AdSystemCommonLogic<T>::ShouldShowAdBasedOnHistory() const {
    const auto& entries = History().CurrentDayEntries;
    // Searching backwards relies on the list being in watch order, with the newest entry last.
    auto lastInternal = std::find_if(entries.rbegin(), entries.rend(),
                                     [](const DailyHistoryEntry& entry) { return !entry.IsThirdParty; });
    const bool isInternalAdWatched = lastInternal != entries.rend();
    // The steps back to the last in-house ad equal the third-party ads since then. If there was
    // none, the search ends at rend and the distance is the whole day's list. As the daily flush
    // empties that list, the spacing starts afresh with it.
    const int64_t thirdPartyCount = std::distance(entries.rbegin(), lastInternal);
    const int32_t target = NextInternalAdShowCount(isInternalAdWatched);
    // Widening the target before subtracting keeps even the lowest int32_t from overflowing.
    const bool answer = thirdPartyCount >= static_cast<int64_t>(target) - 1;
    CommonSettings->LogFormat(LogType::Log,
                              "Quillfern.AdSystemCommonLogic.ShouldShowNextInterstitial ({0}): shouldShowBasedOnHistory "
                              "= {1}, isInternalAdWatched = {2}, currentThirdPartyCount = {3}, "
                              "targetThirdPartyCount = {4}",
                              {ClassName(), answer, isInternalAdWatched, thirdPartyCount, target});
    return answer;
}

// Fills the caller's container, dropping its old content, and returns that same container. The
// filters run in a fixed order, and the readiness test comes last, so its log line appears only
// for ads that passed the others.
template <typename T>
std::vector<T>& AdSystemCommonLogic<T>::GetAllMatchingAds(std::vector<T>& container, bool useFallbackConfig) {
    const std::vector<T>& configs = GetAdConfigs(useFallbackConfig);
    container.clear();
    // Without the system's settings no app counts as installed (as no player counts as a payer).
    const auto* isInstalled =
        SystemSettings ? &SystemSettings->GetIsAppInstalledCallback() : nullptr;
    const ValidityMap& validity = AdConfigsState();
    for (const T& config : configs) {
        // The pointer may be null and the callback it leads to may be empty; both are tested
        // before the call.
        if (isInstalled && *isInstalled && (*isInstalled)(config.AppId)) continue;
        // From the fallback config only ads without a video are taken, even when an ad names an
        // image as well.
        if (useFallbackConfig && !config.Video.empty()) {
            CommonSettings->LogFormat(
                LogType::Log,
                "Quillfern.AdSystemCommonLogic.GetAllMatchingAds ({0}): skip ad '{1}' when image from fallback "
                "config is preferred",
                {ClassName(), config.Id});
            continue;
        }
        // An id that is not in the map has not been tried yet and passes. Only a stored false
        // excludes the ad, and it does so for as long as that entry stands.
        if (auto found = validity.find(config.Id); found != validity.end() && !found->second) {
            CommonSettings->LogFormat(LogType::Log,
                                      "Quillfern.AdSystemCommonLogic.GetAllMatchingAds ({0}): skip invalid ad '{1}'",
                                      {ClassName(), config.Id});
            continue;
        }
        // Readiness is tested only for a loaded remote config. Fallback ads, and any config in use
        // before the remote one has loaded, go through without it, and building the unit then
        // shows whether their media load.
        if (useFallbackConfig || !_runtimeStateHolder->State.IsRemoteConfigLoaded || ValidateAdConfig(config))
            container.push_back(config);
    }
    return container;
}

// Returns 0 for an empty list, which is no valid index, so callers must rule that out first. The
// weights vector is scratch space, refilled on each call in the order of the ads.
template <typename T>
std::size_t AdSystemCommonLogic<T>::GetLessWatchedAdIndex(const std::vector<T>& ads,
                                                          std::vector<int32_t>& weights) const {
    weights.clear();
    for (const T& ad : ads) weights.push_back(GetCurrentWeekAdWatchCountById(ad.Id));
    std::size_t index = 0;
    int32_t lowest = std::numeric_limits<int32_t>::max();
    // The strict comparison lets the earliest ad win a tie: weights 3, 1, 1 give index 1. Config
    // order therefore decides among equally watched ads.
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (weights[i] < lowest) {
            lowest = weights[i];
            index = i;
        }
    return index;
}

template <typename T>
std::optional<T> AdSystemCommonLogic<T>::TryGetMatchingAds(bool useFallbackConfig) {
    GetAllMatchingAds(AllMatchingAdsCache, useFallbackConfig);
    // This test is what makes the index below valid.
    if (AllMatchingAdsCache.empty()) return std::nullopt;
    const T& chosen = AllMatchingAdsCache[GetLessWatchedAdIndex(AllMatchingAdsCache, WatchCountCache)];
    CommonSettings->LogFormat(LogType::Log,
                              "Quillfern.AdSystemCommonLogic.TryGetMatchingRewardedVideo ({0}): ad found: Id = '{1}'",
                              {ClassName(), chosen.Id});
    // The optional holds a copy, so the result outlives the cache, which the next request clears.
    return chosen;
}

template <typename T>
typename AdSystemCommonLogic<T>::AdUnitStatePtr AdSystemCommonLogic<T>::CreateAdUnitForPlacement(
    const std::string& placementName, bool useFallbackConfig) {
    std::optional<T> config = TryGetMatchingAds(useFallbackConfig);
    // The pointer is valid for this call only, as the config is a local. With no match, null is
    // passed on, and the callee logs an error and returns null.
    return CreateAdUnitFromConfig(config ? &*config : nullptr, placementName, useFallbackConfig);
}

template <typename T>
void AdSystemCommonLogic<T>::TrackAdWatched(const std::string& id, const std::string& placementName,
                                            bool isThirdParty, bool isOfflineWatch) {
    CommonSettings->LogFormat(LogType::Log, "Quillfern.AdSystemCommonLogic.TrackAdWatched ({0}): isThirdParty = {1}",
                              {ClassName(), isThirdParty});
    // The values go in by position, and two of them are neighbouring booleans: swapped, they would
    // still compile and count the watch wrongly.
    History().Track(DailyHistoryEntry{id, isThirdParty, isOfflineWatch, placementName});
    // Saving has to follow the tracking, because it writes the record as it stands at that moment.
    // A failed save is only logged, and the watch stays in memory.
    _globalStateManager->SaveGlobalState();
}

// Changes the record in memory only. Nothing is saved here, nor in the weekly flush below, so the
// caller has to see to that.
template <typename T>
void AdSystemCommonLogic<T>::FlushDailyHistory() {
    CommonSettings->LogFormat(LogType::Log, "Quillfern.AdSystemCommonLogic.FlushDailyHistory ({0}): called", {ClassName()});
    History().FlushDaily();
}

template <typename T>
void AdSystemCommonLogic<T>::FlushWeeklyHistory() {
    CommonSettings->LogFormat(LogType::Log, "Quillfern.AdSystemCommonLogic.FlushWeeklyHistory ({0}): called", {ClassName()});
    History().FlushWeekly();
}

// A file that is unknown, has a null state or has not finished becoming ready gives the same
// answer: not ready.
template <typename T>
bool AdSystemCommonLogic<T>::IsResourceReady(const std::string& fileName) const {
    const auto& states = _runtimeStateHolder->State.RemoteResourceState;
    auto found = states.find(fileName);
    return found != states.end() && found->second && found->second->Ready;
}

// The member bodies are in this source file, so other sources can link only against the types
// instantiated here. A further kind of ad needs its own line.
template class AdSystemCommonLogic<Config::InterstitialConfig>;
template class AdSystemCommonLogic<Config::RewardedConfig>;

// The reference leads into the runtime state holder and follows whatever config is held there.
const std::vector<Config::InterstitialConfig>& AdSystemInterstitialLogic::GetAdConfigs(bool useFallbackConfig) const {
    return useFallbackConfig ? _runtimeStateHolder->FallbackConfig.Interstitials
                             : _runtimeStateHolder->Config.Interstitials;
}

// Turns an ad down only when it names both an image and a video and neither is ready; one ready
// file is enough to go on. Whether the media really load is settled when the unit is built.
bool AdSystemInterstitialLogic::ValidateAdConfig(const Config::InterstitialConfig& config) {
    const bool imageNotReady = !config.Image.empty() && !IsResourceReady(config.Image);
    const bool videoNotReady = !config.Video.empty() && !IsResourceReady(config.Video);
    if (!(imageNotReady && videoNotReady)) return true;
    CommonSettings->LogFormat(LogType::Log,
                              "Quillfern.AdSystemInterstitialLogic.ValidateAdConfig: skip non ready interstitial '{0}'",
                              {config.Id});
    return false;
}

AdSystemInterstitialLogic::AdUnitStatePtr AdSystemInterstitialLogic::CreateAdUnitFromConfig(
    const Config::InterstitialConfig* config, const std::string& placementName, bool useFallbackConfigVersion) {
    if (!config) {
        CommonSettings->Log(LogType::Error,
                            "Quillfern.AdSystemInterstitialLogic.CreateInterstitialAdUnitFromConfig: no config provided");
        return nullptr;
    }
    Units::SpritePtr sprite = _resourceManager->LoadSprite(config->Image);
    std::string videoUrl = _resourceManager->LoadVideoUrl(config->Video);
    // A clip is tried only when there is no video URL, so a unit never carries both.
    Units::VideoClipPtr clip = videoUrl.empty() ? _resourceManager->LoadVideoClip(config->Video) : nullptr;
    Units::SpritePtr appIcon = _resourceManager->LoadSprite(config->AppIcon);
    const std::string& version =
        useFallbackConfigVersion ? _runtimeStateHolder->FallbackConfig.Version : _runtimeStateHolder->Config.Version;
    // Any one of the sprite, the clip or the URL makes the ad usable. A missing app icon does not
    // count against it.
    if (sprite || clip || !videoUrl.empty()) {
        // Clears an earlier failure mark for this id, or stores its first success.
        AdConfigsState()[config->Id] = true;
        return std::make_shared<Units::InterstitialAdUnitState>(
            Units::AdUnitStateFields{config->Id, placementName, std::move(clip), std::move(videoUrl), config->Url,
                                     version, std::move(appIcon), config->AppTitle, config->AppDescription},
            std::move(sprite));
    }
    CommonSettings->LogFormat(LogType::Log,
                              "Quillfern.AdSystemInterstitialLogic.CreateInterstitialAdUnitFromConfig: interstitial is "
                              "invalid: Id = '{0}', Image = '{1}', Video = '{2}', Url = '{3}', Version = '{4}'",
                              {config->Id, config->Image, config->Video, config->Url, version});
    // From now on the filter passes over this id, so later requests choose among the other ads
    // instead of running into the same failure.
    AdConfigsState()[config->Id] = false;
    return nullptr;
}

// The flag has no effect here: both values give the same list, and the version below likewise
// comes from the main config.
const std::vector<Config::RewardedConfig>& AdSystemRewardedLogic::GetAdConfigs(bool) const {
    return _runtimeStateHolder->Config.RewardedVideos;
}

// An ad that names no video passes, since there is no file to wait for; the load below then
// decides.
bool AdSystemRewardedLogic::ValidateAdConfig(const Config::RewardedConfig& config) {
    if (config.Video.empty() || IsResourceReady(config.Video)) return true;
    CommonSettings->LogFormat(LogType::Log,
                              "Quillfern.AdSystemRewardedLogic.ValidateAdConfig: skip non ready rewarded video '{0}'",
                              {config.Id});
    return false;
}

AdSystemRewardedLogic::AdUnitStatePtr AdSystemRewardedLogic::CreateAdUnitFromConfig(
    const Config::RewardedConfig* config, const std::string& placementName, bool) {
    if (!config) {
        CommonSettings->Log(LogType::Error,
                            "Quillfern.AdSystemRewardedLogic.CreateRewardedUnitFromConfig: no config provided");
        return nullptr;
    }
    std::string videoUrl = _resourceManager->LoadVideoUrl(config->Video);
    Units::VideoClipPtr clip = videoUrl.empty() ? _resourceManager->LoadVideoClip(config->Video) : nullptr;
    Units::SpritePtr appIcon = _resourceManager->LoadSprite(config->AppIcon);
    const std::string& version = _runtimeStateHolder->Config.Version;
    // Unlike an interstitial, a rewarded ad cannot fall back on a picture, so without a clip or a
    // URL it is marked as failed.
    if (clip || !videoUrl.empty()) {
        AdConfigsState()[config->Id] = true;
        return std::make_shared<Units::RewardedAdUnitState>(
            Units::AdUnitStateFields{config->Id, placementName, std::move(clip), std::move(videoUrl), config->Url,
                                     version, std::move(appIcon), config->AppTitle, config->AppDescription});
    }
    CommonSettings->LogFormat(LogType::Log,
                              "Quillfern.AdSystemRewardedLogic.CreateRewardedUnitFromConfig: rewarded video is invalid: "
                              "Id = '{0}', Video = '{1}', Url = '{2}', Version = '{3}'",
                              {config->Id, config->Video, config->Url, version});
    AdConfigsState()[config->Id] = false;
    return nullptr;
}

}  // namespace Quillfern::AdSystem::Logic
