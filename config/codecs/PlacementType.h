/*
 * Gives the places where a purchase is offered their numbers, their names and their config codec.
 * The name table feeds no logic here; PlacementTypeFactory stands between the enum and the two
 * codec classes, and ConfigCodec picks those classes by the enum type. A new placement needs an
 * enumerator, a row in DescribeEnum and a row count raised by one.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Config {

// Where a purchase is offered.
enum class PlacementType : int32_t {
    // Lies outside the range from 0, so a zero-initialized PlacementType is Shop and not Unknown.
    Unknown = -1,
    Shop = 0,
    MomentOfNeed = 1,
    LimitedOffer = 2,
    // PurchaseType has StarterPack and NoAdsPack too, but as 2 and 7 instead of 3 and 4, so
    // convert between the two enums by name and not by casting the number.
    StarterPack = 3,
    NoAdsPack = 4
};

constexpr auto DescribeEnum(PlacementType) {
    // Six rows: Unknown plus the five placements 0 to 4.
    return QF::Utils::Enums::EnumDescription<PlacementType, 6>{"PlacementType",
                                                               {{{PlacementType::Unknown, "Unknown"},
                                                                 {PlacementType::Shop, "Shop"},
                                                                 {PlacementType::MomentOfNeed, "MomentOfNeed"},
                                                                 {PlacementType::LimitedOffer, "LimitedOffer"},
                                                                 {PlacementType::StarterPack, "StarterPack"},
                                                                 {PlacementType::NoAdsPack, "NoAdsPack"}}}};
}

}  // namespace Dozered::Core::Config

namespace Dozered::Core::Config {

// Text names of PlacementType; a failed parse gives Shop.
class PlacementTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Core::Config::PlacementType, PlacementTypeFactory,
                                              static_cast<Dozered::Core::Config::PlacementType>(0)> {};

class PlacementTypeFactoryExtensions {
public:
    // Forwards the value unchanged, so the text for a number without a row is whatever the factory
    // gives.
    static std::string ConvertToString(Dozered::Core::Config::PlacementType value) {
        return PlacementTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Config

namespace Dozered::Common {

class PlacementTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Config::PlacementType,
                                                    Dozered::Core::Config::PlacementTypeFactory> {};
class PlacementTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Core::Config::PlacementType,
                                                        Dozered::Core::Config::PlacementTypeFactory, true> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Core::Config::PlacementType> {
    using Parser = Dozered::Common::PlacementTypeTypeParser;
    using Serializer = Dozered::Common::PlacementTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
