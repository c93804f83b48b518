/*
 * Builds the exchange's request address from the origin of the player's region and the exchange id
 * in the app configuration. CreateRequestUrl checks the configuration first, then has
 * RegionDetector name the region and EndpointFactory look up its origin. RegionDetector finds the
 * country code in one static table and remembers a known region, the only state that changes here.
 * While the region is unknown the origin falls back to Europe's, so an address can be built before
 * the country is known.
 */
#include "adnetwork/remote/brellix/EndpointManager.h"

#include <initializer_list>

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

using AdCommon::LogType;

const char* ToString(EndpointRegion region) {
    switch (region) {
        case EndpointRegion::Europe: return "Europe";
        case EndpointRegion::America: return "America";
        case EndpointRegion::Asia: return "Asia";
        case EndpointRegion::Unknown: break;
    }
    return "Unknown";
}

// The lambda fills the table on the first call; later calls share it, and the language runs such
// an initialisation once even when threads race to it.
const std::map<std::string, EndpointRegion>& RegionMapping::CountryCodeToRegion() {
    static const std::map<std::string, EndpointRegion> table = [] {
        std::map<std::string, EndpointRegion> built;
        auto add = [&](EndpointRegion region, std::initializer_list<const char*> codes) {
            // emplace keeps an entry that is already there, so a code listed under two regions
            // would stay with the one added first: Europe, then America, then Asia.
            for (const char* code : codes) built.emplace(code, region);
        };
        add(EndpointRegion::Europe, {
            "ALA", "ALB", "AND", "AUT", "BEL", "BGR", "BIH", "BLR", "CHE", "CZE", "DEU", "DNK", "ESP", "EST", "FIN",
            "FRA", "FRO", "GBR", "GGY", "GIB", "GRC", "HRV", "HUN", "IMN", "IRL", "ISL", "ITA", "JEY", "LIE", "LTU",
            "LUX", "LVA", "MCO", "MDA", "MKD", "MLT", "MNE", "NLD", "NOR", "POL", "PRT", "ROU", "RUS", "SJM", "SMR",
            "SRB", "SVK", "SVN", "SWE", "UKR", "VAT",
        });
        add(EndpointRegion::America, {
            "ABW", "AIA", "ARG", "ATG", "BES", "BHS", "BLM", "BLZ", "BMU", "BOL", "BRA", "BRB", "BVT", "CAN", "CHL",
            "COL", "CRI", "CUB", "CUW", "CYM", "DMA", "DOM", "ECU", "FLK", "GLP", "GRD", "GRL", "GTM", "GUF", "GUY",
            "HND", "HTI", "JAM", "KNA", "LCA", "MAF", "MEX", "MSR", "MTQ", "NIC", "PAN", "PER", "PRI", "PRY", "SGS",
            "SLV", "SPM", "SUR", "SXM", "TCA", "TTO", "URY", "USA", "VCT", "VEN", "VGB", "VIR",
        });
        // Africa, the Middle East and Oceania are served from Asia.
        add(EndpointRegion::Asia, {
            "AFG", "AGO", "ARE", "ARM", "ASM", "ATF", "AUS", "AZE", "BDI", "BEN", "BFA", "BGD", "BHR", "BRN", "BTN",
            "BWA", "CAF", "CCK", "CHN", "CIV", "CMR", "COD", "COG", "COK", "COM", "CPV", "CXR", "CYP", "DJI", "DZA",
            "EGY", "ERI", "ESH", "ETH", "FJI", "FSM", "GAB", "GEO", "GHA", "GIN", "GMB", "GNB", "GNQ", "GUM", "HKG",
            "HMD", "IDN", "IND", "IOT", "IRN", "IRQ", "ISR", "JOR", "JPN", "KAZ", "KEN", "KGZ", "KHM", "KIR", "KOR",
            "KWT", "LAO", "LBN", "LBR", "LBY", "LKA", "LSO", "MAC", "MAR", "MDG", "MDV", "MHL", "MLI", "MMR", "MNG",
            "MNP", "MOZ", "MRT", "MUS", "MWI", "MYS", "MYT", "NAM", "NCL", "NER", "NFK", "NGA", "NIU", "NPL", "NRU",
            "NZL", "OMN", "PAK", "PCN", "PHL", "PLW", "PNG", "PRK", "PSE", "PYF", "QAT", "REU", "RWA", "SAU", "SDN",
            "SEN", "SGP", "SHN", "SLB", "SLE", "SOM", "SSD", "STP", "SWZ", "SYC", "SYR", "TCD", "TGO", "THA", "TJK",
            "TKL", "TKM", "TLS", "TON", "TUN", "TUR", "TUV", "TWN", "TZA", "UGA", "UMI", "UZB", "VNM", "VUT", "WLF",
            "WSM", "YEM", "ZAF", "ZMB", "ZWE",
        });
        return built;
    }();
    return table;
}

EndpointFactory::Origins EndpointFactory::DefaultOrigins() {
    return {{EndpointRegion::Europe, "https://rtb-eu.velloran-exchange.net"},
            {EndpointRegion::America, "https://rtb-us.velloran-exchange.net"},
            {EndpointRegion::Asia, "https://rtb-ap.velloran-exchange.net"}};
}

std::string EndpointFactory::SelectDomain(EndpointRegion region) const {
    auto found = _origins.find(region);
    // Unknown has no entry in the default origins and takes Europe's here. With origins that lack
    // Europe too, the result is an empty string.
    if (found == _origins.end()) found = _origins.find(EndpointRegion::Europe);
    return found == _origins.end() ? std::string() : found->second;
}

EndpointRegion RegionDetector::TryDetectRegionFromCountryCode() {
    // Only a known region ends the search. An empty country code and a code missing from the table
    // both leave Unknown in place, so the next call asks the resolver again, and a missing code
    // logs its warning again.
    if (_region != EndpointRegion::Unknown) return _region;
    const std::string countryCode = _geoResolver ? _geoResolver->CountryCode() : std::string();
    if (countryCode.empty()) return EndpointRegion::Unknown;
    _region = DetectRegionFromCountryCode(countryCode);
    return _region;
}

// The match is exact and case-sensitive: "DEU" gives Europe, "deu" or "DE" gives Unknown. Nothing
// is stored here; the caller keeps the result.
EndpointRegion RegionDetector::DetectRegionFromCountryCode(const std::string& countryCode) const {
    const auto& table = RegionMapping::CountryCodeToRegion();
    const auto found = table.find(countryCode);
    if (found == table.end()) {
        _commonSettings->LogFormat(LogType::Warning, "RegionDetector.DetectRegionFromCountryCode: unknown country code = '{0}'",
                                   {countryCode});
        return EndpointRegion::Unknown;
    }
    _commonSettings->LogFormat(LogType::Log,
                               "RegionDetector.DetectRegionFromCountryCode: endpoint region = {0} detected from country "
                               "code = '{1}'",
                               {ToString(found->second), countryCode});
    return found->second;
}

// The region is asked for on each call, so the domain can change: Europe's at first, then Asia's
// once the resolver reports "JPN".
std::string EndpointManager::SelectDomain() { return _factory.SelectDomain(_regionDetector->UserRegion()); }

std::string EndpointManager::CreateRequestUrl() {
    const auto& config = _configProvider->CurrentConfig();
    if (!config) {
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.EndpointManager.CreateRequestUrl: no config provided for platform '{0}'",
                                   {_networkSettings->Platform()});
        return {};
    }
    // For "USA" and the exchange id "abc" this is America's origin followed by "/abc"; without an
    // exchange id it ends in the slash.
    return SelectDomain() + "/" + config->ExchangeId.value_or("");
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
