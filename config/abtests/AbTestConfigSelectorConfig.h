/*
 * Maps the document that drives variant selection onto plain records. In each record the static
 * Describe ties element and value names to members, and the mapper fills the members from it. The
 * root record gathers one source per selection rule: payers by country, affected device models,
 * campaigns, and the fallback by country. The names given to Item, Value and Parent are the
 * document's format, so renaming one stops matching documents from filling that member.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"

namespace Dozered::BrindlecourtConfigs::Config::Main {

using QF::Core::ConfigSerializer::ConfigClass;
using QF::Core::ConfigSerializer::DescriptionOf;
using QF::Core::ConfigSerializer::IParseableConfig;

// The A/B configuration variants of payers in one country ("ALL" for any).
class PayerAbTestConfigSelectionInfo : public IParseableConfig {
public:
    std::string CountryCode;
    // Applies while the payer is still in the restaurant of the first purchase;
    // NextRestaurantConfigVariant takes over once they have moved on.
    std::string CurrentRestaurantConfigVariant;
    std::string NextRestaurantConfigVariant;

    static void Describe(DescriptionOf<PayerAbTestConfigSelectionInfo> auto& d) {
        d.Item("country_config");
        d.Value(&PayerAbTestConfigSelectionInfo::CountryCode, "country_code");
        d.Value(&PayerAbTestConfigSelectionInfo::CurrentRestaurantConfigVariant, "current_restaurant_variant");
        d.Value(&PayerAbTestConfigSelectionInfo::NextRestaurantConfigVariant, "next_restaurant_variant");
    }
};

// One device model of the "anr" list.
class AnrDeviceNameInfo : public IParseableConfig {
public:
    std::string Value;

    static void Describe(DescriptionOf<AnrDeviceNameInfo> auto& d) {
        d.Item("device_name");
        d.Value(&AnrDeviceNameInfo::Value, "value");
    }
};

// Device models that need their own variant.
class AnrDevicesConfigsInfo : public IParseableConfig {
public:
    std::vector<AnrDeviceNameInfo> AffectedDevices;
    std::string ConfigVariant;

    static void Describe(DescriptionOf<AnrDevicesConfigsInfo> auto& d) {
        d.Item("anr");
        // The device_name items sit inside an affected_devices element, and Parent names that
        // wrapper. The string here has to agree with the Item name of AnrDeviceNameInfo.
        d.Value(&AnrDevicesConfigsInfo::AffectedDevices, "device_name").Parent("affected_devices");
        d.Value(&AnrDevicesConfigsInfo::ConfigVariant, "config_variant");
    }
};

// The variant of the players a set of campaigns brought.
class UaCampaignInfo : public IParseableConfig {
public:
    // Kept as the one text the document gives, not split here, so a lookup by campaign name has to
    // take it apart.
    std::string ValuesRaw;
    std::string ConfigVariant;
    // A record that leaves this out gets 0, not an unlimited bound as AbTestInfo::MaxUserLevel
    // does.
    int32_t MaxLevelProgress = 0;

    static void Describe(DescriptionOf<UaCampaignInfo> auto& d) {
        d.Item("ua_campaign");
        d.Value(&UaCampaignInfo::ValuesRaw, "values");
        d.Value(&UaCampaignInfo::ConfigVariant, "config_variant");
        d.Value(&UaCampaignInfo::MaxLevelProgress, "max_level_progress");
    }
};

// The variant of everybody else in one country ("ALL" for any).
class FallbackConfigsInfo : public IParseableConfig {
public:
    std::string CountryCode;
    std::string FallbackConfigVariant;

    static void Describe(DescriptionOf<FallbackConfigsInfo> auto& d) {
        d.Item("country_config");
        d.Value(&FallbackConfigsInfo::CountryCode, "country_code");
        d.Value(&FallbackConfigsInfo::FallbackConfigVariant, "variant");
    }
};

// The rules that pick the variant of the A/B configuration per player.
class AbTestConfigSelectorConfig : public BaseConfig {
public:
    std::vector<PayerAbTestConfigSelectionInfo> PayerSelectionInfo;
    // Null unless something sets it, unlike the lists, which are merely empty, so check it before
    // use. The type is written with Main:: because the member has the same name and hides it
    // inside this class.
    std::shared_ptr<Main::AnrDevicesConfigsInfo> AnrDevicesConfigsInfo;
    std::vector<UaCampaignInfo> AfCampaignInfos;
    std::vector<FallbackConfigsInfo> NonPayersConfigsInfo;

    static void Describe(DescriptionOf<AbTestConfigSelectorConfig> auto& d) {
        d.Item("root");
        // Both payers and non_payers hold country_config items, but of different record types;
        // only the Parent name keeps the two lists apart.
        d.Value(&AbTestConfigSelectorConfig::PayerSelectionInfo, "country_config").Parent("payers");
        d.Value(&AbTestConfigSelectorConfig::AnrDevicesConfigsInfo, "anr");
        d.Value(&AbTestConfigSelectorConfig::AfCampaignInfos, "ua_campaign").Parent("ua_campaigns");
        d.Value(&AbTestConfigSelectorConfig::NonPayersConfigsInfo, "country_config").Parent("non_payers");
    }
};

}  // namespace Dozered::BrindlecourtConfigs::Config::Main
