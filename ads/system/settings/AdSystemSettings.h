/*
 * Carries the host's choices to the ad system as a single object: callbacks that are asked again
 * at each call, and flags and intervals that are fixed at construction. Values flow one way, from
 * the constructor through private fields to const getters, and there are no setters. Defaults come
 * in by two routes: flags through default arguments, durations and four callbacks through
 * fallbacks in the constructor body's source file. The resource manager keeps the object through a
 * shared pointer to const, so it reads the same settings for as long as it holds them.
 */
#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Quillfern::AdSystem {

// A date and time of the game clock; the ad system reads its calendar date in UTC.
using DateTime = std::chrono::system_clock::time_point;
using TimeSpan = std::chrono::duration<double>;
using EventProperties = std::map<std::string, std::any>;

// The callbacks through which the host feeds the ad system.
using AppsFlyerLogEventCallback = std::function<void(const std::string& eventName, const EventProperties& properties)>;
using AmplitudeLogEventCallback = std::function<void(const std::string& eventName, const EventProperties& properties)>;
using SetUserPropertyCallback = std::function<void(const std::string& name, const std::string& value)>;
using IsPlayerPayerCallback = std::function<bool()>;
using TotalMoneySpentCallback = std::function<float()>;
using RemoteUrlCallback = std::function<std::string()>;
using GameTimeCallback = std::function<DateTime()>;
using IsFeatureEnabledCallback = std::function<bool()>;
using SaveCallback = std::function<void(const std::string& json)>;
using IsAppInstalledCallback = std::function<bool(const std::string& appId)>;
using IsAdNetworkEnabledCallback = std::function<bool()>;

// How the host configures the in-house ad system: built once, never changed.
// Every user checks an optional callback for absence before calling it: no
// analytics callback means no events, no URL callback no downloads, no save
// callback the device preferences.
class AdSystemSettings {
public:
    // The one place for fallback values, read by both the default arguments and the constructor's
    // initializers. A flag is used as a default argument, so it is filled in where the constructor
    // is called, and changing it takes effect only in callers that are recompiled. The intervals
    // are read inside the constructor instead, when it receives nullopt.
    class Defaults {
    public:
        // Whole chrono units convert implicitly to TimeSpan, which counts seconds in a double, so
        // 15 minutes is stored as 900.0. The constructor passes these constants to value_or, which
        // binds a reference to them; as static constexpr members they are implicitly inline and
        // need no separate definition.
        static constexpr TimeSpan RemoteConfigFailRetryInterval = std::chrono::minutes(15);
        // Stored as 3600.0 seconds, so with the defaults a successful configuration is kept four
        // times as long as a failed attempt before the next one.
        static constexpr TimeSpan RemoteConfigSuccessRetryInterval = std::chrono::hours(1);
        static constexpr TimeSpan RemoteResourceFailRetryInterval = std::chrono::minutes(3);
        // The shortest of the four intervals: a brief pause once the connection returns, not the
        // spacing between failed attempts.
        static constexpr TimeSpan ConnectionRetryInterval = std::chrono::seconds(3);
        static constexpr bool SendInternalAdWatchEvents = false;
        static constexpr bool SendThirdPartyAdWatchEvents = false;
        // Off unless the host passes true, unlike the feature callback, whose default answer is
        // true.
        static constexpr bool IsRemoteAssetDownloadEnabled = false;
        static constexpr bool DownloadRemoteConfigImmediately = true;
        static constexpr bool UseETagCaching = true;
        static constexpr bool ValidateEmbeddedResourcesInEditor = true;
        static constexpr bool UseEditorResources = false;
        // Shared callbacks, made on first use.
        static const ::Quillfern::AdSystem::GameTimeCallback& GameTimeCallback();  // the current UTC time
        // The leading :: and full namespace are required: the function has the same name as the
        // type it returns, and an unqualified name would clash with it in this class.
        static const ::Quillfern::AdSystem::IsFeatureEnabledCallback& IsFeatureEnabledCallback();  // true
        static const ::Quillfern::AdSystem::IsAppInstalledCallback& IsAppInstalledCallback();      // false
        static const ::Quillfern::AdSystem::IsAdNetworkEnabledCallback& IsAdNetworkEnabledCallback();  // false
    };

    // The first three callbacks have no default; they may still be empty. An
    // absent duration takes its default (an explicit zero stays zero); an
    // absent game-time, feature, installed-app or ad-network callback takes
    // the default callback.
    AdSystemSettings(AppsFlyerLogEventCallback appsFlyerLogEvent, IsPlayerPayerCallback isPlayerPayer,
                     TotalMoneySpentCallback totalMoneySpent, AmplitudeLogEventCallback amplitudeLogEvent = {},
                     SetUserPropertyCallback setUserProperty = {},
                     bool sendInternalAdWatchEvents = Defaults::SendInternalAdWatchEvents,
                     bool sendThirdPartyAdWatchEvents = Defaults::SendThirdPartyAdWatchEvents,
                     bool isRemoteAssetDownloadEnabled = Defaults::IsRemoteAssetDownloadEnabled,
                     bool downloadRemoteConfigImmediately = Defaults::DownloadRemoteConfigImmediately,
                     std::optional<TimeSpan> remoteConfigFailRetryInterval = std::nullopt,
                     std::optional<TimeSpan> remoteConfigSuccessRetryInterval = std::nullopt,
                     std::optional<TimeSpan> remoteResourceFailRetryInterval = std::nullopt,
                     std::optional<TimeSpan> connectionRetryInterval = std::nullopt,
                     bool useETagCaching = Defaults::UseETagCaching,
                     bool validateEmbeddedResourcesInEditor = Defaults::ValidateEmbeddedResourcesInEditor,
                     bool useEditorResources = Defaults::UseEditorResources, RemoteUrlCallback remoteUrl = {},
                     GameTimeCallback gameTime = {}, IsFeatureEnabledCallback isFeatureEnabled = {},
                     SaveCallback save = {}, IsAppInstalledCallback isAppInstalled = {},
                     IsAdNetworkEnabledCallback isAdNetworkEnabled = {});

