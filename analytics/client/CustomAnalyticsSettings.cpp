#include "analytics/client/CustomAnalyticsSettings.h"

#include "analytics/client/DefaultPersistentStateProvider.h"

namespace QF::Analytics {

const std::vector<std::string>& CustomAnalyticsSettings::Defaults::WhiteListedEvents() {
    static const std::vector<std::string> names{"level_start", "level_won", "level_losed", "level_quit"};
    return names;
}

CustomAnalyticsSettings::CustomAnalyticsSettings(
    engine::Handle<engine::GameObject> context, std::string store, std::string endpoint, std::string appId,
    std::string apiKey, std::string appVersion, IsEnabledCallback isEnabled, Init::LogCallback logCallback,
    Init::LogFormatCallback logFormatCallback, Init::LogExceptionCallback logExceptionCallback,
    bool sendCustomUserIdToExternalAnalytics, bool useObsoleteIpResolver,
    const std::vector<std::string>& whiteListedEvents, bool whiteListAllEvents,
    ReachabilityCallback internetReachabilityCallback, std::string iapValidationEndpoint,
    bool eventParamsLoggingEnabled, IgnoredEventsCallback getIgnoredEventsNames,
    std::shared_ptr<IPersistentStateProvider> persistentStateProvider)
    : Context(std::move(context)),
      Store(std::move(store)),
      Endpoint(std::move(endpoint)),
      AppId(std::move(appId)),
      AppVersion(std::move(appVersion)),
      IsEnabled(std::move(isEnabled)),
      SendCustomUserIdToExternalAnalytics(sendCustomUserIdToExternalAnalytics),
      UseObsoleteIpResolver(useObsoleteIpResolver),
      IapValidationEndpoint(std::move(iapValidationEndpoint)),
      EventParamsLoggingEnabled(eventParamsLoggingEnabled),
      LogCallback(std::move(logCallback)),
      LogFormatCallback(std::move(logFormatCallback)),
      LogExceptionCallback(std::move(logExceptionCallback)),
      WhiteListAllEvents(whiteListAllEvents),
      GetIgnoredEventsNames(std::move(getIgnoredEventsNames)),
      InternetReachabilityCallback(std::move(internetReachabilityCallback)),
      PersistentStateProvider(std::move(persistentStateProvider)),
      _apiKey(std::move(apiKey)) {
    WhiteListedEvents.insert(Defaults::WhiteListedEvents().begin(), Defaults::WhiteListedEvents().end());
    WhiteListedEvents.insert(whiteListedEvents.begin(), whiteListedEvents.end());
    if (!PersistentStateProvider)
        PersistentStateProvider = std::make_shared<DefaultPersistentStateProvider>(LogFormatCallback, LogExceptionCallback);
}

}  // namespace QF::Analytics
