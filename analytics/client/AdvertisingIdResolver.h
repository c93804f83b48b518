#pragma once

#include <functional>
#include <string>

#include "core/logging/LogInitializer.h"

namespace Dozered::Analytics {

// Detects the device's advertising id. The simulated device has none to give
// (no advertising service runs here), so detection answers with the empty id.
class AdvertisingIdResolver {
public:
    struct Settings {
        std::function<bool()> isTrackingEnabled;
        Logging::PackageLogCallback log;
        Logging::PackageLogFormatCallback logFormat;
        Logging::PackageLogExceptionCallback logException;
    };

    explicit AdvertisingIdResolver(Settings settings) : _settings(std::move(settings)) {}

    void DetectAdvertisingId(const std::function<void(const std::string&)>& onDetected) const {
        if (onDetected) onDetected(std::string());
    }
    bool IsTrackingEnabled() const { return _settings.isTrackingEnabled && _settings.isTrackingEnabled(); }

private:
    Settings _settings;
};

}  // namespace Dozered::Analytics
