/*
 * Sets out the kinds of purchases, their names and the classes that carry them to and from config
 * text. Control passes from ConfigCodec, chosen by the enum type, to the parser or serializer, and
 * both name PurchaseTypeFactory as their source. The factory also fixes the fallback, the value 0.
 * Adding a kind means an enumerator, a row and a higher count in DescribeEnum.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Config {

// The kinds of purchases.
enum class PurchaseType : int32_t {
    // A failed parse does not end up here: the factory falls back to 0, so test for Unknown only
    // to find values set to it on purpose or read from its name.
    Unknown = -1,
    HardPack = 0,
    RegularBundle = 1,
    StarterPack = 2,
    SaleBundle = 3,
    EventBundle = 4,
    HiddenPack = 5,
    SoftPack = 6,
    NoAdsPack = 7,
    // Sale and SaleBundle are separate kinds, 8 and 3; a check for one does not cover the other.
    Sale = 8
};

constexpr auto DescribeEnum(PurchaseType) {
    // Ten rows although the highest number is 8: -1 and 0 add two. HardPack, 0, therefore stands
    // at index 1.
    return QF::Utils::Enums::EnumDescription<PurchaseType, 10>{"PurchaseType",
                                                               {{{PurchaseType::Unknown, "Unknown"},
                                                                 {PurchaseType::HardPack, "HardPack"},
                                                                 {PurchaseType::RegularBundle, "RegularBundle"},
                                                                 {PurchaseType::StarterPack, "StarterPack"},
                                                                 {PurchaseType::SaleBundle, "SaleBundle"},
                                                                 {PurchaseType::EventBundle, "EventBundle"},
                                                                 {PurchaseType::HiddenPack, "HiddenPack"},
                                                                 {PurchaseType::SoftPack, "SoftPack"},
                                                                 {PurchaseType::NoAdsPack, "NoAdsPack"},
                                                                 {PurchaseType::Sale, "Sale"}}}};
}

}  // namespace Dozered::Core::Config

namespace Dozered::Core::Config {

// Text names of PurchaseType; a failed parse gives HardPack.
class PurchaseTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Core::Config::PurchaseType, PurchaseTypeFactory,
                                              static_cast<Dozered::Core::Config::PurchaseType>(0)> {};

class PurchaseTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Config::PurchaseType value) {
        return PurchaseTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Config

namespace Dozered::Common {

class PurchaseTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Config::PurchaseType,
                                                    Dozered::Core::Config::PurchaseTypeFactory> {};
// The last argument is true, as for PackSize and PlacementType, while RewardItemType leaves it at
// the template's default.
class PurchaseTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Core::Config::PurchaseType,
                                                        Dozered::Core::Config::PurchaseTypeFactory, true> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Core::Config::PurchaseType> {
    using Parser = Dozered::Common::PurchaseTypeTypeParser;
    using Serializer = Dozered::Common::PurchaseTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
