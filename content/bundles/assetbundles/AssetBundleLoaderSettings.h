#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace QF::Bundles::AssetBundles {

// How one content track's bundle loader works; set once, read-only afterwards.
class AssetBundleLoaderSettings {
public:
    AssetBundleLoaderSettings(bool enableRemoteBundles, std::string infoFilename, float downloadTimeout,
                              float infoExpirationTime, bool enableParallelTagDownload, int32_t retryAttempts)
        : _enableRemoteBundles(enableRemoteBundles),
          _infoFilename(std::move(infoFilename)),
          _downloadTimeout(downloadTimeout),
          _infoExpirationTime(infoExpirationTime),
          _enableParallelTagDownload(enableParallelTagDownload),
          _retryAttempts(retryAttempts) {}

    // False: every bundle is built in, no bundles-info document is fetched and the cache is never cleaned.
    bool EnableRemoteBundles() const { return _enableRemoteBundles; }
    // The saved bundles-info document's file name in the persistent data folder.
    const std::string& InfoFilename() const { return _infoFilename; }
    // Seconds of game time a bundle request may stand still before it is aborted.
    float DownloadTimeout() const { return _downloadTimeout; }
    // Seconds of real time after which the bundles-info document is fetched again.
    float InfoExpirationTime() const { return _infoExpirationTime; }
    bool EnableParallelTagDownload() const { return _enableParallelTagDownload; }
    // Further passes over the CDN list after the first.
    int32_t RetryAttempts() const { return _retryAttempts; }
    // Seconds one request for the bundles-info document (a small file) may take
    // in all: a player waits on it at start, whether a saved document then
    // stands in for it or the no-connection window follows, and a boot may ask
    // for it a few times. The program's general request time-out, when shorter,
    // cuts it further.
    float InfoRequestTimeout() const { return _infoRequestTimeout; }
    AssetBundleLoaderSettings WithInfoRequestTimeout(float seconds) const {
        AssetBundleLoaderSettings copy = *this;
        copy._infoRequestTimeout = seconds;
        return copy;
    }

    static constexpr float DefaultInfoRequestTimeout = 4;

private:
    bool _enableRemoteBundles;
    std::string _infoFilename;
    float _downloadTimeout;
    float _infoExpirationTime;
    bool _enableParallelTagDownload;
    int32_t _retryAttempts;
    float _infoRequestTimeout = DefaultInfoRequestTimeout;
};

// How a bundles-info document's version must match the client's.
enum class VersionComparison { FullVersion = 0, WithoutQaRevision = 1 };

}  // namespace QF::Bundles::AssetBundles
