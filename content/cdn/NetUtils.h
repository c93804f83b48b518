#pragma once

#include <string>
#include <string_view>

#include "values/BundlesType.h"
#include "values/BundleTrack.h"
#include "foundation/util/VersionInfo.h"

namespace Dozered::Net {

// CDN-relative paths of the bundles-info documents, bundles and configuration
// packs, the platform folders they live in, and the paths of the bundles built
// into the application. Pack links and built-in paths are built once and kept
// for the process.
class NetUtils {
public:
    // A build-time suffix of the version folder; empty in this build.
    static constexpr std::string_view FolderNameModifier = "";
    // Seconds a bundle request may stand still; seconds a bundles-info document stays fresh.
    static constexpr float WWWBundleTimeout = 25.0f;
    static constexpr float WWWBundlesXmlExpirationTime = 3600.0f;

    // "ANDROID", "IOS", "WIN", "WSAPLAYER", "STANDALONEOSX" or "UNK"; kept after the first call.
    static const std::string& RuntimePlatformPrefix();
    // The platform folder, with "AMAZON" in place of "ANDROID" in Amazon-store builds.
    static std::string StoreSpecificPlatformPrefix();
    // "configs/" + short version + modifier + "/" + store platform folder.
    static std::string GetConfigsBasePath(const QF::Context::VersionInfo& version);
    // The base path, "/partial_config_release/" when the partial rollout is on and
    // the pack is not "PartialRollout" (else "/"), the pack's text in lower case, ".zip".
    // The rollout answer is asked by the caller on every call; each answer has its own link.
    static std::string GetLegacyConfigsPackLink(const QF::Context::VersionInfo& version, std::string_view packText,
                                                bool isPartialRolloutEnabled);

    // Default track: "bundles/" + full version + "/" + platform + "/default.xml";
    // other tracks: "events/" + short version + modifier + "/" + track + "/" + platform + "/" + track + ".xml".
    static std::string GetBundlesXmlLink(const QF::Context::VersionInfo& version, Bundles::BundleTrack track);
    // The same folders with the bundle's name, unchanged. Always the runtime
    // platform folder: every Android flavour downloads the same bundles.
    static std::string GetCdnUrlByBundleName(const QF::Context::VersionInfo& version, Bundles::BundleTrack track,
                                             const std::string& bundleName);
    // The built-in bundle's file under the streaming-assets folder; kept per quality and name.
    static std::string GetClientUrlByBundleName(QF::Bundles::BundlesType bundlesType, const std::string& bundleName);
    // Sound bundles lie directly in "<streaming assets>/bundles/", the others under the quality's folder.
    static std::string GetClientBundleUrl(const std::string& bundlesTypeStr, const std::string& bundleName);

private:
    static std::string TrackFolder(const QF::Context::VersionInfo& version, Bundles::BundleTrack track);
};

}  // namespace Dozered::Net
