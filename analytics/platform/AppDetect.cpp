/*
 * Tells whether a sibling app is installed, from a short key that a fixed table maps to package
 * ids. A lookup goes from the table to a process-wide cache and, on a miss or when forced, through
 * the bridge to the device's package check, whose result is written back. The cache is reached
 * without a lock, so calls must not overlap across threads.
 */
#include "analytics/platform/AppDetect.h"

#include <exception>

#include "foundation/logging/EngineConsole.h"
#include "platform/device/InstalledAppsPlatform.h"

namespace QF::AppDetect {

namespace {
std::map<std::string, bool>& Cache() {
    static std::map<std::string, bool> cache;
    return cache;
}
}  // namespace

bool AppDetectAndroid::IsPackageInstalled(const std::string& packageName) {
    try {
        return platform::device::InstalledAppsPlatform::Instance().IsPackageInstalled(packageName);
    } catch (const std::exception& e) {
        // Straight to the platform console, as the plug-in's own diagnostics.
        QF::Utils::Logger::EngineConsole::LogError(std::string("AppDetect: ") + e.what());
        // A failed check counts as not installed, so the bridge goes on to the next package id.
        return false;
    } catch (...) {
        QF::Utils::Logger::EngineConsole::LogError("AppDetect: unknown exception");
        return false;
    }
}

bool AppDetectBridge::IsAppInstalled(const std::string&, const std::vector<std::string>& androidBundleIds) {
    // Ids are tried in table order up to the first hit: for "tea_garden" with only the ".qa" build
    // installed, two checks run. An empty list gives false.
    for (const auto& packageName : androidBundleIds)
        if (AppDetectAndroid::IsPackageInstalled(packageName)) return true;
    return false;
}

const std::map<std::string, AppConfig>& AppDetect::Config() {
    static const std::map<std::string, AppConfig> config{
        {"hearthmere", {"hearthmere://", {"com.quillfern.hearthmere", "com.quillfern.hearthmere.qa"}}},
        {"bakery_lane", {"bakerylane://", {"com.quillfern.bakerylane", "com.quillfern.bakerylane.qa"}}},
        {"harbour_grill", {"harbourgrill://", {"com.quillfern.harbourgrill"}}},
        {"tea_garden", {"teagarden://", {"com.quillfern.teagarden", "com.quillfern.teagarden.qa",
                                         "com.quillfern.teagarden.qa2"}}},
        {"noodle_cart", {"noodlecart://", {"com.quillfern.noodlecart"}}},
        {"sweet_orchard", {"sweetorchard://", {"com.quillfern.sweetorchard", "com.quillfern.sweetorchard.qa"}}},
    };
    return config;
}

const std::vector<std::string>& AppDetect::AvailableAppIds() {
    static const std::vector<std::string> ids = CollectAvailableAppIds();
    return ids;
}

std::vector<std::string> AppDetect::CollectAvailableAppIds() {
    std::vector<std::string> ids;
    // The ids come out in the map's sorted order, "bakery_lane" first, not in the order the table
    // is written.
    for (const auto& [key, config] : Config()) ids.push_back(key);
    return ids;
}

bool AppDetect::IsAppInstalled(const std::string& appId, bool force) {
    const auto& config = Config();
    const auto app = config.find(appId);
    // Unknown keys leave before the cache is touched, so it holds only keys of the table.
    if (app == config.end()) return false;
    auto& cache = Cache();
    if (!force) {
        const auto cached = cache.find(appId);
        if (cached != cache.end()) return cached->second;
    }
    const bool installed = AppDetectBridge::IsAppInstalled(app->second.IosUrlScheme, app->second.AndroidBundleIds);
    // A forced check skips the cached answer but still replaces it, so later unforced calls see
    // the fresh result.
    cache[appId] = installed;
    return installed;
}

void AppDetect::ResetForTests() { Cache().clear(); }

}  // namespace QF::AppDetect
