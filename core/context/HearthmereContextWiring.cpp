/*
 * Makes the CDN settings and the disk-space resolver from the current build settings and the
 * running engine. Both are given callbacks, so mode texts are parsed and free space is measured
 * when the callback runs, not when the object is made. Nothing is stored here: each call to either
 * method returns a new object.
 */
#include "core/context/HearthmereContextWiring.h"

#include <filesystem>
#include <system_error>

#include "config/access/VevovivOrididOdariv.h"
#include "content/bundles/DiskSpaceResolver.h"
#include "content/bundles/IBundlesLoader.h"
#include "content/cdn/CdnSettings.h"
#include "core/context/CdnModeFactory.h"
#include "core/context/Configs.h"
#include "engine/core/Engine.h"

namespace Dozered::Context {

std::shared_ptr<QF::CDN::CdnSettings<CdnMode>> HearthmereContextWiring::CreateCdnSettings() {
    // SEAM: the content tracks' CDN settings builder takes this place.
    const QF::CDN::CdnSettings<CdnMode>::CdnTable table{{CdnMode::DEV, {}}, {CdnMode::PROD, {}}};
    return std::make_shared<QF::CDN::CdnSettings<CdnMode>>(
        table, Configs::Current().CdnMode, false,
        [](const std::string& text, CdnMode fallback) {
            CdnMode mode = fallback;
            // Returns fallback itself on failure, so the result does not depend on what a failed
            // parse leaves in mode.
            return CdnModeFactory::TryParse(text, mode, true) ? mode : fallback;
        },
        [](CdnMode mode) { return CdnModeFactoryExtensions::ConvertToString(mode); });
}

std::shared_ptr<Core::Configs::VevovivOrididOdariv> HearthmereContextWiring::CreateConfigsLoader(
    std::shared_ptr<const QF::Context::VersionInfo>, QF::Utils::EngineContext&, std::shared_ptr<QF::CDN::CdnRequest>,
    std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlParser>) {
    // SEAM: the configuration facade's entry point takes this place.
    return nullptr;
}

std::shared_ptr<QF::Bundles::DiskSpaceResolver> HearthmereContextWiring::CreateDiskSpaceResolver() {
    // SEAM: the content tracks' resolver takes this place.
    return std::make_shared<QF::Bundles::DiskSpaceResolver>(
        [] {
            // The engine is looked up at each measurement, since it may start or end after the
            // resolver is made; without one the current directory is measured.
            auto* engine = engine::Engine::TryCurrent();
            std::error_code error;
            const auto space = std::filesystem::space(engine ? engine->PersistentDataPath() : ".", error);
            // A failed query sets the sizes to the largest value, which would pass for a huge free
            // disk, so failure is reported as 0 bytes instead.
            return error ? uint64_t{0} : static_cast<uint64_t>(space.available);
        },
        uint64_t{21} << 20);
}

std::map<int32_t, std::shared_ptr<QF::Bundles::IBundlesLoader>> HearthmereContextWiring::CreateBundleLoaders(
    const BundleLoaderDependencies&) {
    // SEAM: the six content-track loaders take this place.
    return {};
}

}  // namespace Dozered::Context
