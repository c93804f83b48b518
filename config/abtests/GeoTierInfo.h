/*
 * Maps a tier name to a fixed list of two-letter country codes. The lists are compile-time arrays,
 * and CodesOf returns a span over one of them, so nothing is copied and the result stays valid for
 * the whole run. The name is compared with its case, so "Tier1" finds nothing.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace Dozered::Core::Controller {

// The fixed three-tier country table that country lists name by "tier1", "tier2" and "tier3".
class GeoTierInfo {
public:
    static constexpr std::string_view Tier1Block = "tier1";
    static constexpr std::string_view Tier2Block = "tier2";
    static constexpr std::string_view Tier3Block = "tier3";

    // The size is written by hand and must follow the list: a code too many doesn't compile, a
    // size too large leaves empty views at the end.
    static constexpr std::array<std::string_view, 23> Tier1 = {
        "AU", "AT", "BE", "CA", "CZ", "DK", "FI", "FR", "DE", "IT", "IS", "IE",
        "NL", "NZ", "NO", "ES", "SI", "SE", "CH", "PT", "PL", "GB", "US"};
    static constexpr std::array<std::string_view, 29> Tier2 = {
        "AL", "AD", "AR", "BY", "BA", "BR", "BG", "HR", "CY", "EE", "GR", "HK", "HU", "JP", "LV",
        "LT", "MK", "MT", "MD", "ME", "KR", "RO", "RU", "RS", "SG", "SK", "TR", "UA", "AE"};
    static constexpr std::array<std::string_view, 84> Tier3 = {
        "DZ", "AO", "AM", "AZ", "BH", "BD", "BB", "BZ", "BJ", "BO", "BW", "BF", "BN", "BI", "KH", "CM", "CV",
        "TD", "CN", "CL", "CO", "KM", "CR", "CG", "SV", "EC", "EG", "DO", "ET", "GA", "GE", "GT", "GN", "HT",
        "HN", "IN", "ID", "IL", "IQ", "JM", "JO", "KZ", "KE", "KW", "KG", "LA", "MG", "ML", "MY", "MR", "MX",
        "MA", "MN", "MZ", "NA", "NI", "NG", "NP", "OM", "PK", "PA", "PY", "PE", "PH", "PR", "SA", "SN", "LK",
        "SR", "SZ", "ZA", "TH", "TJ", "TZ", "TG", "TT", "TN", "TM", "QA", "UG", "UY", "UZ", "VN", "ZM"};

    // The codes of a tier name (exact), or none for any other text.
    static std::span<const std::string_view> CodesOf(std::string_view tierName) {
        if (tierName == Tier1Block) return Tier1;
        if (tierName == Tier2Block) return Tier2;
        if (tierName == Tier3Block) return Tier3;
        // An empty span lets callers loop over the result without a check.
        return {};
    }
};

}  // namespace Dozered::Core::Controller
