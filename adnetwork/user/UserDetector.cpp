/*
 * Supplies what ad requests say about the user and device: advertising id, tracking limit, model,
 * system and User-Agent. The id stays as it was until a refresh is answered, while the tracking
 * limit is worked out anew on each call.
 */
#include "adnetwork/user/UserDetector.h"

#include "adnetwork/AdNetworkConfig.h"
#include "engine/core/Engine.h"
#include "foundation/util/PlatformDetector.h"

namespace Quillfern::VelloranAdNetwork::Internal::User {

UserDetector::UserDetector(std::shared_ptr<const AdNetworkSettings> networkSettings,
                           std::shared_ptr<AdvertisingIdResolver> resolver)
    : _networkSettings(std::move(networkSettings)), _resolver(std::move(resolver)) {}

void UserDetector::Refresh(std::function<void()> callback) {
    // The lambda shares ownership of the id string and does not capture this, so an answer
    // arriving after the detector is destroyed still writes to a live string.
    _resolver->DetectAdvertisingId([id = _advertisingId, callback = std::move(callback)](const std::string& found) {
        *id = found;
        if (callback) callback();
    });
}

bool UserDetector::IsAdvertisingTrackingLimited() const {
    const auto& enabled = _networkSettings->IsAdvertisingTrackingEnabledCallback();
    std::optional<bool> answer;
    try {
        if (enabled) answer = enabled();
    } catch (...) {
        answer.reset();
    }
    // A missing callback or one that throws leaves the answer empty, which differs from true just
    // as false does, so all three count as limited.
    return answer != std::optional<bool>(true) || _resolver->IsTrackingLimitedByPlatform();
}

std::string DeviceDetector::Model() const {
    auto* engine = engine::Engine::TryCurrent();
    return engine ? engine->Device().Model() : std::string();
}

std::string DeviceDetector::OperationSystem() const {
    auto* engine = engine::Engine::TryCurrent();
    return engine ? engine->Device().OperatingSystem() : std::string();
}

bool DeviceDetector::IsMobilePlatform() const { return QF::Utils::PlatformDetector::IsMobileRuntimePlatform(); }

std::string UserAgentProvider::UserAgent() const {
    return _productName + "/" + _productVersion + " com.qf.adnetwork/" + AdNetworkConfig::Version;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::User
