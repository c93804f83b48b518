#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/model/LevelInfo.h"

namespace Dozered::Core::Config {

// A restaurant's levels in play order.
class LevelsInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::vector<std::shared_ptr<LevelInfo>> Levels;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LevelsInfo> auto& d) {
        d.Value(&LevelsInfo::Name, "name");
        d.Value(&LevelsInfo::Levels, "level");
    }
};

// One restaurant's levels; the variant is named as for KitchenConfig. Each
// level's id is its restaurant and its position in the file.
class KitchenLevelsConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::shared_ptr<LevelsInfo> KitchenLevelInfo;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<KitchenLevelsConfig> auto& d) {
        d.Item("root");
        d.Value(&KitchenLevelsConfig::KitchenLevelInfo, "levels");
    }

protected:
    void OnAfterParsing() override;
};

}  // namespace Dozered::Core::Config
