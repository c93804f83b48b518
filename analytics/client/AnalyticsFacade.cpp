/*
 * Forwards the game's calls to the one client the facade owns. The many small methods narrow down
 * to a few: the user property setters end in the number and text overloads of SetUserProperty, and
 * events end in LogEvent with a name and properties. Those end points run inside Caught, which
 * passes an exception to the log instead of the caller. Control also flows the other way: the
 * client calls back when the user id changes or is marked dirty, and the facade answers by logging
 * an event through that same client.
 */
#include "analytics/client/AnalyticsFacade.h"

#include "analytics/client/StringSerializer.h"
#include "analytics/client/UserProperties.h"

namespace QF::Analytics {

AnalyticsFacade::AnalyticsFacade(const CustomAnalyticsSettings& settings)
    : _settings(settings), _log(settings.LogFormatCallback, settings.LogExceptionCallback) {
    // Both lambdas hold this, so the facade must stay at one address for as long as the client
    // lives.
    _customAnalytics = std::make_unique<Custom::CustomAnalytics>(
        settings, [this](const Guid& id) { OnCustomUserIdChanged(id); },
        [this](const std::string& name, const std::optional<std::string>& value, const std::optional<Guid>& userId) {
            OnCustomUserIdMarkedDirty(name, value, userId);
        });
    // Runs after the pointer has been assigned. A callback fired from here logs through
    // _customAnalytics, which would still be null if the same work were done in the client's
    // constructor.
    _customAnalytics->PostInit();
}

template <typename F>
void AnalyticsFacade::Caught(F&& action) {
    try {
        action();
    } catch (...) {
        // Called inside the handler, while the exception is still the current one. The catch also
        // takes thrown objects that do not derive from std::exception. The failed action is
        // neither repeated nor undone.
        _log.CurrentException();
    }
}

void AnalyticsFacade::SetUserProperty(const std::string& name, int32_t value) {
    Caught([&] { _customAnalytics->SetUserProperty(name, std::to_string(value)); });
}

void AnalyticsFacade::SetUserProperty(const std::string& name, const std::string& value) {
    Caught([&] { _customAnalytics->SetUserProperty(name, value); });
}

void AnalyticsFacade::SetUserProperty(const std::string& name, const AnalyticsValue& value) {
    // The converted value is a string, so this picks the text overload and does not call itself
    // again.
    SetUserProperty(name, StringSerializer::GetInvariantCultureSafeString(value));
}

void AnalyticsFacade::SetBrainCloudId(const std::string& id) { SetUserProperty(UserProperties::BrainCloudId, id); }
void AnalyticsFacade::SetCrashlyticsId(const std::string& id) { SetUserProperty(UserProperties::CrashlyticsId, id); }
void AnalyticsFacade::SetFacebookId(const std::string& id) { SetUserProperty(UserProperties::FacebookId, id); }
void AnalyticsFacade::SetAppleId(const std::string& id) { SetUserProperty(UserProperties::AppleId, id); }
void AnalyticsFacade::SetGooglePlayId(const std::string& id) { SetUserProperty(UserProperties::GooglePlayId, id); }
void AnalyticsFacade::SetAdvertisingId(const std::string& id) { SetUserProperty(UserProperties::AdvertisingId, id); }
void AnalyticsFacade::SetLanguage(const std::string& languageName) { SetUserProperty(UserProperties::Language, languageName); }

void AnalyticsFacade::UpdatePurchases(int32_t purchaseCount, double totalSpent) {
    // The AnalyticsValue wrappers choose the overload. A bare bool would be promoted to int and
    // sent as "1" or "0", and a bare double would be cut to a whole number: a total of 12.99 would
    // be sent as "12". Each property is set under its own Caught, so a failure of one does not
    // stop the next.
    SetUserProperty(UserProperties::Paying, AnalyticsValue(purchaseCount > 0));
    SetUserProperty(UserProperties::Purchases, purchaseCount);
    SetUserProperty(UserProperties::TotalSpent, AnalyticsValue(totalSpent));
}

void AnalyticsFacade::LogEvent(const std::string& name, const std::optional<AnalyticsProperties>& properties) {
    // The last id is new for each call, so two events with equal names and properties can still be
    // told apart.
    Caught([&] { _customAnalytics->LogEvent(name, properties, Guid(), Guid::NewGuid()); });
}

void AnalyticsFacade::LogEvent(const IAnalyticsEvent& event) {
    // The outer Caught covers the event's own accessors. A failure of the client is already
    // handled in the inner LogEvent, so it is logged once.
    Caught([&] { LogEvent(event.EventName(), event.EventProperties()); });
}

void AnalyticsFacade::LogEventImmediately(const IAnalyticsEvent& event) { LogEvent(event); }

void AnalyticsFacade::LogFirstInteraction() { LogEvent("first_interaction", std::nullopt); }

void AnalyticsFacade::LogRevenue(const std::string& productId, int32_t quantity, float price, const std::string& receipt,
                                 const std::string& signature, bool verified) {
    // The short form fills in an empty revenue type and no extra properties. The price moves from
    // third place to last, which is what tells the two overloads apart.
    LogRevenue(productId, quantity, receipt, signature, std::string(), std::nullopt, verified, price);
}

void AnalyticsFacade::LogRevenue(const std::string& productId, int32_t quantity, const std::string& receipt,
                                 const std::string& signature, const std::string& revenueType,
                                 const std::optional<AnalyticsProperties>& extraProperties, bool verified, float price) {
    Caught([&] {
        // The client takes the price third, after the quantity, unlike the overload this is called
        // from.
        _customAnalytics->LogRevenue(productId, quantity, price, receipt, signature, revenueType, extraProperties, verified);
    });
}

void AnalyticsFacade::TryLogUpdateVersion() {
    Caught([&] { _customAnalytics->TryLogUpdateVersion(); });
}

// The game's session index and extra properties do not reach the service: the
// client's session events carry their own index and session id.
void AnalyticsFacade::LogSessionStart(UtcTime time, int32_t, const std::optional<AnalyticsProperties>&) {
    // The time is the caller's and not read from a clock here, so a session can be recorded with a
    // moment that has already passed.
    Caught([&] { _customAnalytics->StartNewSession(time, Guid::NewGuid()); });
}

void AnalyticsFacade::LogSessionEnd(UtcTime time, int32_t, const std::optional<AnalyticsProperties>&) {
    Caught([&] { _customAnalytics->EndPreviousSession(time, Guid::NewGuid()); });
}

void AnalyticsFacade::SetStartVerson(const std::string& version) { _customAnalytics->SetStartVersion(version); }

void AnalyticsFacade::OnIpDetected(const std::string& ip) { _customAnalytics->OnIpDetected(ip); }

void AnalyticsFacade::OnCustomUserIdChanged(const Guid& id) {
    Caught([&] {
        // This LogEvent handles its own failures, so the log lines below are written even when the
        // event could not be logged.
        LogEvent("user_id_changed", AnalyticsProperties{{"new_user_id", id.ToString()}});
        _log.Log("Quillfern.AnalyticsFacade.OnCustomUserIdChanged: user ID changed to {0}", id);
        if (!_settings.SendCustomUserIdToExternalAnalytics)
            _log.Log("Quillfern.AnalyticsFacade.OnCustomUserIdChanged: user ID is not copied to the external analytics "
                     "user properties: SendCustomUserIdToExternalAnalytics is off");
    });
}

void AnalyticsFacade::OnCustomUserIdMarkedDirty(const std::string& name, const std::optional<std::string>& value,
                                                const std::optional<Guid>& userId) {
    Caught([&] {
        // The three keys are present in every such event. A missing user id or value becomes an
        // empty string, so the event does not tell a missing value from an empty one.
        LogEvent("user_id_marked_as_dirty", AnalyticsProperties{{"user_id", userId ? userId->ToString() : std::string()},
                                                                {"trigger_property", name},
                                                                {"trigger_value", value.value_or("")}});
    });
}

}  // namespace QF::Analytics
