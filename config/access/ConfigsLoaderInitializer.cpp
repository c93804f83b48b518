/*
 * Assembles the settings for the configuration loader from the current build's switches and a
 * fixed list of root configurations. CreateSettings constructs the object first, then has
 * RegisterConfigs fill it, and hands it out shared, so callers get it with the registrations in
 * place. Each registration ties one class to the pack that carries it, Main or Balance.
 */
#include "config/access/ConfigsLoaderInitializer.h"

#include "config/model/DefsConfig.h"
#include "config/model/DifficultyConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/KitchenLevelsConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/WinStreakBalanceConfig.h"
#include "config/model/WindowsConfig.h"
#include "core/context/Configs.h"

namespace Dozered::Core::Configs {

void ConfigsSettingsUtils::RegisterConfigs(QF::Configs::ConfigsSettings<Core::Common::ConfigPack>& settings) {
    using Core::Common::ConfigPack;
    settings.RegisterConfig<Config::DefsConfig>(ConfigPack::Main);
    settings.RegisterConfig<Config::FeaturesConfig>(ConfigPack::Main);
    settings.RegisterConfig<Config::WindowsConfig>(ConfigPack::Main);
    settings.RegisterConfig<Config::GameplayConfig>(ConfigPack::Main);
    settings.RegisterConfig<Config::RestaurantsOrderConfig>(ConfigPack::Main);
    settings.RegisterConfig<Config::KitchenConfig>(ConfigPack::Balance);
    settings.RegisterConfig<Config::KitchenLevelsConfig>(ConfigPack::Balance);
    settings.RegisterConfig<Config::DifficultyConfig>(ConfigPack::Balance);
    settings.RegisterConfig<Config::WinStreakBalanceConfig>(ConfigPack::Balance);
}

std::shared_ptr<QF::Configs::ConfigsSettings<Core::Common::ConfigPack>> ConfigsLoaderInitializer::CreateSettings() {
    const Context::ConfigSettings& build = Context::Configs::Current();
    // The arguments go by position and several neighbours are plain bools, so a swapped pair would
    // still compile. The first is true for every mode except Embedded; the lone false turns the
    // entity-tag check off.
    auto settings = std::make_shared<QF::Configs::ConfigsSettings<Core::Common::ConfigPack>>(
        build.ConfigsMode != Context::ConfigsMode::Embedded, build.EnableEncryptConfigs,
        build.EnableConfigsRuntimeValidate, EnableDetailedSummary, "configs.xml",
        Core::Common::ConfigPackFactory::GetValues(), false, QF::Utils::TimeDelta::FromSec(180));
    ConfigsSettingsUtils::RegisterConfigs(*settings);
    return settings;
}

}  // namespace Dozered::Core::Configs
