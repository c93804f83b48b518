#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ads/system/AdError.h"
#include "ads/system/history/AdSystemGlobalState.h"
#include "ads/system/settings/AdSystemSettings.h"
#include "ads/system/units/AdUnitState.h"
#include "ads/window/AdCommonSettings.h"
#include "adnetwork/AdData.h"

namespace Quillfern::AdSystem::Analytics {

// Where an in-house ad came from, as the watch events write it.
enum class AdNetworkSource : int32_t { ad_module = 0, brellix = 1, epom = 2 };

const char* ToString(AdSystemAdType type);
const char* ToString(AdNetworkState state);
const char* ToString(AdNetworkSource source);

// Turns the in-house ad system's watch results into analytics events and user
// properties. It sends nothing itself: everything goes to the callbacks of the
// ad system settings, each checked for absence. Event values are int32_t
// numbers, bool flags, std::string texts and, for "ad_network_source" of an
// own creative, the AdNetworkSource value.
class AdSystemAnalytics {
public:
    static constexpr const char* AdModuleVersion = "6.4.0";
    static constexpr const char* AdNetworkVersion = "2.5.0";
    static constexpr int32_t AttributionMilestones[] = {1, 5, 10, 25, 50, 100};

    AdSystemAnalytics(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                      std::shared_ptr<const AdSystemSettings> systemSettings);

    void SetUserProperty(const std::string& name, int32_t value) const;
    void SetUserProperty(const std::string& name, const std::string& value) const;
    // The seven user properties, in their order, from the history and the
    // player's paying type ("whale", "paying", "not_paying" or "unknown").
    void SetupUserProperties(const History::AdSystemGlobalState& history, const std::string& playerPayingType) const;

    void SendAmplitudeInternalInterstitialWatchEvent(const Units::IAdUnitState& unit, bool clicked,
                                                     int32_t dailyWatchCount, int32_t dailyIndex, int32_t weeklyIndex,
                                                     bool loadingError, bool isOfflineWatch, bool isAdNetworkTurn,
                                                     AdNetworkState adNetworkState, const AdError* error) const;
    void SendAmplitudeAdNetworkInterstitialWatchEvent(const VelloranAdNetwork::AdData& adData, int32_t dailyWatchCount,
                                                      int32_t dailyIndex, int32_t weeklyIndex, bool isOfflineWatch,
                                                      bool isAdNetworkTurn, AdNetworkState adNetworkState,
                                                      const std::string& serviceKey, const AdError* error) const;
    void SendAmplitudeThirdPartyInterstitialWatchEvent(const EventProperties* impressionData,
                                                       const std::string& placementName, int32_t dailyWatchCount,
                                                       const AdError* error) const;
    void SendAmplitudeInternalRewardedWatchEvent(const Units::IAdUnitState& unit, bool clicked,
                                                 int32_t dailyWatchCount, int32_t dailyIndex, int32_t weeklyIndex,
                                                 const EventProperties* customProperties, bool loadingError,
                                                 bool isAdNetworkTurn, AdNetworkState adNetworkState,
                                                 const AdError* error) const;
    void SendAmplitudeAdNetworkRewardedWatchEvent(const VelloranAdNetwork::AdData& adData, int32_t dailyWatchCount,
                                                  int32_t dailyIndex, int32_t weeklyIndex,
                                                  const EventProperties* customProperties, bool isAdNetworkTurn,
                                                  AdNetworkState adNetworkState, const std::string& serviceKey,
                                                  const AdError* error) const;
    void SendAmplitudeThirdPartyRewardedWatchEvent(const EventProperties* impressionData,
                                                   const std::string& placementName, int32_t dailyWatchCount,
                                                   const AdError* error) const;
    // The attribution event of a mediated watch: only at the milestone counts.
    void SendAppsflyerWatchEvent(std::string_view nameFormat, int32_t watchCount) const;

    // Adds the keys the event lacks; a key it has keeps the event's value and is logged.
    void SafeAddAdditionalParameters(EventProperties& properties, const EventProperties* additional) const;
    void SendAmplitudeWatchEvent(const std::string& eventName, EventProperties properties, const AdError* error) const;

private:
    EventProperties InternalProperties(const Units::IAdUnitState& unit, AdSystemAdType type, bool clicked,
                                       int32_t dailyWatchCount, int32_t dailyIndex, int32_t weeklyIndex,
                                       bool loadingError, bool isAdNetworkTurn, AdNetworkState state) const;
    EventProperties AdNetworkProperties(const VelloranAdNetwork::AdData& adData, AdSystemAdType type,
                                        int32_t dailyWatchCount, int32_t dailyIndex, int32_t weeklyIndex,
                                        bool isAdNetworkTurn, AdNetworkState state,
                                        const std::string& serviceKey) const;
    EventProperties ThirdPartyProperties(AdSystemAdType type, const std::string& placementName,
                                         int32_t dailyWatchCount) const;

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdSystemSettings> _systemSettings;
};

}  // namespace Quillfern::AdSystem::Analytics
