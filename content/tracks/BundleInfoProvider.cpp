/*
 * Answers a track loader's questions from two sources: the link getters given at construction, and
 * the bundle controller, looked up again for each question. Without a controller the answers are
 * neutral: no such bundle, the CDN as source, no names for a tag and a default tag.
 */
#include "content/tracks/BundleInfoProvider.h"

#include "content/cdn/NetUtils.h"
#include "content/controller/BundleController.h"
#include "core/state/GameState.h"

namespace Dozered::Bundles {

using QF::Bundles::BundlesSource;
using QF::Bundles::BundlesType;

BundleInfoProvider::BundleInfoProvider(XmlUrlGetter bundlesXmlUrlGetter, CdnUrlGetter bundlesCdnUrlGetter)
    : _bundlesXmlUrlGetter(std::move(bundlesXmlUrlGetter)), _bundlesCdnUrlGetter(std::move(bundlesCdnUrlGetter)) {}

Core::Controller::BundleController* BundleInfoProvider::Controller() {
    return Core::State::GameState::TryGet<Core::Controller::BundleController>();
}

std::string BundleInfoProvider::GetBundlesInfoUrl(BundlesType bundlesType) { return _bundlesXmlUrlGetter(bundlesType); }

bool BundleInfoProvider::HasBundle(const std::string& bundleName) {
    auto* controller = Controller();
    return controller && controller->HasBundle(bundleName);
}

BundlesSource BundleInfoProvider::GetBundleSource(const std::string& bundleName) {
    auto* controller = Controller();
    // The && binds tighter than the ?:, so CDN is the answer both for a bundle outside the build
    // and for a missing controller.
    return controller && controller->IsBundleInBuild(bundleName) ? BundlesSource::Client : BundlesSource::CDN;
}

std::string BundleInfoProvider::GetBundleUrl(BundlesType bundlesType, BundlesSource bundlesSource,
                                             const std::string& bundleName) {
    // Client bundles bypass the CDN getter; every other source value goes to it.
    if (bundlesSource == BundlesSource::Client) return Net::NetUtils::GetClientUrlByBundleName(bundlesType, bundleName);
    return _bundlesCdnUrlGetter(bundlesType, bundleName);
}

std::vector<std::string> BundleInfoProvider::GetBundlesForTag(const BundleTag& bundleTag) {
    auto* controller = Controller();
    return controller ? controller->GetBundlesForTag(bundleTag) : std::vector<std::string>();
}

void BundleInfoProvider::GetBundlesForTag(const BundleTag& bundleTag, std::vector<std::string>& result) {
    // Without a controller the caller's vector is left as it was, not cleared.
    if (auto* controller = Controller()) controller->GetBundlesForTag(bundleTag, result);
}

BundleTag BundleInfoProvider::GetTagForBundle(const std::string& bundleName) {
    auto* controller = Controller();
    return controller ? controller->GetTagForBundle(bundleName) : BundleTag();
}

}  // namespace Dozered::Bundles
