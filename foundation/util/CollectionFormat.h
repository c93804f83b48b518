/*
 * Joins items into text in one pass, counting them on the way, so a collection needs iteration but
 * no size().
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/util/CompositeFormat.h"

namespace QF::Utils::Text {

class CollectionFormat {
public:
    // "prefix (count):\nitem1<separator>item2..."
    template <typename Collection>
    static std::string Write(std::string_view prefixMessage, const Collection& items, std::string_view separator) {
        std::string joined;
        size_t count = 0;
        for (const auto& item : items) {
            // The count is still 0 at the first item, so no separator leads the list.
            if (count++ > 0) joined += separator;
            joined += FormatArg(item).ToText("");
        }
        return Format("{0} ({1}):\n{2}", prefixMessage, count, joined);
    }
};

}  // namespace QF::Utils::Text
