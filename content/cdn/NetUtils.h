#pragma once

#include <string>
#include <string_view>

#include "foundation/util/VersionInfo.h"

namespace Dozered::Net {

// CDN-relative paths of the configuration packs and the platform folders they
// live in. Paths are built once and kept for the process.
class NetUtils {
public:
    // A build-time suffix of the version folder; empty in this build.
    static constexpr std::string_view FolderNameModifier = "";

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
};

}  // namespace Dozered::Net
