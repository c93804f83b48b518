/*
 * Defines small records for energy, currency and coin packs, for purchase names and for login
 * rewards. Each one pairs its public members with a Describe function that gives the item name and
 * the name of each value. The records do not check their contents and stand alone, except that a
 * login holds a popup and a reward list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/RewardItemInfo.h"

namespace Dozered::Core::Config {

// Records the game builds in memory; no configuration file holds them.
class EnergyPackageInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t EnergyAmount = 0;
    int32_t Price = 0;
    bool Ads = false;

    // Has to be spelled out because the constructor below suppresses the implicit one; without it
    // an empty record could not be made and filled member by member.
    EnergyPackageInfo() = default;
    // The amount and the price are both int32_t, so swapped arguments would compile: (100, 20,
    // false) is 100 energy at price 20.
    EnergyPackageInfo(int32_t energyAmount, int32_t price, bool ads)
        : EnergyAmount(energyAmount), Price(price), Ads(ads) {}

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<EnergyPackageInfo> auto& d) {
        d.Item("energy_package");
        d.Value(&EnergyPackageInfo::EnergyAmount, "energy_amount");
        d.Value(&EnergyPackageInfo::Price, "price")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
        d.Value(&EnergyPackageInfo::Ads, "ads");
    }
};

class SoftPackageInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t Amount = 0;
    int32_t Price = 0;
    std::string Image;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<SoftPackageInfo> auto& d) {
        d.Item("soft_currency_package");
        d.Value(&SoftPackageInfo::Amount, "amount");
        d.Value(&SoftPackageInfo::Price, "price")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
        d.Value(&SoftPackageInfo::Image, "image");
    }
};

class CoinPackInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t Value = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CoinPackInfo> auto& d) {
        d.Item("pack");
        d.Value(&CoinPackInfo::Value, "value");
    }
};

class BlockPurchaseName : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BlockPurchaseName> auto& d) {
        d.Item("block_purchase");
        d.Value(&BlockPurchaseName::Name, "name");
    }
};

class LoginPopupInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t RestaurantsToShow = 0;
    int32_t StartLevel = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LoginPopupInfo> auto& d) {
        d.Item("popup");
        d.Value(&LoginPopupInfo::RestaurantsToShow, "restaurants_to_show");
        d.Value(&LoginPopupInfo::StartLevel, "start_level");
    }
};

class LoginInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Null until a popup is set, so test it before use; the rewards do not depend on it.
    std::shared_ptr<LoginPopupInfo> PopupInfo;
    RewardItemInfoList Rewards;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LoginInfo> auto& d) {
        d.Item("login");
        d.Value(&LoginInfo::PopupInfo, "popup");
        // Reward entries sit one level down, inside a "rewards" element, while the popup sits
        // directly under the login.
        d.Value(&LoginInfo::Rewards, "reward").Parent("rewards");
    }
};

}  // namespace Dozered::Core::Config
