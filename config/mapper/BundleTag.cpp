/*
 * Carries a bundle tag to and from its configuration text unchanged; neither direction refuses a
 * value or returns nullopt.
 */
#include "config/mapper/BundleTag.h"

namespace Dozered::Bundles {

std::optional<BundleTag> BundleTagTypeParser::Parse(std::string_view value, std::string_view) const {
    return BundleTag(std::string(value));
}

std::optional<std::string> BundleTagTypeSerializer::Serialize(const BundleTag& value, std::string_view) const {
    return value.Value;
}

}  // namespace Dozered::Bundles
