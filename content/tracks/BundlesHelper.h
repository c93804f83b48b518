#pragma once

#include <string>
#include <string_view>

namespace Dozered::Bundles {

// The game's fixed bundle names and name patterns.
class BundlesHelper {
public:
    // One restaurant's kitchen templates; {0} is the restaurant name in lower case.
    static constexpr std::string_view KitchenTemplatesFormat = "kitchens_{0}_prefabs";
    // The templates every kitchen shares.
    static constexpr std::string_view KitchenCommonBundle = "kitchens_common";
    // The windows every scene shows and the pictures their frames, buttons and icons share.
    static constexpr std::string_view CommonWindowsBundle = "common_windows";

    // Sound bundles are built once for every quality.
    static bool IsCommonBundle(std::string_view name) { return name.starts_with("sound"); }
    // KitchenTemplatesFormat for a restaurant.
    static std::string KitchenTemplatesBundle(const std::string& restaurant);
    // The format with its one "{0}" replaced by the argument.
    static std::string Format(std::string_view format, const std::string& argument);
};

}  // namespace Dozered::Bundles
