#pragma once

#include <string>
#include <string_view>

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

// White space as the ad network's texts count it (ASCII blanks and line breaks).
bool IsNullOrWhiteSpace(std::string_view text);
// The text without white space at either end.
std::string Trim(std::string_view text);

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
