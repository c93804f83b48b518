#include "platform/store/StoreLocationWrapper.h"

#include "engine/async/MainThreadDispatcher.h"

namespace platform {
namespace {

std::unique_ptr<StoreLocationWrapper> g_instance;

// The store-less flavours: the empty code at once, never success or failure.
class StoreLocationMockProvider final : public IStoreLocationProvider {
public:
    explicit StoreLocationMockProvider(const StoreLocationLogger& logger) : _logger(logger) {}
    void Initialize(const std::string& receiver) override {
        _logger.Trace("StoreLocationMockProvider.Initialize: Init started");
        if (StoreLocationWrapper* wrapper = StoreLocationWrapper::Find(receiver)) wrapper->OnCountryCodeReceived("");
    }

private:
    const StoreLocationLogger& _logger;
};

// The store bridge stand-in: the simulated account's country, answered later on the main thread.
class StoreLocationAndroidProvider final : public IStoreLocationProvider {
public:
    StoreLocationAndroidProvider(const StoreLocationLogger& logger, std::string country, bool fails)
        : _logger(logger), _country(std::move(country)), _fails(fails) {}
    void Initialize(const std::string& receiver) override {
        // The answer may come after the service is gone: it then reaches nobody.
        engine::MainThreadDispatcher::Instance().Post([receiver, country = _country, fails = _fails] {
            StoreLocationWrapper* wrapper = StoreLocationWrapper::Find(receiver);
            if (!wrapper) return;
            if (fails) {
                wrapper->OnInitFailed();
                return;
            }
            wrapper->OnInitSuccess();
            wrapper->OnCountryCodeReceived(country);
        });
        _logger.Trace("StoreLocationAndroidProvider.Initialize: Init started");
    }

private:
    const StoreLocationLogger& _logger;
    std::string _country;
    bool _fails;
};

}  // namespace

StoreLocationWrapper* StoreLocationWrapper::Instance() { return g_instance.get(); }

StoreLocationWrapper* StoreLocationWrapper::Find(std::string_view receiver) {
    return receiver == ReceiverName ? g_instance.get() : nullptr;
}

StoreLocationWrapper& StoreLocationWrapper::Create(std::string storeCountry) {
    if (!g_instance) g_instance.reset(new StoreLocationWrapper(std::move(storeCountry)));
    return *g_instance;
}

void StoreLocationWrapper::Destroy() { g_instance.reset(); }

void StoreLocationWrapper::Initialize(bool useMock, LogCallback logCallback) {
    // The old provider may still refer to the old logger: replace the provider first.
    _provider.reset();
    _logger = std::make_unique<StoreLocationLogger>(std::move(logCallback));
    if (useMock) _provider = std::make_unique<StoreLocationMockProvider>(*_logger);
    else _provider = std::make_unique<StoreLocationAndroidProvider>(*_logger, _storeCountry, _bridgeFails);
    _provider->Initialize(ReceiverName);
}

void StoreLocationWrapper::OnInitSuccess() {
    if (_logger) _logger->Trace("StoreLocationWrapper.Initialize: Init completed");
    OnInitializationSuccess.Emit();
}

void StoreLocationWrapper::OnInitFailed() {
    if (_logger) _logger->TraceError("StoreLocationWrapper.Initialize: Init failed");
    OnInitializationFailed.Emit();
}

void StoreLocationWrapper::OnCountryCodeReceived(const std::string& countryCode) {
    if (_logger) _logger->Trace("StoreLocationWrapper.OnCountryCodeReceived: Country code: " + countryCode);
    OnCountryReceived.Emit(countryCode);
}

}  // namespace platform
