#pragma once

#include <string>
#include <vector>

namespace Dozered::Core::Controller {

// One "bundle" element of the bundle configuration.
struct BundleInfo {
    std::string Name;
    std::string Tag;
    bool InBuild = false;
    std::vector<std::string> Scenes;
};

// The bundle configuration (root "root"): the bundles in document order.
struct BundleConfig {
    std::vector<BundleInfo> Bundles;
};

}  // namespace Dozered::Core::Controller
