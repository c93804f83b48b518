#include "foundation/util/CollectionExtensions.h"

#include <string_view>

namespace QF::Utils::Extensions {

bool CollectionExtensions::HasDuplicates(const std::vector<std::string>& list) {
    // A set of its own per call, so that any thread may ask.
    std::unordered_set<std::string_view> seen;
    seen.reserve(list.size());
    for (const auto& item : list)
        if (!seen.insert(item).second) return true;
    return false;
}

}  // namespace QF::Utils::Extensions
