/*
 * Gathers the factory methods in one class of static functions and names the library types by
 * forward declaration only. Including this header therefore does not pull in the configuration and
 * content libraries; code that uses the returned objects includes their own headers.
 */
#pragma once

#include <map>
#include <memory>

#include "core/context/CdnMode.h"
#include "foundation/util/VersionInfo.h"

namespace QF::Utils {
class EngineContext;
}
namespace QF::Core::ConfigSerializer {
class CustomXmlParser;
}
namespace QF::CDN {
// Must keep the same template parameters as the library's definition, or the two declarations
// clash.
template <typename TMode>
class CdnSettings;
class ICdnUtility;
class CdnRequest;
}  // namespace QF::CDN
namespace QF::Bundles {
class IBundlesLoader;
class DiskSpaceResolver;
}  // namespace QF::Bundles
namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}

namespace Dozered::Context {

// The builders the application context takes from the configuration and
// content libraries, in one place.
class HearthmereContextWiring {
public:
    struct BundleLoaderDependencies {
        // A reference, not shared ownership like the members below: the engine context must
        // outlive this struct, and the struct cannot be reassigned.
        QF::Utils::EngineContext& engineContext;
        std::shared_ptr<QF::CDN::ICdnUtility> cdnUtility;
        std::shared_ptr<QF::CDN::CdnRequest> cdnRequest;
        std::shared_ptr<const QF::Context::VersionInfo> version;
        std::shared_ptr<QF::Bundles::DiskSpaceResolver> diskSpace;
    };

    static std::shared_ptr<QF::CDN::CdnSettings<CdnMode>> CreateCdnSettings();
    static std::shared_ptr<Core::Configs::VevovivOrididOdariv> CreateConfigsLoader(
        std::shared_ptr<const QF::Context::VersionInfo> version, QF::Utils::EngineContext& engineContext,
        std::shared_ptr<QF::CDN::CdnRequest> cdnRequest,
        std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlParser> parser);
    static std::shared_ptr<QF::Bundles::DiskSpaceResolver> CreateDiskSpaceResolver();
    // One loader per content track, under the track's number.
    static std::map<int32_t, std::shared_ptr<QF::Bundles::IBundlesLoader>> CreateBundleLoaders(
        const BundleLoaderDependencies& dependencies);
};

}  // namespace Dozered::Context
