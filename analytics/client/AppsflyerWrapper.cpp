/*
 * Carries events, purchases and ad revenue to the attribution SDK and brings the SDK's answers
 * back. InitAppsflyer stores the init data, claims s_instance and registers the receiver;
 * StartAppsFlyerAfterConsent then passes on the consent, starts the SDK and sends the backlog. The
 * static reporting calls branch on s_instance: without it LogEvent queues, while LogPurchase and
 * LogAdRevenue log an error and return. Events, custom purchases included, leave through Send. The
 * queue, init data and recorded names are function-local statics shared by the whole process.
 */
#include "analytics/client/AppsflyerWrapper.h"

#include <charconv>

#include "analytics/client/Guid.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"
#include "platform/attribution/SimulatedAppsFlyerSdk.h"

namespace QF::Appsflyer {

using platform::attribution::SimulatedAppsFlyerSdk;
using Utils::Logger::LogType;

// Set by the first wrapper that is initialised, not by construction: Instance() may already have
// been called while this is still null.
AppsflyerWrapper* AppsflyerWrapper::s_instance = nullptr;

namespace {

SimulatedAppsFlyerSdk& Sdk() { return SimulatedAppsFlyerSdk::Instance(); }

// Log text only, in key order and without escaping: ad_type=banner and country=US give
// {"ad_type","banner"},{"country","US"}.
std::string PairsText(const AppsflyerWrapper::Properties& properties) {
    std::string text;
    for (const auto& [key, value] : properties) {
        if (!text.empty()) text += ",";
        text += "{\"" + key + "\",\"" + value + "\"}";
    }
    return text;
}

}  // namespace

AppsflyerWrapper& AppsflyerWrapper::Instance() {
    static AppsflyerWrapper instance;
    return instance;
}

AppsflyerWrapper::~AppsflyerWrapper() {
    // A wrapper that gave way to another one must not clear the pointer of the wrapper in use.
    if (s_instance == this) s_instance = nullptr;
}

std::vector<std::pair<std::string, std::optional<AppsflyerWrapper::Properties>>>& AppsflyerWrapper::DelayedEvents() {
    // Built on first use, so an event can be reported before any wrapper object exists.
    static std::vector<std::pair<std::string, std::optional<Properties>>> events;
    return events;
}

std::optional<AppsFlyerExternalInitData>& AppsflyerWrapper::StoredInitData() {
    static std::optional<AppsFlyerExternalInitData> data;
    return data;
}

::Dozered::Analytics::KeptEventNames& AppsflyerWrapper::LoggedEvents() {
    static ::Dozered::Analytics::KeptEventNames names;
    return names;
}

void AppsflyerWrapper::ResetForTests() {
    s_instance = nullptr;
    DelayedEvents().clear();
    StoredInitData().reset();
    LoggedEvents().Clear();
    // The process-wide object lives on after a reset, so its flags have to be put back by hand.
    Instance()._isSdkStarted = false;
    Instance()._destroyed = false;
}

// The host's callback; none before the first initialisation, when nothing is written.
void AppsflyerWrapper::Write(LogType type, const std::string& message) {
    const auto& data = StoredInitData();
    if (data && data->LogCallback) data->LogCallback(type, message);
}

std::string AppsflyerWrapper::PriceText(float price) {
    char text[32];
    // to_chars ignores the locale and writes the shortest text that reads back as the same float.
    // 4.99f gives "4.99"; widened to double first, it would show the float's rounding error,
    // 4.98999977...
    const auto result = std::to_chars(text, text + sizeof text, price);
    std::string written(text, result.ptr);
    for (char& c : written)
        if (c == ',') c = '.';
    return written;
}

void AppsflyerWrapper::InitAppsflyer(const AppsFlyerExternalInitData& data) {
    StoredInitData() = data;
    // Only the stored copy gets the empty callback, so whoever reads InitData() afterwards can
    // call LogCallback without testing it.
    if (!StoredInitData()->LogCallback) StoredInitData()->LogCallback = [](LogType, std::string_view) {};
    Write(LogType::Log, "AppsFlyerWrapper.InitAppsFlyer");
    // Only a different object is turned away, before it touches the SDK. The same wrapper may be
    // initialised again and then runs through all the steps below.
    if (s_instance && s_instance != this) {
        _destroyed = true;
        return;
    }
    s_instance = this;
    if (data.Platform == AppsflyerPlatform::AmazonAndroid) Sdk().SetOutOfStore("AmazonAndroid");
    Sdk().InitSdk(data.DevKey, data.IosAppId);
    Sdk().SetIsDebug(data.IsDebug);
    Sdk().EnableTcfDataCollection(true);
    SimulatedAppsFlyerSdk::Receiver receiver;
    // The callbacks hold a bare this, so the wrapper must stay alive for as long as the SDK can
    // call its receiver.
    receiver.onConversionDataSuccess = [this](const std::string& value) { onConversionDataSuccess(value); };
    receiver.onConversionDataFail = [this](const std::string& value) { onConversionDataFail(value); };
    receiver.onAppOpenAttribution = [this](const std::string& value) { onAppOpenAttribution(value); };
    receiver.onAppOpenAttributionFailure = [this](const std::string& value) { onAppOpenAttributionFailure(value); };
    receiver.didFinishValidateReceipt = [this](const std::string& value) { didFinishValidateReceipt(value); };
    receiver.didFinishValidateReceiptWithError = [this](const std::string& value) { didFinishValidateReceiptWithError(value); };
    Sdk().RegisterReceiver(ReceiverName, std::move(receiver));
}

void AppsflyerWrapper::StartAppsFlyerAfterConsent(const AppsFlyerExternalStartData& startData) {
    Write(LogType::Log, "AppsFlyerWrapper.StartAppsFlyer");
    Write(LogType::Log, "AppsFlyerWrapper.SetConsent");
    SimulatedAppsFlyerSdk::Consent consent;
    consent.isGdpr = startData.IsGdpr;
    // Outside the GDPR the two consent answers are not copied, and the fields keep the defaults of
    // Consent even if startData carries values.
    if (startData.IsGdpr) {
        consent.dataUsage = startData.HasConsentForDataUsage;
        consent.adPersonalization = startData.HasConsentForAdPersonalization;
    }
    // Consent goes in before the start, and the backlog follows after it, so no delayed event is
    // sent ahead of the player's choice.
    Sdk().SetConsent(consent);
    Sdk().StartSdk();
    _isSdkStarted = true;
    // The backlog is taken out before sending, so the loop does not walk a list that a new
    // LogEvent could grow. A moved-from vector has no promised content, hence the clear. Send is
    // called directly because LogEvent already recorded these names when they were queued.
    auto delayed = std::move(DelayedEvents());
    DelayedEvents().clear();
    for (const auto& [name, properties] : delayed) Send(name, properties);
}

void AppsflyerWrapper::LogEvent(const std::string& eventName, const std::optional<Properties>& eventProperties) {
    if (!s_instance) {
        // The limit is tested before the name is recorded: with 1024 events waiting, the next one
        // is dropped and does not appear in LoggedEvents either.
        if (DelayedEvents().size() >= MaxDelayedEvents) {
            Write(LogType::Error, "AppsFlyerWrapper.LogEvent: too many delayed events. Event " + eventName + " is lost.");
            return;
        }
        LoggedEvents().Add(eventName);
        DelayedEvents().emplace_back(eventName, eventProperties);
        Write(LogType::Log, "AppsFlyerWrapper.LogEvent: instance is null. Event " + eventName + " will be delayed.");
        return;
    }
    // From here on the event goes straight to the SDK. The test is for an initialised wrapper, not
    // for a started SDK.
    LoggedEvents().Add(eventName);
    Send(eventName, eventProperties);
}

void AppsflyerWrapper::Send(const std::string& eventName, const std::optional<Properties>& eventProperties) {
    // Works on a copy, so the caller's map stays as it was. The guid is written last and replaces
    // an "event_guid" from the caller. A delayed event gets its guid when it is sent, not when it
    // is reported.
    Properties properties = eventProperties.value_or(Properties{});
    properties["event_guid"] = QF::Analytics::Guid::NewGuid().ToString();
    Write(LogType::Log, "AppsFlyerWrapper.LogEvent: sending event '" + eventName + "' with properties '" + PairsText(properties) + "'");
    Sdk().SendEvent(eventName, properties);
}

void AppsflyerWrapper::LogPurchase(const std::string& productName, const std::string& currencyCode, float price,
                                   const std::string& transactionId, const std::string& androidPurchaseDataJson,
                                   const std::string& androidPurchaseSignature, const Properties& additionalParameters) {
    if (!s_instance) {
        Write(LogType::Error, "AppsFlyerWrapper.LogEvent: instance is null. This purchase event will be lost.");
        return;
    }
    const std::string priceText = PriceText(price);
    Write(LogType::Log, "AppsFlyerWrapper.LogPurchase: productName: '" + productName + "', currencyCode: '" + currencyCode +
                            "', price: '" + priceText + "', transactionId: '" + transactionId +
                            "', androidPurchaseDataJson: '" + androidPurchaseDataJson + "', androidPurchaseSignature: '" +
                            androidPurchaseSignature + "'");
    // The dereference relies on the check above: InitAppsflyer stores the data before it sets
    // s_instance, and ResetForTests clears both.
    const auto& data = *StoredInitData();
    SimulatedAppsFlyerSdk::ValidatedPurchase purchase;
    purchase.price = priceText;
    purchase.currency = currencyCode;
    purchase.additionalParameters = additionalParameters;
    switch (data.Platform) {
        case AppsflyerPlatform::AmazonAndroid:
            // Amazon purchases cannot be checked by the service: a plain event, without the caller's extras.
            LogCustomPurchase(productName, currencyCode, price, "af_purchase", "af_revenue", 1, true, std::nullopt);
            return;
        case AppsflyerPlatform::GoogleAndroid:
            purchase.publicKey = data.GooglePublicKey;
            purchase.signature = androidPurchaseSignature;
            // For Google Play the product field carries the purchase JSON instead of the product
            // name. The signature covers exactly that text, so it must be passed on unaltered.
            purchase.product = androidPurchaseDataJson;
            Sdk().ValidateAndSendGooglePlay(std::move(purchase));
            return;
        case AppsflyerPlatform::Ios:
            // Has to be set before the validation call; the debug flag of the init data decides
            // which environment checks the receipt.
            Sdk().SetUseReceiptValidationSandbox(data.IsDebug);
            purchase.product = productName;
            purchase.transactionId = transactionId;
            Sdk().ValidateAndSendAppStore(std::move(purchase));
            return;
        case AppsflyerPlatform::Other: break;
    }
    Write(LogType::Warning, "AppsFlyerWrapper.LogPurchase: unsupported platform");
}

// Makes no instance check of its own: before the initialisation LogEvent queues this purchase,
// where LogPurchase would lose it.
void AppsflyerWrapper::LogCustomPurchase(const std::string& productName, const std::string& currencyCode, float price,
                                         const std::string& eventName, const std::string& revenueParameterName,
                                         int32_t quantity, bool isValidated,
                                         const std::optional<Properties>& additionalParameters) {
    const std::string priceText = PriceText(price);
    const std::string validated = isValidated ? "True" : "False";
    Write(LogType::Log, "AppsFlyerWrapper.LogPurchase: productName: '" + productName + "', currencyCode: '" + currencyCode +
                            "', price: '" + priceText + "', quantity: '" + std::to_string(quantity) + "', isValidated: '" +
                            validated + "'");
    Properties properties{{"af_currency", currencyCode},
                          {"af_content_id", productName},
                          {revenueParameterName, priceText},
                          {"af_quantity", std::to_string(quantity)},
                          {"af_validated", validated}};
    // The extras are applied last, so on an equal key the caller's value wins: an extra
    // "af_quantity" of "3" replaces the quantity written above.
    if (additionalParameters)
        for (const auto& [key, value] : *additionalParameters) properties[key] = value;
    LogEvent(eventName, properties);
}

void AppsflyerWrapper::LogAdRevenue(const std::string& networkName, double revenue, const std::string& adUnit,
                                    const std::string& adType, const std::string& adPlacement, const std::string& userCountry) {
    if (!s_instance) {
        Write(LogType::Error, "AppsFlyerWrapper.LogEvent: instance is null. This ad revenue event will be lost.");
        return;
    }
    Write(LogType::Log, "AppsFlyerWrapper.LogAdRevenue: networkName: '" + networkName + "', revenue: '" +
                            Utils::Format("{0}", revenue) + "', adUnit: '" + adUnit + "', adType: '" +
                            adType + "', adPlacement: '" + adPlacement + "'");
    SimulatedAppsFlyerSdk::AdRevenue record;
    record.network = networkName;
    record.mediationNetwork = "ApplovinMax";
    // The currency is fixed, so callers must pass the revenue in US dollars.
    record.currency = "USD";
    record.revenue = revenue;
    record.additionalParameters = {{"country", userCountry}, {"ad_type", adType}, {"ad_unit", adUnit}};
    Sdk().LogAdRevenue(std::move(record));
}

void AppsflyerWrapper::onConversionDataSuccess(const std::string& conversionData) {
    Write(LogType::Log, "AppsFlyerWrapper.onConversionDataSuccess: conversionData: '" + conversionData + "'");
    // Nothing may escape into the SDK that makes this call. The handler catches the exception for
    // unparsable data as well as anything a subscriber of ConversionDataReceived throws; in the
    // first case no signal is emitted.
    try {
        const auto parsed = SimulatedAppsFlyerSdk::ParseConversionData(conversionData);
        if (!parsed) throw AppsFlyerConversionDataFailException("conversion data are no JSON object");
        ConversionData data;
        for (const auto& [key, value] : *parsed)
            if (value) data[key] = *value;
        ConversionDataReceived.Emit(data);
    } catch (...) {
        Utils::Logger::Log::TraceException(std::current_exception(), true);
    }
}

void AppsflyerWrapper::onConversionDataFail(const std::string& error) {
    Write(LogType::Warning, "AppsFlyerWrapper.onConversionDataFail: '" + error + "'");
}

void AppsflyerWrapper::onAppOpenAttribution(const std::string& attributionData) {
    Write(LogType::Log, "AppsFlyerWrapper.onAppOpenAttribution: result: '" + attributionData + "'");
}

void AppsflyerWrapper::onAppOpenAttributionFailure(const std::string& error) {
    // Traced as an exception, as receipt validation errors are, whereas a conversion data failure
    // is only a warning in the host's log.
    Utils::Logger::Log::TraceException(AppsFlyerAppOpenAttributionFailureException(error), true);
}

void AppsflyerWrapper::didFinishValidateReceipt(const std::string& result) {
    Write(LogType::Log, "AppsFlyerWrapper.didFinishValidateReceipt: result: '" + result + "'");
}

void AppsflyerWrapper::didFinishValidateReceiptWithError(const std::string& error) {
    Utils::Logger::Log::TraceException(AppsFlyerReceiptValidationException(error), true);
}

}  // namespace QF::Appsflyer
