#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "core/logging/LogInitializer.h"

namespace QF::Analytics::AdvertisingId {

struct AdvertisingIdResolverSettings {
    // Whether the player allows tracking; a missing function counts as not allowed.
    std::function<bool()> IsTrackingEnabled;
    Dozered::Logging::PackageLogCallback LogCallback;
    Dozered::Logging::PackageLogFormatCallback LogFormatCallback;
    Dozered::Logging::PackageLogExceptionCallback LogExceptionCallback;
};

using AdvertisingIdCallback = std::function<void(const std::string& advertisingId)>;

class IAdvertisingIdResolver {
public:
    virtual ~IAdvertisingIdResolver() = default;
    // Calls back with the id only when one may be used; never after a failure.
    virtual void DetectAdvertisingId(AdvertisingIdCallback callback) = 0;
};

// The Google advertising id, asked synchronously on the calling thread.
class AndroidAdvertisingIdResolver final : public IAdvertisingIdResolver {
public:
    explicit AndroidAdvertisingIdResolver(AdvertisingIdResolverSettings settings);
    void DetectAdvertisingId(AdvertisingIdCallback callback) override;

private:
    bool IsSkipped(const std::string& text) const;

    AdvertisingIdResolverSettings _settings;
    // A device without Google Play services is no fault worth a report.
    const std::unordered_set<std::string> _skipExceptions{"GooglePlayServicesNotAvailableException",
                                                          "Google Play services not available"};
};

// The platform's advertising identifier, answered later on the main thread.
class IOSAdvertisingIdResolver final : public IAdvertisingIdResolver {
public:
    explicit IOSAdvertisingIdResolver(AdvertisingIdResolverSettings settings);
    void DetectAdvertisingId(AdvertisingIdCallback callback) override;

private:
    AdvertisingIdResolverSettings _settings;
};

// The device's advertising id through the resolver of the running platform
// (none on the desktop, where detection does nothing).
class AdvertisingIdResolver {
public:
    explicit AdvertisingIdResolver(AdvertisingIdResolverSettings settings);

    void DetectAdvertisingId(AdvertisingIdCallback callback);
    const std::optional<std::string>& LastDetectedAdvertisingId() const { return *_lastDetectedAdvertisingId; }

private:
    std::unique_ptr<IAdvertisingIdResolver> _resolver;
    // Shared with answers still on their way.
    std::shared_ptr<std::optional<std::string>> _lastDetectedAdvertisingId =
        std::make_shared<std::optional<std::string>>();
};

}  // namespace QF::Analytics::AdvertisingId
