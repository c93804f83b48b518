/*
 * Turns the host's constructor arguments into a complete settings object. Durations and four of
 * the callbacks are resolved here, once, so the getters return stored values and never have to
 * choose a fallback. The fallback callbacks are function-local statics, built on the first call
 * and shared afterwards; a settings object that needs one stores its own copy.
 */
#include "ads/system/settings/AdSystemSettings.h"

#include <utility>

namespace Quillfern::AdSystem {

const GameTimeCallback& AdSystemSettings::Defaults::GameTimeCallback() {
    // The alias is written with its full namespace because, inside this function, the plain name
    // finds the member function and not the type. The clock is the device's wall clock, so the
    // returned time can jump forwards or backwards when the device time is changed.
    static const ::Quillfern::AdSystem::GameTimeCallback callback = [] { return std::chrono::system_clock::now(); };
    return callback;
}

const IsFeatureEnabledCallback& AdSystemSettings::Defaults::IsFeatureEnabledCallback() {
    // Without a host callback the feature counts as switched on, so a host that needs a switch
    // must pass its own.
    static const ::Quillfern::AdSystem::IsFeatureEnabledCallback callback = [] { return true; };
    return callback;
}

const IsAppInstalledCallback& AdSystemSettings::Defaults::IsAppInstalledCallback() {
    // The app id is ignored: each id, even an empty one, is reported as not installed.
    static const ::Quillfern::AdSystem::IsAppInstalledCallback callback = [](const std::string&) { return false; };
    return callback;
}

const IsAdNetworkEnabledCallback& AdSystemSettings::Defaults::IsAdNetworkEnabledCallback() {
    static const ::Quillfern::AdSystem::IsAdNetworkEnabledCallback callback = [] { return false; };
    return callback;
}

// Parameters are taken by value and moved into the fields. Each fallback tests the parameter
// before moving from it, so an empty callback selects the shared default and a set one is kept.
// For durations, nullopt for the connection interval gives 3 seconds, while an explicit 0 or a
// negative value is stored unchanged, as no range is checked here.
AdSystemSettings::AdSystemSettings(
    AppsFlyerLogEventCallback appsFlyerLogEvent, IsPlayerPayerCallback isPlayerPayer,
    TotalMoneySpentCallback totalMoneySpent, AmplitudeLogEventCallback amplitudeLogEvent,
    SetUserPropertyCallback setUserProperty, bool sendInternalAdWatchEvents, bool sendThirdPartyAdWatchEvents,
    bool isRemoteAssetDownloadEnabled, bool downloadRemoteConfigImmediately,
    std::optional<TimeSpan> remoteConfigFailRetryInterval, std::optional<TimeSpan> remoteConfigSuccessRetryInterval,
    std::optional<TimeSpan> remoteResourceFailRetryInterval, std::optional<TimeSpan> connectionRetryInterval,
    bool useETagCaching, bool validateEmbeddedResourcesInEditor, bool useEditorResources, RemoteUrlCallback remoteUrl,
    GameTimeCallback gameTime, IsFeatureEnabledCallback isFeatureEnabled, SaveCallback save,
    IsAppInstalledCallback isAppInstalled, IsAdNetworkEnabledCallback isAdNetworkEnabled)
    : _appsFlyerLogEvent(std::move(appsFlyerLogEvent)),
      _isPlayerPayer(std::move(isPlayerPayer)),
      _totalMoneySpent(std::move(totalMoneySpent)),
      _amplitudeLogEvent(std::move(amplitudeLogEvent)),
      _setUserProperty(std::move(setUserProperty)),
      _sendInternalAdWatchEvents(sendInternalAdWatchEvents),
      _sendThirdPartyAdWatchEvents(sendThirdPartyAdWatchEvents),
      _isRemoteAssetDownloadEnabled(isRemoteAssetDownloadEnabled),
      _downloadRemoteConfigImmediately(downloadRemoteConfigImmediately),
      _remoteConfigFailRetryInterval(remoteConfigFailRetryInterval.value_or(Defaults::RemoteConfigFailRetryInterval)),
      _remoteConfigSuccessRetryInterval(
          remoteConfigSuccessRetryInterval.value_or(Defaults::RemoteConfigSuccessRetryInterval)),
      _remoteResourceFailRetryInterval(
          remoteResourceFailRetryInterval.value_or(Defaults::RemoteResourceFailRetryInterval)),
      _connectionRetryInterval(connectionRetryInterval.value_or(Defaults::ConnectionRetryInterval)),
      _useETagCaching(useETagCaching),
      _validateEmbeddedResourcesInEditor(validateEmbeddedResourcesInEditor),
      _useEditorResources(useEditorResources),
      _remoteUrl(std::move(remoteUrl)),
      _gameTime(gameTime ? std::move(gameTime) : Defaults::GameTimeCallback()),
      _isFeatureEnabled(isFeatureEnabled ? std::move(isFeatureEnabled) : Defaults::IsFeatureEnabledCallback()),
      _save(std::move(save)),
      _isAppInstalled(isAppInstalled ? std::move(isAppInstalled) : Defaults::IsAppInstalledCallback()),
      _isAdNetworkEnabled(isAdNetworkEnabled ? std::move(isAdNetworkEnabled)
                                             : Defaults::IsAdNetworkEnabledCallback()) {}

}  // namespace Quillfern::AdSystem
