#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace platform {

// Where the store-location service learns the store account's country.
class IStoreLocationProvider {
public:
    using Receiver = std::function<void(const std::string& countryCode)>;
    virtual ~IStoreLocationProvider() = default;
    // Asks once; the answer reaches the receiver on the main thread.
    virtual void Start(Receiver receiver) = 0;
};

// The store-location service: the one object, living across scenes, through
// which the game asks the platform store for the account's country.
class StoreLocationWrapper {
public:
    using LogCallback = std::function<void(std::string_view message)>;

    // The living service, or none.
    static StoreLocationWrapper* Instance();
    // Makes the service exist (once); the simulated store account answers `storeCountry`.
    static StoreLocationWrapper& Create(std::string storeCountry = {});
    static void Destroy();

    // Raised with the store account's country code.
    engine::Signal<const std::string&> OnCountryReceived;

    // Creates the provider (the mock when useMock, else the store bridge) and starts it.
    void Initialize(bool useMock, LogCallback logCallback);

    // The country the simulated store account reports; empty means none.
    void SetStoreCountry(std::string code) { _storeCountry = std::move(code); }

private:
    explicit StoreLocationWrapper(std::string storeCountry) : _storeCountry(std::move(storeCountry)) {}
    void Receive(const std::string& code);

    std::string _storeCountry;
    std::unique_ptr<IStoreLocationProvider> _provider;
    LogCallback _log;
};

}  // namespace platform
