#include "config/abtests/StoreCountryDetector.h"

#include "core/context/Configs.h"
#include "engine/async/Waits.h"
#include "platform/store/StoreLocationWrapper.h"

namespace Dozered::Core::Controller {
namespace {

// Leaves the running state and the subscription however the wait ends.
struct RequestScope {
    bool& running;
    platform::StoreLocationWrapper* service;
    engine::Signal<const std::string&>::Id subscription;
    ~RequestScope() {
        running = false;
        // The service may have gone meanwhile.
        if (service && platform::StoreLocationWrapper::Instance() == service)
            service->OnCountryReceived.Disconnect(subscription);
    }
};

}  // namespace

engine::Task<std::string> StoreCountryDetector::RequestCountryCode(engine::CancellationToken cancellation) {
    if (_lastCountryCode && !_lastCountryCode->empty()) co_return *_lastCountryCode;
    if (_running) {
        // Named waits: g++ 12 destroys a temporary awaited inside a co_await
        // expression twice when the suspended flow is destroyed.
        auto othersRequest = engine::WaitWhile([this] { return _running; }, cancellation);
        co_await othersRequest;
        co_return _lastCountryCode.value_or(std::string());
    }
    platform::StoreLocationWrapper* service = platform::StoreLocationWrapper::Instance();
    if (!service) co_return std::string();
    _running = true;
    const auto subscription =
        service->OnCountryReceived.Connect([this](const std::string& code) { OnCountryCodeReceived(code); });
    RequestScope scope{_running, service, subscription};
    service->Initialize(::Dozered::Context::Configs::IsAmazon(), [](platform::StoreLocationLogType, std::string_view) {});
    auto answer = engine::WaitWhile([this] { return _running; }, cancellation);
    co_await answer;
    co_return _lastCountryCode.value_or(std::string());
}

void StoreCountryDetector::OnCountryCodeReceived(const std::string& code) {
    _running = false;
    _lastCountryCode = code;
}

}  // namespace Dozered::Core::Controller
