#pragma once

#include <memory>

namespace QF::Bundles {
class IBundlesLoader;
}

namespace Dozered::Common::UI {

// Loads window contents from the bundles of a loader.
class IWindowContentLoader {
public:
    virtual ~IWindowContentLoader() = default;
    virtual std::shared_ptr<QF::Bundles::IBundlesLoader> BundlesLoader() const = 0;
};

}  // namespace Dozered::Common::UI
