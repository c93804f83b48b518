/*
 * Builds the settings object from a two-mode host table, an initial mode and the functions that
 * turn modes into text and back.
 */
#include "content/cdn/CdnSettingsInitializer.h"

#include "core/context/CdnModeFactory.h"
#include "core/context/Configs.h"

namespace Dozered::Net {

std::shared_ptr<CdnSettingsInitializer::Settings> CdnSettingsInitializer::Create(const CdnHosts& hosts) {
    return Create(hosts, Context::Configs::Current().CdnMode);
}

std::shared_ptr<CdnSettingsInitializer::Settings> CdnSettingsInitializer::Create(const CdnHosts& hosts,
                                                                                 Context::CdnMode initialMode) {
    using Context::CdnMode;
    // List order is the order of asking: CdnRequest starts at entry 0. A mode without a row would
    // get an empty list.
    Settings::CdnTable table{{CdnMode::DEV, {hosts.QaPrimary, hosts.QaFallback}},
                             {CdnMode::PROD, {hosts.ProdPrimary, hosts.ProdFallback}}};
    // With false, Load takes initialMode without reading device storage.
    return std::make_shared<Settings>(
        std::move(table), initialMode, false,
        [](const std::string& text, CdnMode fallback) {
            // The fallback is returned explicitly, so whatever a failed TryParse leaves in mode
            // does not matter.
            CdnMode mode = fallback;
            return Context::CdnModeFactory::TryParse(text, mode) ? mode : fallback;
        },
        [](CdnMode mode) { return Context::CdnModeFactoryExtensions::ConvertToString(mode); });
}

}  // namespace Dozered::Net
