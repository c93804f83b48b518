/*
 * Small text helpers: two that share one set of ASCII blanks, and one that names a reachability
 * value.
 */
#include "adnetwork/utils/TextUtils.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

namespace {
constexpr std::string_view Space = " \t\r\n\f\v";
}

// npos means that no other character was found, which also holds for an empty text.
bool IsNullOrWhiteSpace(std::string_view text) { return text.find_first_not_of(Space) == std::string_view::npos; }

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(Space);
    if (first == std::string_view::npos) return {};
    // In "  ab " first is 2 and the last kept index is 3, so 3 - 2 + 1 = 2 characters remain.
    return std::string(text.substr(first, text.find_last_not_of(Space) - first + 1));
}

const char* ReachabilityName(AdCommon::InternetReachability reachability) {
    using AdCommon::InternetReachability;
    switch (reachability) {
        case InternetReachability::NotReachable: return "NotReachable";
        case InternetReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case InternetReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "";
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
