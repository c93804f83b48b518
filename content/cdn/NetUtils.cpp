/*
 * Builds the CDN-relative paths of configuration packs, bundle lists and bundles, and the local
 * paths of bundles shipped with the application. CDN paths combine a version, a platform folder
 * and, for bundles, a track; TrackFolder keeps a track's XML and its bundles side by side. Pack
 * links and local paths are kept in mutex-guarded maps for the life of the process, so the inputs
 * missing from their keys are fixed by the first call.
 */
#include "content/cdn/NetUtils.h"

#include <map>
#include <mutex>
#include <tuple>

#include "content/tracks/BundlesHelper.h"
#include "content/utils/ContentNames.h"
#include "engine/bundles/BundleName.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/PlatformDetector.h"
#include "foundation/util/StoreDetector.h"

namespace Dozered::Net {
namespace {

std::string PlatformFolder(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::Android: return "ANDROID";
        case engine::RuntimePlatform::IPhonePlayer: return "IOS";
        // The Linux program as itself (--platform desktop) is no platform the CDN knows.
        default: return "UNK";
    }
}

}  // namespace

const std::string& NetUtils::RuntimePlatformPrefix() {
    // Detected once, at the first call; a platform set later would not be seen.
    static const std::string prefix = PlatformFolder(QF::Utils::PlatformDetector::GetPlatform());
    return prefix;
}

// Only configuration paths use the store's folder. Bundle paths take RuntimePlatformPrefix(), so
// an Amazon build reads configurations from "AMAZON" but bundles from "ANDROID".
std::string NetUtils::StoreSpecificPlatformPrefix() {
    const std::string& platform = RuntimePlatformPrefix();
    if (platform == "ANDROID" && QF::Utils::StoreDetector::CurrentStore() == QF::Utils::StoreDetector::AmazonStoreName)
        return "AMAZON";
    return platform;
}

std::string NetUtils::GetConfigsBasePath(const QF::Context::VersionInfo& version) {
    return "configs/" + version.ClientShortVerString() + std::string(FolderNameModifier) + "/" +
           StoreSpecificPlatformPrefix();
}

std::string NetUtils::GetLegacyConfigsPackLink(const QF::Context::VersionInfo& version, std::string_view packText,
                                               bool isPartialRolloutEnabled) {
    static std::mutex lock;
    static std::map<std::tuple<std::string, std::string, bool>, std::string> links;
    // The "PartialRollout" pack itself always comes from the normal folder, even with the rollout
    // enabled.
    const bool partial = isPartialRolloutEnabled && packText != "PartialRollout";
    // The key holds the computed flag, not the argument, so "PartialRollout" has one entry per
    // version whichever way the rollout is set.
    auto key = std::make_tuple(version.ClientShortVerString(), std::string(packText), partial);
    std::lock_guard guard(lock);
    if (auto found = links.find(key); found != links.end()) return found->second;
    // A pack "Items" ends in "/partial_config_release/items.zip" when partial, else in
    // "/items.zip".
    std::string link = GetConfigsBasePath(version) + (partial ? "/partial_config_release/" : "/") +
                       Bundles::ContentNames::ToLowerInvariant(packText) + ".zip";
    links.emplace(std::move(key), link);
    return link;
}

std::string NetUtils::TrackFolder(const QF::Context::VersionInfo& version, Bundles::BundleTrack track) {
    // The default track is filed under ClientVerString(), while the other tracks use
    // ClientShortVerString() plus the modifier and so share a folder among clients with the same
    // short version.
    if (track == Bundles::BundleTrack::Default)
        return "bundles/" + version.ClientVerString() + "/" + RuntimePlatformPrefix();
    const std::string name = Bundles::LowerCaseName(track);
    return "events/" + version.ClientShortVerString() + std::string(FolderNameModifier) + "/" + name + "/" +
           RuntimePlatformPrefix();
}

std::string NetUtils::GetBundlesXmlLink(const QF::Context::VersionInfo& version, Bundles::BundleTrack track) {
    return TrackFolder(version, track) + "/" + Bundles::LowerCaseName(track) + ".xml";
}

std::string NetUtils::GetCdnUrlByBundleName(const QF::Context::VersionInfo& version, Bundles::BundleTrack track,
                                            const std::string& bundleName) {
    return TrackFolder(version, track) + "/" + bundleName;
}

std::string NetUtils::GetClientUrlByBundleName(QF::Bundles::BundlesType bundlesType, const std::string& bundleName) {
    static std::mutex lock;
    static std::map<std::string, std::map<std::string, std::string>> urls;
    const std::string typeText = QF::Bundles::BundlesTypeFactoryExtensions::ConvertToString(bundlesType);
    // Held through the return, so the string is copied out before another thread can touch the
    // map.
    std::lock_guard guard(lock);
    auto& byName = urls[typeText];
    if (auto found = byName.find(bundleName); found != byName.end()) return found->second;
    // A refused name is stored as an empty path as well, so its error is logged once per type and
    // name rather than at each load.
    return byName.emplace(bundleName, GetClientBundleUrl(typeText, bundleName)).first->second;
}

std::string NetUtils::GetClientBundleUrl(const std::string& bundlesTypeStr, const std::string& bundleName) {
    // The names come with the downloaded bundle configuration: one that is no
    // plain file name would reach a file outside the application's bundles
    // folder, so it gets no path and its load fails.
    if (!engine::IsSafeBundleName(bundleName)) {
        QF::Utils::Logger::Log::TraceErrorFormat(QF::Utils::Logger::LogTag::Bundles,
                                                 "The built-in bundle '{0}' has no plain file name; it is not loaded",
                                                 bundleName);
        return {};
    }
    const engine::Engine* running = engine::Engine::TryCurrent();
    // Without a running engine the root is empty and the path starts at "/bundles/".
    const std::string root = running ? running->StreamingAssetsPath().string() : std::string();
    // Common bundles lie directly in the bundles folder, shared by all types; the others need
    // their type's subfolder.
    if (Bundles::BundlesHelper::IsCommonBundle(bundleName)) return root + "/bundles/" + bundleName;
    return root + "/bundles/" + bundlesTypeStr + "/" + bundleName;
}

}  // namespace Dozered::Net
