#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"

namespace Dozered::Core::Config {

class RestaurantInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::string MetaBackgroundId;
    // The position in the order of restaurants, from 0; set once the file is read.
    int32_t Index = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RestaurantInfo> auto& d) {
        d.Item("restaurant");
        d.Value(&RestaurantInfo::Name, "name");
        d.Value(&RestaurantInfo::MetaBackgroundId, "meta_background_id");
    }
};

// The restaurants in the order the player goes through them.
class RestaurantsInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<std::shared_ptr<RestaurantInfo>> Restaurants;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RestaurantsInfo> auto& d) {
        d.Item("restaurants");
        d.Value(&RestaurantsInfo::Restaurants, "restaurant");
    }
};

class RestaurantsOrderConfig : public BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::shared_ptr<RestaurantsInfo> Restaurants;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RestaurantsOrderConfig> auto& d) {
        d.Item("root");
        d.Value(&RestaurantsOrderConfig::Restaurants, "restaurants");
    }

protected:
    // Numbers the restaurants; a file without "restaurants" is unreadable.
    void OnAfterParsing() override;
};

}  // namespace Dozered::Core::Config
