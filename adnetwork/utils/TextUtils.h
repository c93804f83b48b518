#pragma once

#include <string>
#include <string_view>

#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

// White space as the ad network's texts count it (ASCII blanks and line breaks).
bool IsNullOrWhiteSpace(std::string_view text);
// The text without white space at either end.
std::string Trim(std::string_view text);
// The reachability's name as the logs write it.
const char* ReachabilityName(AdCommon::InternetReachability reachability);

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