    // Callback getters carry a Get prefix because the plain names are type aliases, which a member
    // of the same name would hide inside the class. They return references to the fields, so a
    // caller must not keep one beyond the life of the settings object. This callback and the four
    // after it are stored as given, and calling an empty std::function throws
    // std::bad_function_call.
    const AppsFlyerLogEventCallback& GetAppsFlyerLogEventCallback() const { return _appsFlyerLogEvent; }
    const IsPlayerPayerCallback& GetIsPlayerPayerCallback() const { return _isPlayerPayer; }
    const TotalMoneySpentCallback& GetTotalMoneySpentCallback() const { return _totalMoneySpent; }
    const AmplitudeLogEventCallback& GetAmplitudeLogEventCallback() const { return _amplitudeLogEvent; }
    const SetUserPropertyCallback& GetSetUserPropertyCallback() const { return _setUserProperty; }
    // Flags are returned by value and cannot change during the object's life, so a condition that
    // may vary while the game runs belongs in a callback.
    bool SendInternalAdWatchEvents() const { return _sendInternalAdWatchEvents; }
    bool SendThirdPartyAdWatchEvents() const { return _sendThirdPartyAdWatchEvents; }
    bool IsRemoteAssetDownloadEnabled() const { return _isRemoteAssetDownloadEnabled; }
    bool DownloadRemoteConfigImmediately() const { return _downloadRemoteConfigImmediately; }
    // The intervals are already resolved, with no optional left to unwrap. They are in seconds,
    // the result of count() being a double, and may be zero if the host asked for that.
    TimeSpan RemoteConfigFailRetryInterval() const { return _remoteConfigFailRetryInterval; }
    TimeSpan RemoteConfigSuccessRetryInterval() const { return _remoteConfigSuccessRetryInterval; }
    TimeSpan RemoteResourceFailRetryInterval() const { return _remoteResourceFailRetryInterval; }
    TimeSpan ConnectionRetryInterval() const { return _connectionRetryInterval; }
    bool UseETagCaching() const { return _useETagCaching; }
    bool ValidateEmbeddedResourcesInEditor() const { return _validateEmbeddedResourcesInEditor; }
    bool UseEditorResources() const { return _useEditorResources; }
    // Can be empty, so test it before calling. The URL is produced by the call itself, so two
    // calls may return different strings.
    const RemoteUrlCallback& GetRemoteUrlCallback() const { return _remoteUrl; }
    // Never empty after construction, because the constructor replaces an absent callback with the
    // default one; the same holds for the feature, installed-app and ad-network callbacks below.
    const GameTimeCallback& GetGameTimeCallback() const { return _gameTime; }
    const IsFeatureEnabledCallback& GetIsFeatureEnabledCallback() const { return _isFeatureEnabled; }
    // Has no fallback in the constructor, so emptiness reaches the user of this getter and is what
    // selects the device preferences.
    const SaveCallback& GetSaveCallback() const { return _save; }
    const IsAppInstalledCallback& GetIsAppInstalledCallback() const { return _isAppInstalled; }
    const IsAdNetworkEnabledCallback& GetIsAdNetworkEnabledCallback() const { return _isAdNetworkEnabled; }

private:
    // Fields are initialized in this order whatever order the constructor lists them in. Each one
    // depends only on its own parameter and on Defaults, never on another field, so a new field
    // that reads a neighbour must be declared after it.
    AppsFlyerLogEventCallback _appsFlyerLogEvent;
    IsPlayerPayerCallback _isPlayerPayer;
    TotalMoneySpentCallback _totalMoneySpent;
    AmplitudeLogEventCallback _amplitudeLogEvent;
    SetUserPropertyCallback _setUserProperty;
    bool _sendInternalAdWatchEvents;
    bool _sendThirdPartyAdWatchEvents;
    bool _isRemoteAssetDownloadEnabled;
    bool _downloadRemoteConfigImmediately;
    // Holds the final value, either the host's or the default; whether the host left it out can no
    // longer be told from here.
    TimeSpan _remoteConfigFailRetryInterval;
    TimeSpan _remoteConfigSuccessRetryInterval;
    TimeSpan _remoteResourceFailRetryInterval;
    TimeSpan _connectionRetryInterval;
    bool _useETagCaching;
    bool _validateEmbeddedResourcesInEditor;
    bool _useEditorResources;
    RemoteUrlCallback _remoteUrl;
    GameTimeCallback _gameTime;
    IsFeatureEnabledCallback _isFeatureEnabled;
    SaveCallback _save;
    IsAppInstalledCallback _isAppInstalled;
    IsAdNetworkEnabledCallback _isAdNetworkEnabled;
};

}  // namespace Quillfern::AdSystem
