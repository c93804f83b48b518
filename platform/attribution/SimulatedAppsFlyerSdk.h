#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::attribution {

// Stands in for the attribution SDK, which this desktop build has none of: it
// records every call the game makes, in order, so tests and a developer can
// see what would have reached the attribution service. Its callbacks (the
// install's conversion data, validation results) are delivered when a test
// or a developer calls the Deliver operations.
class SimulatedAppsFlyerSdk {
public:
    using Properties = std::map<std::string, std::string>;

    struct Event {
        std::string name;
        Properties properties;
    };
    struct Consent {
        bool isGdpr = false;
        bool dataUsage = false;
        bool adPersonalization = false;
    };
    struct ValidatedPurchase {
        std::string store;  // "GooglePlay" or "AppStore"
        std::string product;  // the purchase JSON's product on Google Play, the product name on the App Store
        std::string price;
        std::string currency;
        std::string transactionId;
        std::string signature;
        std::string publicKey;
        Properties additionalParameters;
    };
    struct AdRevenue {
        std::string network;
        std::string mediationNetwork;
        std::string currency;
        double revenue = 0;
        Properties additionalParameters;
    };
    // Callbacks addressed to the object registered by name.
    struct Receiver {
        std::function<void(const std::string&)> onConversionDataSuccess;
        std::function<void(const std::string&)> onConversionDataFail;
        std::function<void(const std::string&)> onAppOpenAttribution;
        std::function<void(const std::string&)> onAppOpenAttributionFailure;
        std::function<void(const std::string&)> didFinishValidateReceipt;
        std::function<void(const std::string&)> didFinishValidateReceiptWithError;
    };

    static constexpr size_t KeptRecords = 1024;

    static SimulatedAppsFlyerSdk& Instance();

    void InitSdk(const std::string& devKey, const std::string& appId);
    void SetIsDebug(bool debug);
    void EnableTcfDataCollection(bool enable);
    void SetOutOfStore(const std::string& storeName);
    void RegisterReceiver(const std::string& objectName, Receiver receiver);
    void SetConsent(Consent consent);
    void StartSdk();
    void SendEvent(const std::string& name, const Properties& properties);
    void ValidateAndSendGooglePlay(ValidatedPurchase purchase);
    void SetUseReceiptValidationSandbox(bool sandbox);
    void ValidateAndSendAppStore(ValidatedPurchase purchase);
    void LogAdRevenue(AdRevenue revenue);
    // The SDK's own reading of its conversion-data JSON text: an object of
    // plain values; none for anything else.
    static std::optional<std::map<std::string, std::optional<std::string>>> ParseConversionData(const std::string& json);

    // Delivery of the SDK's callbacks, and views.
    void DeliverConversionData(const std::string& json);
    void DeliverConversionDataFailure(const std::string& error);
    void DeliverValidationResult(const std::string& result, bool failed);
    void DeliverAppOpenAttribution(const std::string& data, bool failed);

    bool Initialized() const;
    bool Started() const;
    std::string DevKey() const;
    bool IsDebug() const;
    bool TcfDataCollection() const;
    std::optional<std::string> OutOfStore() const;
    std::string ReceiverName() const;
    std::optional<Consent> GivenConsent() const;
    std::vector<Event> Events() const;
    std::vector<ValidatedPurchase> ValidatedPurchases() const;
    std::optional<bool> ReceiptValidationSandbox() const;
    std::vector<AdRevenue> AdRevenues() const;
    void Reset();

private:
    Receiver CurrentReceiver() const;

    mutable std::mutex _lock;
    bool _initialized = false;
    bool _started = false;
    std::string _devKey;
    std::string _appId;
    bool _debug = false;
    bool _tcf = false;
    std::optional<std::string> _outOfStore;
    std::string _receiverName;
    Receiver _receiver;
    std::optional<Consent> _consent;
    std::vector<Event> _events;
    std::vector<ValidatedPurchase> _purchases;
    std::optional<bool> _sandbox;
    std::vector<AdRevenue> _adRevenues;
};

}  // namespace platform::attribution
