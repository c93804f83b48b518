#pragma once

#include <optional>
#include <string>

#include "content/bundles/assetbundles/AssetBundleLoaderSettings.h"
#include "content/bundles/assetbundles/BundlesInfoHolder.h"
#include "foundation/util/VersionInfo.h"

namespace QF::Bundles::AssetBundles {

// The bundles-info document of one bundle loader: the copy in memory, its
// saved file, whether it belongs to the running client version and whether it
// is still fresh. The loader asks it before every use of the document and
// tells it about every successful download. Main thread.
class BundlesInfoState {
public:
    // Reads and checks the saved document at once (a mismatching one is deleted);
    // whatever it read counts as stale until the next successful download.
    BundlesInfoState(AssetBundleLoaderSettings settings, Context::VersionInfo version, VersionComparison versionComparison);

    const AssetBundleLoaderSettings& Settings() const { return _settings; }
    // The document in memory; none until one is loaded.
    const std::optional<BundlesInfoHolder>& BundlesInfo() const { return _bundlesInfo; }

    // A valid document in memory is used even after it has expired.
    bool CanIgnoreBundlesInfoUpdate() const { return _canIgnoreBundlesInfoUpdate; }
    void SetCanIgnoreBundlesInfoUpdate(bool value) { _canIgnoreBundlesInfoUpdate = value; }

    // Reads a downloaded document as the saved one would be read and checks its
    // version: none when it may replace the saved one, else why not. Nothing is
    // written or changed.
    std::optional<std::string> CheckDownloaded(const std::string& text) const {
        return CheckDocument(text, _settings.InfoFilename(), _version, _versionComparison);
    }
    // The same for any client version; `context` names the document in errors.
    static std::optional<std::string> CheckDocument(const std::string& text, const std::string& context,
                                                    const Context::VersionInfo& version, VersionComparison comparison);

    // The saved file's full path.
    std::string GetBundleInfoPath() const;
    // Loads the saved document when none is in memory (or when forced) and checks
    // its version: true when a valid document is in memory; a mismatching one is
    // deleted from disk and memory.
    bool CheckBundlesInfo(bool force);
    // The version rule; asked only while a document is in memory.
    bool IsLoadedBundlesInfoVersionValid();
    static bool IsVersionValid(const BundlesInfoHolder& holder, const Context::VersionInfo& version,
                               VersionComparison comparison);
    // True while the document is younger than the expiration time.
    bool CheckBundlesInfoLastUpdateTime() const;
    void MarkBundlesInfoExpired();
    // A document was just downloaded: fresh from now on.
    void MarkBundlesInfoUpdated();
    // The first entry of that exact name; none without a valid document or entry.
    std::optional<AssetBundleInfo> FindBundleInfo(const std::string& name);
    // The parsed version of the document in memory, parsed again only when its text changed.
    std::optional<Context::VersionInfo> BundleInfoVersion();

private:
    static float RealTimeSinceStartup();
    void DeleteSavedFile() const;

    AssetBundleLoaderSettings _settings;
    Context::VersionInfo _version;
    VersionComparison _versionComparison;
    std::optional<BundlesInfoHolder> _bundlesInfo;
    std::optional<Context::VersionInfo> _cachedBundlesInfoVersion;
    float _bundlesInfoLastUpdateTime;
    bool _canIgnoreBundlesInfoUpdate = false;
};

}  // namespace QF::Bundles::AssetBundles
