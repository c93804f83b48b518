#include "platform/device/AdvertisingIdPlatform.h"

#include <stdexcept>

namespace platform::device {

AndroidAdvertisingIdInfo SimulatedAdvertisingIdPlatform::GetAdvertisingIdInfo() {
    ++_androidQueries;
    if (!script.androidFailure.empty()) throw std::runtime_error(script.androidFailure);
    return script.android;
}

void SimulatedAdvertisingIdPlatform::RequestAdvertisingIdentifier(
    std::function<void(const IosAdvertisingIdAnswer&)> callback) {
    ++_iosRequests;
    callbacks.Deliver([self = weak_from_this(), callback = std::move(callback)] {
        if (const auto platform = self.lock()) callback(platform->script.ios);
    });
}

}  // namespace platform::device
