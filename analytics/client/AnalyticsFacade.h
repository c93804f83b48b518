/*
 * Gives the game a single object for properties, events, revenue and sessions. The facade owns the
 * client and its log but only refers to the settings. The overloads differ in the form of the data
 * they accept, and the private On methods are the targets of the callbacks given to the client at
 * construction.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analytics/client/CustomAnalytics.h"
#include "analytics/client/CustomAnalyticsSettings.h"
#include "analytics/client/IAnalyticsEvent.h"

namespace QF::Analytics {

// The analytics library's only door: builds the client, tags every ordinary
// event with a fresh correlation id, names the standard user properties and
// keeps every failure of the library away from the game.
class AnalyticsFacade {
public:
    // The settings must outlive the facade.
    explicit AnalyticsFacade(const CustomAnalyticsSettings& settings);

    // A bare bool or double lands here as well, because a built-in conversion beats the one to
    // AnalyticsValue. Wrap such a value in AnalyticsValue to keep its type.
    void SetUserProperty(const std::string& name, int32_t value);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserProperty(const std::string& name, const AnalyticsValue& value);
    void SetBrainCloudId(const std::string& id);
    void SetCrashlyticsId(const std::string& id);
    void SetFacebookId(const std::string& id);
    void SetAppleId(const std::string& id);
    void SetGooglePlayId(const std::string& id);
    void SetAdvertisingId(const std::string& id);
    void SetLanguage(const std::string& languageName);
    void UpdatePurchases(int32_t purchaseCount, double totalSpent);

    // Pass std::nullopt for an event without properties.
    void LogEvent(const std::string& name, const std::optional<AnalyticsProperties>& properties);
    void LogEvent(const IAnalyticsEvent& event);
    void LogEventImmediately(const IAnalyticsEvent& event);
    void LogFirstInteraction();
    void LogRevenue(const std::string& productId, int32_t quantity, float price, const std::string& receipt,
                    const std::string& signature, bool verified);
    void LogRevenue(const std::string& productId, int32_t quantity, const std::string& receipt,
                    const std::string& signature, const std::string& revenueType,
                    const std::optional<AnalyticsProperties>& extraProperties, bool verified, float price);
    void TryLogUpdateVersion();
    void LogSessionStart(UtcTime time, int32_t sessionIndex, const std::optional<AnalyticsProperties>& additional);
    void LogSessionEnd(UtcTime time, int32_t sessionIndex, const std::optional<AnalyticsProperties>& additional);
    void SetStartVerson(const std::string& version);
    void OnIpDetected(const std::string& ip);

    // The reference is valid only while the facade lives. Calls made through it do not pass
    // through Caught, so their exceptions reach the caller.
    Custom::CustomAnalytics& CustomAnalytics() { return *_customAnalytics; }

private:
    void OnCustomUserIdChanged(const Guid& id);
    void OnCustomUserIdMarkedDirty(const std::string& name, const std::optional<std::string>& value,
                                   const std::optional<Guid>& userId);
    // Defined in the source file, so only code there can use it.
    template <typename F>
    void Caught(F&& action);

    const CustomAnalyticsSettings& _settings;
    // Declared before the client on purpose of order: members are destroyed in reverse, so the
    // client goes first and its callbacks still find a log.
    AnalyticsLog _log;
    std::unique_ptr<Custom::CustomAnalytics> _customAnalytics;
};

}  // namespace QF::Analytics
