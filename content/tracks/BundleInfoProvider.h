#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/mapper/BundleTag.h"
#include "content/bundles/IBundleInfoProvider.h"

namespace Dozered::Core::Controller {
class BundleController;
}

namespace Dozered::Bundles {

// The game's answers to a track loader's questions: where the track's document
// and bundles are, and what the bundle configuration says. The configuration
// is read through the game state on every call, so answers follow its newest
// refresh; without a game state nothing is listed.
class BundleInfoProvider final : public QF::Bundles::IBundleInfoProvider<BundleTag> {
public:
    using XmlUrlGetter = std::function<std::string(QF::Bundles::BundlesType)>;
    using CdnUrlGetter = std::function<std::string(QF::Bundles::BundlesType, const std::string&)>;

    BundleInfoProvider(XmlUrlGetter bundlesXmlUrlGetter, CdnUrlGetter bundlesCdnUrlGetter);

    std::string GetBundlesInfoUrl(QF::Bundles::BundlesType bundlesType) override;
    bool HasBundle(const std::string& bundleName) override;
    QF::Bundles::BundlesSource GetBundleSource(const std::string& bundleName) override;
    std::string GetBundleUrl(QF::Bundles::BundlesType bundlesType, QF::Bundles::BundlesSource bundlesSource,
                             const std::string& bundleName) override;
    std::vector<std::string> GetBundlesForTag(const BundleTag& bundleTag) override;
    void GetBundlesForTag(const BundleTag& bundleTag, std::vector<std::string>& result) override;
    BundleTag GetTagForBundle(const std::string& bundleName) override;

    // The game state's bundle controller; nullptr while no game state exists.
    static Core::Controller::BundleController* Controller();

private:
    XmlUrlGetter _bundlesXmlUrlGetter;
    CdnUrlGetter _bundlesCdnUrlGetter;
};

}  // namespace Dozered::Bundles
