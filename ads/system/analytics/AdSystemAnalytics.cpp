/*
 * Builds the property maps of ad watch events and the user properties, and passes them to the
 * callbacks held by the system settings. Watch events come in three families, in-house creative,
 * ad network and mediated ad, each with its own builder for the default keys. A send method checks
 * the settings flag of its family, builds the defaults, adds what is special to the ad kind and
 * ends in SendAmplitudeWatchEvent, which adds the error and calls out. The methods are const and
 * keep no counts: every watch count and index comes from the caller or from the history passed in.
 */
#include "ads/system/analytics/AdSystemAnalytics.h"

#include <algorithm>

#include "foundation/util/CompositeFormat.h"

namespace Quillfern::AdSystem::Analytics {

using AdCommon::LogType;

// Every value other than RewardedVideo reads as "Interstitial", so a new ad type needs its own
// branch here before it is sent.
const char* ToString(AdSystemAdType type) {
    return type == AdSystemAdType::RewardedVideo ? "RewardedVideo" : "Interstitial";
}

// The switch has no default, which lets a compiler warn when a new enumerator lacks its text. The
// return after it covers an integer cast to a value outside the enumeration.
const char* ToString(AdNetworkState state) {
    switch (state) {
        case AdNetworkState::UNKNOWN: return "UNKNOWN";
        case AdNetworkState::FEATURE_FLAG_DISABLED: return "FEATURE_FLAG_DISABLED";
        case AdNetworkState::NO_INTERNET_REACHABLE: return "NO_INTERNET_REACHABLE";
        case AdNetworkState::IRONSOURCE_TURN: return "IRONSOURCE_TURN";
        case AdNetworkState::AD_NETWORK_TURN: return "AD_NETWORK_TURN";
        case AdNetworkState::IRONSOURCE_UNAVAILABLE: return "IRONSOURCE_UNAVAILABLE";
        case AdNetworkState::PLAYER_IS_WHALE: return "PLAYER_IS_WHALE";
    }
    return "UNKNOWN";
}

// InternalProperties stores the AdNetworkSource value itself and not this text, so changing a text
// here does not change what that event carries.
const char* ToString(AdNetworkSource source) {
    switch (source) {
        case AdNetworkSource::ad_module: return "ad_module";
        case AdNetworkSource::brellix: return "brellix";
        case AdNetworkSource::epom: return "epom";
    }
    return "ad_module";
}

AdSystemAnalytics::AdSystemAnalytics(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                     std::shared_ptr<const AdSystemSettings> systemSettings)
    : _commonSettings(std::move(commonSettings)), _systemSettings(std::move(systemSettings)) {}

// Numbers leave as decimal text, 12 as "12", so the callback has to deal with strings only.
void AdSystemAnalytics::SetUserProperty(const std::string& name, int32_t value) const {
    SetUserProperty(name, std::to_string(value));
}

void AdSystemAnalytics::SetUserProperty(const std::string& name, const std::string& value) const {
    const auto& callback = _systemSettings->GetSetUserPropertyCallback();
    // Returning ahead of the log line means the log names only properties that were really handed
    // to a callback.
    if (!callback) return;
    _commonSettings->LogFormat(
        LogType::Log, "Quillfern.AdSystemAnalytics.SetUserProperty: propertyName = '{0}', propertyValue = '{1}'",
        {name, value});
    callback(name, value);
}

// Pushes the complete set on each call and compares nothing with earlier values, so calling it
// again simply repeats the properties with the current history.
void AdSystemAnalytics::SetupUserProperties(const History::AdSystemGlobalState& history,
                                            const std::string& playerPayingType) const {
    const History::AdHistory& interstitials = history.InterstitialHistory;
    const History::AdHistory& rewarded = history.RewardedHistory;
    SetUserProperty("ad_watched_total", history.TotalAdWatchedCount());
    // Own and mediated watches count together here, while the ad_module property below holds the
    // own part alone: 4 own and 9 mediated interstitials give 13 and 4. The sum goes through
    // SaturatingAdd because a plain + on int32_t is undefined on overflow.
    SetUserProperty("ad_interstitial_watched",
                    History::SaturatingAdd(interstitials.InternalWatchCount(), interstitials.ThirdPartyWatchCount()));
    SetUserProperty("ad_module_interstitial_watched", interstitials.InternalWatchCount());
    SetUserProperty("ad_interstitial_offline_watched", interstitials.InternalWatchOfflineCount());
    SetUserProperty("ad_rewarded_watched",
                    History::SaturatingAdd(rewarded.InternalWatchCount(), rewarded.ThirdPartyWatchCount()));
    SetUserProperty("ad_module_rewarded_watched", rewarded.InternalWatchCount());
    // The paying type goes out exactly as the caller wrote it; nothing here maps or checks the
    // text.
    SetUserProperty("ad_module_user_paying", playerPayingType);
}

// Default keys for an own creative. The set has no "ad_network" key, which is what tells it from
// an ad network event, since both carry "ad_module" as true.
EventProperties AdSystemAnalytics::InternalProperties(const Units::IAdUnitState& unit, AdSystemAdType type,
                                                      bool clicked, int32_t dailyWatchCount, int32_t dailyIndex,
                                                      int32_t weeklyIndex, bool loadingError, bool isAdNetworkTurn,
                                                      AdNetworkState state) const {
    // The ToString results are wrapped in std::string because a bare const char* is not among the
    // value types events carry. Keys are matched exactly, so the capital in "Click" matters to
    // whoever reads the event. The two indexes go under "daily_count" and "weekly_count", apart
    // from "daily_watch_count". "ad_network_source" holds an enum value here but a string in
    // AdNetworkProperties, so a callback must accept both types under that key.
    return EventProperties{{"daily_watch_count", dailyWatchCount},
                           {"ad_type", std::string(ToString(type))},
                           {"ad_placement", unit.Placement()},
                           {"creative_id", unit.Id()},
                           {"creative_type", unit.Type()},
                           {"ad_module", true},
                           {"ad_module_version", std::string(AdModuleVersion)},
                           {"Click", clicked},
                           {"loading_error", loadingError},
                           {"ad_config_version", unit.Version()},
                           {"daily_count", dailyIndex},
                           {"weekly_count", weeklyIndex},
                           {"ad_network_turn", isAdNetworkTurn},
                           {"ad_network_state", std::string(ToString(state))},
                           {"ad_network_source", AdNetworkSource::ad_module}};
}

// Default keys for an ad served by an ad network. Company and set ids stand where an own creative
// has its id, and there is no "loading_error" or "ad_config_version".
EventProperties AdSystemAnalytics::AdNetworkProperties(const VelloranAdNetwork::AdData& adData, AdSystemAdType type,
                                                       int32_t dailyWatchCount, int32_t dailyIndex,
                                                       int32_t weeklyIndex, bool isAdNetworkTurn,
                                                       AdNetworkState state, const std::string& serviceKey) const {
    // The click flag is read from adData at this moment, so the event must be sent after the click
    // state is final; own creatives get the flag as a parameter instead.
    return EventProperties{{"daily_watch_count", dailyWatchCount},
                           {"ad_type", std::string(ToString(type))},
                           {"ad_placement", adData.PlacementName},
                           {"creative_type", adData.CreativeType},
                           {"ad_company_id", adData.CompanyId},
                           {"ad_set_id", adData.AdSetId},
                           {"ad_module", true},
                           {"ad_module_version", std::string(AdModuleVersion)},
                           {"ad_network", true},
                           {"ad_network_version", std::string(AdNetworkVersion)},
                           {"Click", adData.IsClicked},
                           {"daily_count", dailyIndex},
                           {"weekly_count", weeklyIndex},
                           {"ad_network_turn", isAdNetworkTurn},
                           {"ad_network_state", std::string(ToString(state))},
                           {"ad_network_source", serviceKey}};
}

// Default keys for a mediated ad. It has no click flag, indexes or creative keys; such details can
// arrive only through the impression data merged in afterwards.
EventProperties AdSystemAnalytics::ThirdPartyProperties(AdSystemAdType type, const std::string& placementName,
                                                        int32_t dailyWatchCount) const {
    // A mediated ad is never the in-house turn: its state is always the mediation's turn.
    return EventProperties{{"daily_watch_count", dailyWatchCount},
                           {"ad_type", std::string(ToString(type))},
                           {"ad_placement", placementName},
                           {"ad_module", false},
                           {"ad_module_version", std::string(AdModuleVersion)},
                           {"ad_network_turn", false},
                           {"ad_network_state", std::string(ToString(AdNetworkState::IRONSOURCE_TURN))}};
}

void AdSystemAnalytics::SendAmplitudeInternalInterstitialWatchEvent(const Units::IAdUnitState& unit, bool clicked,
                                                                    int32_t dailyWatchCount, int32_t dailyIndex,
                                                                    int32_t weeklyIndex, bool loadingError,
                                                                    bool isOfflineWatch, bool isAdNetworkTurn,
                                                                    AdNetworkState adNetworkState,
                                                                    const AdError* error) const {
    // The flag is tested first so that a switched-off family costs no property building. The same
    // flag governs own creatives and ad network ads.
    if (!_systemSettings->SendInternalAdWatchEvents()) return;
    EventProperties properties = InternalProperties(unit, AdSystemAdType::Interstitial, clicked, dailyWatchCount,
                                                    dailyIndex, weeklyIndex, loadingError, isAdNetworkTurn,
                                                    adNetworkState);
    // "offline_mode" is added here and not in the builder because the rewarded events share that
    // builder and do not get this key by default.
    properties["offline_mode"] = isOfflineWatch;
    SendAmplitudeWatchEvent("ad_interstitial", std::move(properties), error);
}

void AdSystemAnalytics::SendAmplitudeAdNetworkInterstitialWatchEvent(
    const VelloranAdNetwork::AdData& adData, int32_t dailyWatchCount, int32_t dailyIndex, int32_t weeklyIndex,
    bool isOfflineWatch, bool isAdNetworkTurn, AdNetworkState adNetworkState, const std::string& serviceKey,
    const AdError* error) const {
    // Own creatives and ad network ads share both this flag and the event name, so turning the
    // flag off silences the two together.
    if (!_systemSettings->SendInternalAdWatchEvents()) return;
    EventProperties properties = AdNetworkProperties(adData, AdSystemAdType::Interstitial, dailyWatchCount,
                                                     dailyIndex, weeklyIndex, isAdNetworkTurn, adNetworkState,
                                                     serviceKey);
    properties["offline_mode"] = isOfflineWatch;
    SendAmplitudeWatchEvent("ad_interstitial", std::move(properties), error);
}

void AdSystemAnalytics::SendAmplitudeThirdPartyInterstitialWatchEvent(const EventProperties* impressionData,
                                                                      const std::string& placementName,
                                                                      int32_t dailyWatchCount,
                                                                      const AdError* error) const {
    // Mediated ads have a flag of their own and can be reported while in-house ones are not, or
    // the other way round.
    if (!_systemSettings->SendThirdPartyAdWatchEvents()) return;
    EventProperties properties = ThirdPartyProperties(AdSystemAdType::Interstitial, placementName, dailyWatchCount);
    // Must be set before the merge: a key already present wins, so impression data holding
    // "offline_mode" as true still leaves false in the event and only causes a warning.
    properties["offline_mode"] = false;
    SafeAddAdditionalParameters(properties, impressionData);
    SendAmplitudeWatchEvent("ad_interstitial", std::move(properties), error);
}

void AdSystemAnalytics::SendAmplitudeInternalRewardedWatchEvent(const Units::IAdUnitState& unit, bool clicked,
                                                                int32_t dailyWatchCount, int32_t dailyIndex,
                                                                int32_t weeklyIndex,
                                                                const EventProperties* customProperties,
                                                                bool loadingError, bool isAdNetworkTurn,
                                                                AdNetworkState adNetworkState,
                                                                const AdError* error) const {
    if (!_systemSettings->SendInternalAdWatchEvents()) return;
    EventProperties properties = InternalProperties(unit, AdSystemAdType::RewardedVideo, clicked, dailyWatchCount,
                                                    dailyIndex, weeklyIndex, loadingError, isAdNetworkTurn,
                                                    adNetworkState);
    // The merge comes after the defaults are built, so a custom property can extend the event but
    // cannot replace a default such as "ad_type".
    SafeAddAdditionalParameters(properties, customProperties);
    SendAmplitudeWatchEvent("ad_rewarded_video", std::move(properties), error);
}

void AdSystemAnalytics::SendAmplitudeAdNetworkRewardedWatchEvent(
    const VelloranAdNetwork::AdData& adData, int32_t dailyWatchCount, int32_t dailyIndex, int32_t weeklyIndex,
    const EventProperties* customProperties, bool isAdNetworkTurn, AdNetworkState adNetworkState,
    const std::string& serviceKey, const AdError* error) const {
    if (!_systemSettings->SendInternalAdWatchEvents()) return;
    EventProperties properties = AdNetworkProperties(adData, AdSystemAdType::RewardedVideo, dailyWatchCount,
                                                     dailyIndex, weeklyIndex, isAdNetworkTurn, adNetworkState,
                                                     serviceKey);
    // A null customProperties is fine and leaves just the defaults; the same holds for the
    // impression data of mediated ads.
    SafeAddAdditionalParameters(properties, customProperties);
    SendAmplitudeWatchEvent("ad_rewarded_video", std::move(properties), error);
}

// Uses the same event name as the in-house rewarded events; "ad_module" being false is what marks
// the ad as mediated.
void AdSystemAnalytics::SendAmplitudeThirdPartyRewardedWatchEvent(const EventProperties* impressionData,
                                                                  const std::string& placementName,
                                                                  int32_t dailyWatchCount,
                                                                  const AdError* error) const {
    if (!_systemSettings->SendThirdPartyAdWatchEvents()) return;
    EventProperties properties = ThirdPartyProperties(AdSystemAdType::RewardedVideo, placementName, dailyWatchCount);
    SafeAddAdditionalParameters(properties, impressionData);
    SendAmplitudeWatchEvent("ad_rewarded_video", std::move(properties), error);
}

// With "ad_type" already in the event, additional properties of "ad_type" and "level" add only
// "level" and log one warning. The additional map is left unchanged.
void AdSystemAnalytics::SafeAddAdditionalParameters(EventProperties& properties,
                                                    const EventProperties* additional) const {
    if (!additional) return;
    for (const auto& [key, value] : *additional) {
        if (properties.contains(key)) {
            _commonSettings->LogFormat(LogType::Warning,
                                       "Quillfern.AdSystemAnalytics.SafeAddAdditionalParameters: key '{0}' is "
                                       "duplicated in custom & default event properties",
                                       {key});
            // One clash skips that key only; the remaining keys are still merged.
            continue;
        }
        properties.emplace(key, value);
    }
}

// Last step of every watch event. It does not look at the settings flags, so a caller that comes
// here directly sends the event whatever they say. The properties are taken by value, so the error
// keys never show up in a map the caller keeps.
void AdSystemAnalytics::SendAmplitudeWatchEvent(const std::string& eventName, EventProperties properties,
                                                const AdError* error) const {
    const auto& callback = _systemSettings->GetAmplitudeLogEventCallback();
    if (!callback) return;
    // Written after every merge and by assignment, so these values replace any custom or
    // impression property of the same name. A null error adds neither key, and a reader can take
    // their absence as a watch without an error.
    if (error) {
        properties["is_error_code"] = error->Code;
        properties["is_error_description"] = error->Description;
    }
    _commonSettings->LogFormat(LogType::Log, "Quillfern.AdSystemAnalytics.SendAmplitudeWatchEvent: '{0}'",
                               {eventName});
    callback(eventName, properties);
}

// The count becomes part of the event name, so a format like "watched_{0}" with 10 gives
// "watched_10", and each milestone is a separate event.
void AdSystemAnalytics::SendAppsflyerWatchEvent(std::string_view nameFormat, int32_t watchCount) const {
    const auto& callback = _systemSettings->GetAppsFlyerLogEventCallback();
    if (!callback) return;
    // Formatted before the milestone test because the skip message shows the name as well.
    const std::string name = QF::Utils::FormatComposite(nameFormat, {QF::Utils::FormatArg(watchCount)});
    // The match is exact: 10 is sent, 11 is skipped. A count that jumps from 9 to 11 never sends
    // the event for 10, so the method has to be called for each single watch.
    const bool milestone = std::ranges::find(AttributionMilestones, watchCount) != std::end(AttributionMilestones);
    if (!milestone) {
        _commonSettings->LogFormat(LogType::Log, "Quillfern.AdSystemAnalytics.SendAppsflyerWatchEvent: '{0}' (skip event)",
                                   {name});
        return;
    }
    _commonSettings->LogFormat(LogType::Log, "Quillfern.AdSystemAnalytics.SendAppsflyerWatchEvent: '{0}' (send event)",
                               {name});
    // The property map stays empty, as the name already carries the count.
    callback(name, EventProperties{});
}

}  // namespace Quillfern::AdSystem::Analytics
