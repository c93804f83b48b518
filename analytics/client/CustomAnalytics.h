#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/AnalyticsStateManager.h"
#include "analytics/client/CustomAnalyticsSettings.h"
#include "analytics/client/EventQueue.h"
#include "analytics/client/EventScheduler.h"
#include "analytics/client/IAnalyticsEvent.h"
#include "analytics/client/IapValidationClient.h"
#include "analytics/client/IpResolver.h"
#include "analytics/client/UserIdTracker.h"
#include "engine/core/Component.h"

namespace QF::Analytics::Custom {

class CustomAnalytics;

// Calls the client once per frame from the host's persistent object.
class AnalyticsUpdateTrigger : public engine::Component {
public:
    void Init(CustomAnalytics* client) { _client = client; }
    CustomAnalytics* Client() const { return _client; }

protected:
    void Update() override;

private:
    CustomAnalytics* _client = nullptr;
};

// The client of the maker's analytics service: every event becomes a stored
// record with a snapshot of the user properties, uploaded in batches.
//
// A client owns the stored files while it lives. Destroying it stops its
// trigger, its uploads and its lookups at once, so a client built afterwards
// over the same folder is the only one touching the files.
class CustomAnalytics {
public:
    static constexpr const char* RevenueSuccessEvent = "Revenue (Verified)";
    static constexpr const char* RevenueFailedEvent = "Revenue (Unverified)";

    CustomAnalytics(const CustomAnalyticsSettings& settings, UserIdTracker::UserIdChanged onUserIdChanged,
                    UserIdTracker::UserIdMarkedDirty onUserIdMarkedDirty);
    ~CustomAnalytics();
    CustomAnalytics(const CustomAnalytics&) = delete;
    CustomAnalytics& operator=(const CustomAnalytics&) = delete;

    void PostInit();

    void LogEvent(const std::string& name, const std::optional<AnalyticsProperties>& properties,
                  const Guid& customSessionId, const Guid& customCorrelationId);
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value);
    void LogRevenue(const std::string& productId, int32_t quantity, float price, const std::string& receipt,
                    const std::string& signature, const std::string& revenueType,
                    const std::optional<AnalyticsProperties>& extraProperties, bool verified);
    void ValidateRevenue(const std::string& productId, const std::string& receipt, const std::string& signature,
                         IapValidationClient::Callback callback);
    void TryLogUpdateVersion();
    void SetStartVersion(const std::string& version);
    void StartNewSession(UtcTime time, const Guid& correlationId);
    void EndPreviousSession(UtcTime time, const Guid& correlationId);
    void OnIpDetected(const std::string& ip);
    // Once per frame.
    void Update();

    std::optional<Guid> UserId();
    std::chrono::system_clock::duration TimeToFlush();
    int QueueSize();

    AnalyticsStateManager& StateManager() { return *_stateManager; }
    EventQueue& Queue() { return *_queue; }
    EventScheduler& Scheduler() { return *_scheduler; }
    IapValidationClient& ValidationClient() { return *_validationClient; }

private:
    std::unique_ptr<IEventLogger> CreateEventLogger();
    void LogEventUnsafe(const std::string& name, const std::optional<AnalyticsProperties>& properties,
                        const Guid& customSessionId, const Guid& customCorrelationId);
    bool PassesFilters(const std::string& name) const;
    void TryAddStaticUserProperties(TextMap& map);
    void TryAddDynamicUserProperties(TextMap& map);
    TextMap CreateEventPropertiesDictionary(const std::optional<AnalyticsProperties>& properties,
                                            const Guid& correlationId) const;
    void TryLogDebugInfo(const std::string& name, const TextMap& userProperties, const TextMap& eventProperties) const;

    const CustomAnalyticsSettings& _settings;
    AnalyticsLog _log;
    std::unique_ptr<AnalyticsStateManager> _stateManager;
    std::unique_ptr<EventQueue> _queue;
    std::unique_ptr<UserIdTracker> _userIdTracker;
    engine::Handle<AnalyticsUpdateTrigger> _trigger;
    std::unique_ptr<IEventLogger> _eventLogger;
    std::unique_ptr<EventScheduler> _scheduler;
    std::unique_ptr<IpResolver> _ipResolver;
    std::unique_ptr<IapValidationClient> _validationClient;
    UserIdTracker::UserIdChanged _onUserIdChanged;
};

}  // namespace QF::Analytics::Custom
