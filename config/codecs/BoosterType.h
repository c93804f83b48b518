/*
 * Defines the boosters and the conversion between their numbers and texts. DescribeEnum is the
 * table of names, BoosterTypeFactory converts on behalf of the parser and serializer, and
 * ConfigCodec binds those two to the enum. The numbers have gaps and the fallback of a failed
 * parse lies in one of them, so code that takes a parsed booster has to expect a value without a
 * name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common::Enum {

// The boosters. Their names are also translation keys and analytics values.
enum class BoosterType : int32_t {
    // None is -1, while a failed parse gives 0. A check against None alone therefore lets a failed
    // parse through, and a switch sends it to its default branch.
    None = -1,
    KingsFeast = 1,
    NonStickShield = 2,
    KitchenKnight = 3,
    AdditionalTime = 4,
    AdditionalVisitors = 5,
    // The values jump from 5 to 9 here, and later from 12 to 15 and from 15 to 100, so a loop over
    // the numbers would meet values that no member has.
    AdVisitor = 9,
    AdTime = 10,
    CompleteAllOrders = 11,
    SweetDreams = 12,
    TrashCan = 15,
    OrlaneLevel = 100,
    HiddenNoOvercook = 101
};

constexpr auto DescribeEnum(BoosterType) {
    // Thirteen pairs, None included. Since the texts double as translation keys and analytics
    // values, changing one here reaches further than the configs.
    return QF::Utils::Enums::EnumDescription<BoosterType, 13>{"BoosterType",
                                                              {{{BoosterType::None, "None"},
                                                                {BoosterType::KingsFeast, "KingsFeast"},
                                                                {BoosterType::NonStickShield, "NonStickShield"},
                                                                {BoosterType::KitchenKnight, "KitchenKnight"},
                                                                {BoosterType::AdditionalTime, "AdditionalTime"},
                                                                {BoosterType::AdditionalVisitors, "AdditionalVisitors"},
                                                                {BoosterType::AdVisitor, "AdVisitor"},
                                                                {BoosterType::AdTime, "AdTime"},
                                                                {BoosterType::CompleteAllOrders, "CompleteAllOrders"},
                                                                {BoosterType::SweetDreams, "SweetDreams"},
                                                                {BoosterType::TrashCan, "TrashCan"},
                                                                {BoosterType::OrlaneLevel, "OrlaneLevel"},
                                                                {BoosterType::HiddenNoOvercook, "HiddenNoOvercook"}}}};
}

}  // namespace Dozered::Common::Enum

namespace Dozered::Common {

// Text names of BoosterType; a failed parse gives 0, which no member has.
class BoosterTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Common::Enum::BoosterType, BoosterTypeFactory,
                                              static_cast<Dozered::Common::Enum::BoosterType>(0)> {};

class BoosterTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::Enum::BoosterType value) {
        return BoosterTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

class BoosterTypeTypeParser final : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::Enum::BoosterType,
                                                                                  Dozered::Common::BoosterTypeFactory> {
};
class BoosterTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::Enum::BoosterType,
                                                        Dozered::Common::BoosterTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// Selects the factory-based pair for BoosterType. The lists in EnumParsers.cpp hold EnumTypeParser
// and EnumTypeSerializer objects for the same enum instead of these classes.
template <>
struct ConfigCodec<Dozered::Common::Enum::BoosterType> {
    using Parser = Dozered::Common::BoosterTypeTypeParser;
    using Serializer = Dozered::Common::BoosterTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
