#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Dozered::Common {

// An integer as the invariant culture reads one: white space around it and one
// leading sign allowed, nothing else; none on overflow.
std::optional<int32_t> TryParseInvariantInt32(std::string_view text);
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace Dozered::Common
