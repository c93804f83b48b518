#pragma once

#include <memory>

#include "config/codecs/ConfigPack.h"
#include "config/packs/ConfigsSettings.h"

namespace Dozered::Core::Configs {

// The game's root configurations, each with the pack that carries it, in the
// game's order. Only the classes that exist in this program are listed.
class ConfigsSettingsUtils {
public:
    static void RegisterConfigs(QF::Configs::ConfigsSettings<Core::Common::ConfigPack>& settings);
};

// Builds the settings the configuration loader runs with.
class ConfigsLoaderInitializer {
public:
    static constexpr bool EnableDetailedSummary = false;  // the program never runs inside an editor

    // Configurations on unless the build reads only built-in ones; index "configs.xml"; every
    // pack; no entity-tag check; at least 180 s between download requests.
    static std::shared_ptr<QF::Configs::ConfigsSettings<Core::Common::ConfigPack>> CreateSettings();
};

}  // namespace Dozered::Core::Configs
