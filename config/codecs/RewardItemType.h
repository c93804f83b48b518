/*
 * Defines the kinds of rewards with fixed, non-consecutive numbers and connects them to config
 * text by name. The factory, helper and codec classes sit in Dozered::Common while the enum is in
 * Dozered::Core::Config, hence the qualified names. ConfigCodec maps the enum to a parser and a
 * serializer that share RewardItemTypeFactory.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Config {

// The kinds of rewards.
enum class RewardItemType : int32_t {
    Unknown = -1,
    Booster = 0,
    // The numbers skip 1, 3 and 6, so the explicit values matter: without them Currency would
    // become 1 and the later kinds would shift as well. A loop over 0 to 11 would also meet
    // numbers that name no reward.
    Currency = 2,
    Energy = 4,
    EndlessEnergy = 5,
    NoAds = 7,
    EndlessBooster = 8,
    CascadeEvent = 9,
    Tournament = 10,
    ArcheologyPickaxe = 11
};

constexpr auto DescribeEnum(RewardItemType) {
    // The count follows the rows, not the highest number: -1 to 11 spans 13 numbers, less the 3
    // skipped, which leaves 10.
    return QF::Utils::Enums::EnumDescription<RewardItemType, 10>{
        "RewardItemType",
        {{{RewardItemType::Unknown, "Unknown"},
          {RewardItemType::Booster, "Booster"},
          {RewardItemType::Currency, "Currency"},
          {RewardItemType::Energy, "Energy"},
          {RewardItemType::EndlessEnergy, "EndlessEnergy"},
          {RewardItemType::NoAds, "NoAds"},
          {RewardItemType::EndlessBooster, "EndlessBooster"},
          {RewardItemType::CascadeEvent, "CascadeEvent"},
          {RewardItemType::Tournament, "Tournament"},
          {RewardItemType::ArcheologyPickaxe, "ArcheologyPickaxe"}}}};
}

}  // namespace Dozered::Core::Config

namespace Dozered::Common {

// Text names of RewardItemType; a failed parse gives Booster.
class RewardItemTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Core::Config::RewardItemType, RewardItemTypeFactory,
                                              static_cast<Dozered::Core::Config::RewardItemType>(0)> {};

class RewardItemTypeExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Config::RewardItemType value) {
        return RewardItemTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

class RewardItemTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Config::RewardItemType,
                                                    Dozered::Common::RewardItemTypeFactory> {};
class RewardItemTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Core::Config::RewardItemType,
                                                        Dozered::Common::RewardItemTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Core::Config::RewardItemType> {
    using Parser = Dozered::Common::RewardItemTypeTypeParser;
    using Serializer = Dozered::Common::RewardItemTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
