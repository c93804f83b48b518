#pragma once

#include <memory>
#include <string>

#include "content/cdn/CdnSettings.h"
#include "values/CdnMode.h"

namespace Dozered::Net {

// The content hosts: HTTPS base addresses without a trailing slash. They are
// deployment settings; the placeholders name no real host.
struct CdnHosts {
    std::string QaPrimary = "https://qa-content.hearthmere.invalid";
    std::string QaFallback = "https://qa-content-fallback.hearthmere.invalid";
    std::string ProdPrimary = "https://content.hearthmere.invalid";
    std::string ProdFallback = "https://content-fallback.hearthmere.invalid";
};

// Builds the game's CDN settings: DEV and PROD with their primary and fallback
// host, the build's initial mode, mode changes disabled.
class CdnSettingsInitializer {
public:
    using Settings = QF::CDN::CdnSettings<Context::CdnMode>;

    // The initial mode is the build's (PROD in production builds, DEV in QA builds).
    static std::shared_ptr<Settings> Create(const CdnHosts& hosts = {});
    static std::shared_ptr<Settings> Create(const CdnHosts& hosts, Context::CdnMode initialMode);
};

}  // namespace Dozered::Net
