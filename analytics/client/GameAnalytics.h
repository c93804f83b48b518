#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/client/AnalyticsFacade.h"
#include "analytics/client/IAnalyticsEvent.h"

namespace Dozered::Core::Controller::State {
class AnalyticsControllerState;
}

namespace Dozered::Analytics {

using QF::Analytics::AnalyticsProperties;
using QF::Analytics::AnalyticsValue;
using QF::Analytics::IAnalyticsEvent;

// The one object through which the game records analytics. Calls made before
// Init wait in order and reach the client at Init, before any later call.
//
// Init runs at every load of the game state. Each run first destroys the
// previous facade with its client (its trigger, uploads and lookups stop at
// once), then builds the new one, so two clients never share the stored
// queue and state files.
class GameAnalytics {
public:
    // A call made before Init, waiting to be replayed: what it was, for the
    // log and for tests, and the call itself.
    struct DelayedCall {
        std::string Operation;  // "LogEvent", "SetUserProperty", ...
        std::string Name;       // event or property name, when the call has one
        AnalyticsProperties Properties;
        std::function<void()> Run;
    };

    // The application's analytics (one per process; tests may Reset it).
    static GameAnalytics& Instance();

    std::optional<QF::Analytics::Guid> UserId() const;
    std::chrono::system_clock::duration TimeToFlush() const;
    int QueueSize() const;

    void Init(std::shared_ptr<Core::Controller::State::AnalyticsControllerState> state);

    void SetUserProperty(const std::string& name, int32_t value);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserProperty(const std::string& name, const AnalyticsValue& value);
    // Flags and literals take the any-value and text forms.
    void SetUserProperty(const std::string& name, bool value) { SetUserProperty(name, AnalyticsValue(value)); }
    void SetUserProperty(const std::string& name, const char* value) { SetUserProperty(name, std::string(value)); }
    void SetLanguage(const std::string& languageName);
    void SetAdvertisingId(const std::string& id);
    // The device's own facts: its id for crash reports and its platform. The
    // client is told them now, or at Init, and so is every client a later Init
    // makes (a reloaded game state makes a new one); telling one again replaces
    // it. A reset keeps them: they belong to the device and the application
    // context that told them, which outlive a client.
    void SetCrashlyticsId(const std::string& id);
    void SetDevicePlatform(const std::string& platform);
    void LogEvent(const std::string& name, const std::optional<AnalyticsProperties>& properties);
    void LogEvent(const IAnalyticsEvent& event);
    void LogRevenue(const std::string& productId, int32_t quantity, float price, const std::string& receipt,
                    const std::string& signature, const std::string& revenueType,
                    const std::optional<AnalyticsProperties>& extraProperties, bool verified);
    void LogFirstInteraction();
    // True the first time of the run: the player's first interaction is logged
    // once, however often the game state is made anew.
    bool MarkFirstInteraction() { return !std::exchange(_firstInteractionMarked, true); }
    void TryLogUpdateVersion();
    void LogSessionStart(QF::Analytics::UtcTime time, int32_t sessionIndex, const std::optional<AnalyticsProperties>& additional);
    void LogSessionEnd(QF::Analytics::UtcTime time, int32_t sessionIndex, const std::optional<AnalyticsProperties>& additional);
    void SetStartVersion(const std::string& version);
    void UpdatePurchases(int32_t purchaseCount, double totalSpent);
    void OnIpDetected(const std::string& ip);

    const std::vector<DelayedCall>& DelayedEvents() const { return _delayedEvents; }
    QF::Analytics::AnalyticsFacade* Facade() const { return _analyticsFacade.get(); }

    // Forgets the waiting calls, the device's facts, the overrides, the first
    // interaction and the facade with its client: as at the start of the process.
    void Reset();
    // What Init builds the settings from; tests point them elsewhere.
    struct Overrides {
        std::optional<std::string> endpoint;
        std::optional<std::string> validationEndpoint;
        std::function<QF::Analytics::UtcTime()> utcNow;
        QF::Init::LogFormatCallback logFormat;
        std::function<void(QF::Analytics::CustomAnalyticsSettings&)> adjust;
    };
    void SetOverridesForTests(Overrides overrides) { _overrides = std::move(overrides); }

private:
    bool _firstInteractionMarked = false;
    // Runs the call now when the facade exists, else keeps it for Init.
    void Deferred(std::string operation, std::string name, AnalyticsProperties properties,
                  std::function<void(QF::Analytics::AnalyticsFacade&)> call);
    void SetDeviceFact(std::string operation, std::string name, AnalyticsProperties properties,
                       std::function<void(QF::Analytics::AnalyticsFacade&)> call);
    std::unique_ptr<QF::Analytics::CustomAnalyticsSettings> CreateSettings(
        std::shared_ptr<QF::Analytics::IPersistentStateProvider> provider) const;

    std::vector<DelayedCall> _delayedEvents;
    struct DeviceFact {
        std::string Operation, Name;
        std::function<void(QF::Analytics::AnalyticsFacade&)> Call;
        bool Waiting = false;  // among the delayed calls, for the next Init
    };
    std::vector<DeviceFact> _deviceFacts;
    std::unique_ptr<QF::Analytics::CustomAnalyticsSettings> _settings;
    std::unique_ptr<QF::Analytics::AnalyticsFacade> _analyticsFacade;
    Overrides _overrides;
};

}  // namespace Dozered::Analytics
