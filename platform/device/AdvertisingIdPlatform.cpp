/*
 * Answers advertising-id queries from a script that can be changed between calls. The Android and
 * settings queries return or throw at once, while the iOS request answers through the scripted
 * callbacks.
 */
#include "platform/device/AdvertisingIdPlatform.h"

#include <stdexcept>

namespace platform::device {

AndroidAdvertisingIdInfo SimulatedAdvertisingIdPlatform::GetAdvertisingIdInfo() {
    // Counted before the throw, so failed queries show up in the count too.
    ++_androidQueries;
    if (!script.androidFailure.empty()) throw std::runtime_error(script.androidFailure);
    return script.android;
}

void SimulatedAdvertisingIdPlatform::RequestAdvertisingIdentifier(
    std::function<void(const IosAdvertisingIdAnswer&)> callback) {
    ++_iosRequests;
    // The weak pointer keeps a waiting answer from prolonging the platform's life. The script is
    // read on delivery, so later changes to it still count.
    callbacks.Deliver([self = weak_from_this(), callback = std::move(callback)] {
        if (const auto platform = self.lock()) callback(platform->script.ios);
    });
}

std::string SimulatedAdvertisingIdPlatform::GetSecureSettingString(const std::string& name) {
    auto found = script.amazonSecureSettings.find(name);
    if (found == script.amazonSecureSettings.end())
        throw std::runtime_error("Settings.SettingNotFoundException: " + name);
    return found->second;
}

int SimulatedAdvertisingIdPlatform::GetSecureSettingInt(const std::string& name) {
    const std::string text = GetSecureSettingString(name);
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole text must be a number: "12abc" converts to 12 but uses 2 of 5 characters, so it is
    // refused.
    if (used == 0 || used != text.size()) throw std::runtime_error("Settings.SettingNotFoundException: " + name);
    return value;
}

}  // namespace platform::device
