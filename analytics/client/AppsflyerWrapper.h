#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analytics/client/KeptEventNames.h"
#include "engine/core/Signal.h"
#include "foundation/logging/LogCallbacks.h"

namespace QF::Appsflyer {

enum class AppsflyerPlatform : int32_t { Ios = 0, GoogleAndroid = 1, AmazonAndroid = 2, Other = 3 };

// What the wrapper is initialised with; the host builds it.
struct AppsFlyerExternalInitData {
    Init::LogCallback LogCallback;
    bool IsDebug = false;
    std::string IosAppId;
    std::string DevKey;
    // The store's key for checking Google Play purchases.
    std::string GooglePublicKey;
    AppsflyerPlatform Platform = AppsflyerPlatform::Other;
};

// The player's consent, settled by the privacy step.
struct AppsFlyerExternalStartData {
    bool IsGdpr = false;
    bool HasConsentForDataUsage = false;
    bool HasConsentForAdPersonalization = false;
};

class AppsFlyerReceiptValidationException : public std::runtime_error {
    using std::runtime_error::runtime_error;
};
class AppsFlyerAppOpenAttributionFailureException : public std::runtime_error {
    using std::runtime_error::runtime_error;
};
class AppsFlyerConversionDataFailException : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The one path to the attribution service. Initialised early in the first
// entry of the process and started once consent is settled; events reported
// before the initialisation wait for the start, purchases and ad revenue of
// that time are lost. The install's attribution data reach the game through
// ConversionDataReceived. Main thread.
class AppsflyerWrapper {
public:
    using Properties = std::map<std::string, std::string>;
    using ConversionData = std::map<std::string, std::string>;

    // Events waiting for the initialisation; a longer backlog is no start-up's.
    static constexpr size_t MaxDelayedEvents = 1024;
    // The name the SDK addresses its callbacks to.
    static constexpr const char* ReceiverName = "AppsflyerWrapper";

    // The wrapper object of the process, made by the entry flow.
    static AppsflyerWrapper& Instance();
    // The initialised wrapper; none before InitAppsflyer.
    static AppsflyerWrapper* CurrentInstance() { return s_instance; }

    AppsflyerWrapper() = default;
    ~AppsflyerWrapper();
    AppsflyerWrapper(const AppsflyerWrapper&) = delete;
    AppsflyerWrapper& operator=(const AppsflyerWrapper&) = delete;

    void InitAppsflyer(const AppsFlyerExternalInitData& data);
    void StartAppsFlyerAfterConsent(const AppsFlyerExternalStartData& startData);
    bool IsSdkStarted() const { return _isSdkStarted; }
    // A second wrapper gives way to the first one.
    bool IsDestroyed() const { return _destroyed; }

    static void LogEvent(const std::string& eventName, const std::optional<Properties>& eventProperties = std::nullopt);
    static void LogPurchase(const std::string& productName, const std::string& currencyCode, float price,
                            const std::string& transactionId, const std::string& androidPurchaseDataJson,
                            const std::string& androidPurchaseSignature, const Properties& additionalParameters);
    static void LogCustomPurchase(const std::string& productName, const std::string& currencyCode, float price,
                                  const std::string& eventName, const std::string& revenueParameterName, int32_t quantity,
                                  bool isValidated, const std::optional<Properties>& additionalParameters);
    static void LogAdRevenue(const std::string& networkName, double revenue, const std::string& adUnit,
                             const std::string& adType, const std::string& adPlacement, const std::string& userCountry);

    // The SDK's callbacks.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void didFinishValidateReceipt(const std::string& result);
    void didFinishValidateReceiptWithError(const std::string& error);

    engine::Signal<const ConversionData&> ConversionDataReceived;

    // The names of every event reported, sent or waiting (the log and tests).
    static ::Dozered::Analytics::KeptEventNames& LoggedEvents();
    static size_t DelayedEventCount() { return DelayedEvents().size(); }
    static const std::optional<AppsFlyerExternalInitData>& InitData() { return StoredInitData(); }
    // The price as the service reads it: the shortest text, a point as decimal separator.
    static std::string PriceText(float price);
    // Forgets the initialised wrapper, the waiting events and the init data (tests).
    static void ResetForTests();

private:
    static std::vector<std::pair<std::string, std::optional<Properties>>>& DelayedEvents();
    static std::optional<AppsFlyerExternalInitData>& StoredInitData();
    static void Write(Utils::Logger::LogType type, const std::string& message);
    // With a fresh "event_guid", to the SDK.
    static void Send(const std::string& eventName, const std::optional<Properties>& eventProperties);

    bool _isSdkStarted = false;
    bool _destroyed = false;
    static AppsflyerWrapper* s_instance;
};

}  // namespace QF::Appsflyer

namespace Dozered::Analytics {
using AppsflyerWrapper = ::QF::Appsflyer::AppsflyerWrapper;
}
