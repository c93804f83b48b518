#include "content/cdn/NetUtils.h"

#include <map>
#include <mutex>
#include <tuple>

#include "foundation/util/PlatformDetector.h"
#include "foundation/util/StoreDetector.h"

namespace Dozered::Net {
namespace {

std::string LowerInvariant(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string PlatformFolder(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::Android: return "ANDROID";
        case engine::RuntimePlatform::IPhonePlayer: return "IOS";
        default: return "UNK";
    }
}

}  // namespace

const std::string& NetUtils::RuntimePlatformPrefix() {
    static const std::string prefix = PlatformFolder(QF::Utils::PlatformDetector::GetPlatform());
    return prefix;
}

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
    const bool partial = isPartialRolloutEnabled && packText != "PartialRollout";
    auto key = std::make_tuple(version.ClientShortVerString(), std::string(packText), partial);
    std::lock_guard guard(lock);
    if (auto found = links.find(key); found != links.end()) return found->second;
    std::string link = GetConfigsBasePath(version) + (partial ? "/partial_config_release/" : "/") +
                       LowerInvariant(packText) + ".zip";
    links.emplace(std::move(key), link);
    return link;
}

}  // namespace Dozered::Net
