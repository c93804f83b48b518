/*
 * Builds bundle names by putting an argument into a pattern, with restaurant names lower-cased
 * first.
 */
#include "content/tracks/BundlesHelper.h"

#include "content/utils/ContentNames.h"

namespace Dozered::Bundles {

std::string BundlesHelper::Format(std::string_view format, const std::string& argument) {
    std::string text(format);
    // Only the first "{0}" is replaced, and a format without one comes back unchanged: "sales_{0}"
    // with "summer" gives "sales_summer".
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
    return text;
}

std::string BundlesHelper::KitchenTemplatesBundle(const std::string& restaurant) {
    return Format(KitchenTemplatesFormat, ContentNames::ToLowerInvariant(restaurant));
}

}  // namespace Dozered::Bundles
