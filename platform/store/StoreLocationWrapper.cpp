#include "platform/store/StoreLocationWrapper.h"

#include "engine/async/MainThreadDispatcher.h"

namespace platform {
namespace {

std::unique_ptr<StoreLocationWrapper> g_instance;

// Reports the empty code at once, as the store-less flavours do.
class MockStoreLocationProvider final : public IStoreLocationProvider {
public:
    void Start(Receiver receiver) override { receiver(std::string()); }
};

// The store bridge stand-in: the simulated account's country, answered later on the main thread.
class SimulatedStoreLocationProvider final : public IStoreLocationProvider {
public:
    explicit SimulatedStoreLocationProvider(std::string country) : _country(std::move(country)) {}
    void Start(Receiver receiver) override {
        engine::MainThreadDispatcher::Instance().Post(
            [receiver = std::move(receiver), country = _country] { receiver(country); });
    }

private:
    std::string _country;
};

}  // namespace

StoreLocationWrapper* StoreLocationWrapper::Instance() { return g_instance.get(); }

StoreLocationWrapper& StoreLocationWrapper::Create(std::string storeCountry) {
    if (!g_instance) g_instance.reset(new StoreLocationWrapper(std::move(storeCountry)));
    return *g_instance;
}

void StoreLocationWrapper::Destroy() { g_instance.reset(); }

void StoreLocationWrapper::Initialize(bool useMock, LogCallback logCallback) {
    _log = std::move(logCallback);
    if (useMock) _provider = std::make_unique<MockStoreLocationProvider>();
    else _provider = std::make_unique<SimulatedStoreLocationProvider>(_storeCountry);
    if (_log) _log(useMock ? "StoreLocation: mock provider started" : "StoreLocation: store provider started");
    // The answer may come after the service is gone: it then reaches nobody.
    _provider->Start([](const std::string& code) {
        if (StoreLocationWrapper* wrapper = Instance()) wrapper->Receive(code);
    });
}

void StoreLocationWrapper::Receive(const std::string& code) { OnCountryReceived.Emit(code); }

}  // namespace platform
