#pragma once

#include <memory>

#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/ConfigPack.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/packs/ConfigsSettings.h"
#include "config/packs/ConfigsUtils.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/util/VersionInfo.h"

namespace QF::CDN {
class CdnRequest;
}
namespace QF::Configs {
template <typename T>
class CdnConfigPackLoader;
}

namespace Dozered::Core::Configs {

// The game's root configurations, each with the pack that carries it, in the
// game's order. Only the classes that exist in this program are listed.
class ConfigsSettingsUtils {
public:
    static void RegisterConfigs(QF::Configs::ConfigsSettings<Core::Common::ConfigPack>& settings);
};

// Builds the configuration facade and what the loader under it runs with.
class ConfigsLoaderInitializer {
public:
    using Pack = Core::Common::ConfigPack;
    using Settings = QF::Configs::ConfigsSettings<Pack>;
    using Utils = QF::Configs::ConfigsUtils<Pack>;
    using PackLoader = QF::Configs::CdnConfigPackLoader<Pack>;

    static constexpr bool EnableDetailedSummary = false;  // the program never runs inside an editor

    // The application context's one way to build the configuration facade, once
    // per process, after its XML parser exists:
    //   version       the client version; it names the CDN folder of the packs
    //                 and is written into (and checked against) the saved index;
    //   engineContext the per-frame hub; the loader steps its main-thread work
    //                 there and stops its worker when the hub is destroyed, so the
    //                 facade must not outlive the hub;
    //   cdnRequest    the context's CDN request service, through which the packs
    //                 are fetched (fallback over the CDN hosts);
    //   parser        the context's configuration parser, which every file is read with.
    // The result holds the configuration loader with this class's settings, its
    // registered root types and the saved index already read. The running game
    // state's A/B tests swap variants and rewrite values through it from the
    // moment an A/B controller exists. The caller owns the facade and makes it the
    // application's one with VevovivOrididOdariv::SetCurrent (the game-state
    // controllers read their configurations through Current()).
    static std::unique_ptr<VevovivOrididOdariv> CreateLoader(
        const QF::Context::VersionInfo& version, QF::Utils::EngineContext& engineContext,
        std::shared_ptr<QF::CDN::CdnRequest> cdnRequest,
        std::shared_ptr<const QF::Core::ConfigSerializer::CustomXmlParser> parser);

    // Configurations on unless the build reads only built-in ones; index "configs.xml"; every
    // pack; no entity-tag check; at least 180 s between download requests.
    static std::shared_ptr<Settings> CreateSettings();
    // Pack texts of the enum factory and CDN links in the client version's folder,
    // inside the partial-release folder while the running game state's rollout
    // takes this device. Without settings, new ones; without a version, the
    // application context's.
    static std::shared_ptr<Utils> CreateUtils(std::shared_ptr<const Settings> settings = nullptr);
    static std::shared_ptr<Utils> CreateUtils(std::shared_ptr<const Settings> settings,
                                              const QF::Context::VersionInfo& version);
    // The CDN pack loader, with no CDN override and the CDN active.
    static std::shared_ptr<PackLoader> CreatePackLoader(std::shared_ptr<const Settings> settings,
                                                        std::shared_ptr<const Utils> utils,
                                                        std::shared_ptr<QF::CDN::CdnRequest> cdnRequest);
    // Whether the running game state's rollout takes this device; false without one.
    static bool IsPartialRolloutEnabled();
};

}  // namespace Dozered::Core::Configs
