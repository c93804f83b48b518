#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace platform {

enum class StoreLocationLogType { Log, Warning, Error };

// Passes each line to the host's log callback with its type.
class StoreLocationLogger {
public:
    using Callback = std::function<void(StoreLocationLogType type, std::string_view message)>;
    explicit StoreLocationLogger(Callback callback) : _callback(std::move(callback)) {}

    void Trace(std::string_view message) const { Write(StoreLocationLogType::Log, message); }
    void TraceWarning(std::string_view message) const { Write(StoreLocationLogType::Warning, message); }
    void TraceError(std::string_view message) const { Write(StoreLocationLogType::Error, message); }

private:
    void Write(StoreLocationLogType type, std::string_view message) const {
        if (_callback) _callback(type, message);
    }
    Callback _callback;
};

class StoreLocationWrapper;

// Where the store-location service learns the store account's country. It
// answers through the receiver's entry points, found by the receiver's name.
class IStoreLocationProvider {
public:
    virtual ~IStoreLocationProvider() = default;
    virtual void Initialize(const std::string& receiver) = 0;
};

// The store-location service: the one object, living across scenes, through
// which the game asks the platform store for the account's country.
class StoreLocationWrapper {
public:
    using LogCallback = StoreLocationLogger::Callback;
    // The receiver name the store bridge addresses its answers to.
    static constexpr const char* ReceiverName = "StoreLocationWrapper";

    // The living service, or none.
    static StoreLocationWrapper* Instance();
    // The living service named `receiver`, or none.
    static StoreLocationWrapper* Find(std::string_view receiver);
    // Makes the service exist (once); the simulated store account answers `storeCountry`.
    static StoreLocationWrapper& Create(std::string storeCountry = {});
    static void Destroy();

    engine::Signal<> OnInitializationSuccess;
    engine::Signal<> OnInitializationFailed;
    // Raised with the store account's country code.
    engine::Signal<const std::string&> OnCountryReceived;

    // Builds the logger and the provider (the mock when useMock, else the store
    // bridge) and starts it; a later call replaces both.
    void Initialize(bool useMock, LogCallback logCallback);

    // The answers of the provider.
    void OnInitSuccess();
    void OnInitFailed();
    void OnCountryCodeReceived(const std::string& countryCode);

    // The simulated store account: its country (empty means none) and whether the bridge fails to start.
    void SetStoreCountry(std::string code) { _storeCountry = std::move(code); }
    void SetStoreBridgeFails(bool fails) { _bridgeFails = fails; }

private:
    explicit StoreLocationWrapper(std::string storeCountry) : _storeCountry(std::move(storeCountry)) {}

    std::string _storeCountry;
    bool _bridgeFails = false;
    std::unique_ptr<StoreLocationLogger> _logger;
    std::unique_ptr<IStoreLocationProvider> _provider;
};

}  // namespace platform
