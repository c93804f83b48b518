/*
 * Describes the comparison operators a config can name and converts them to and from text. The
 * factory works on the names and supplies the fallback, the parser and serializer bring it to the
 * config mapper, and ConfigCodec binds them to the enum. No comparison is made here; the code only
 * carries which one was chosen.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common::Enum {

// How a current figure is compared with a configured one.
enum class ConditionType : int32_t { None = -1, Greater = 0, GreaterEquals = 1, Equal = 2, LessEquals = 3, Less = 4 };

constexpr auto DescribeEnum(ConditionType) {
    // None at -1 shifts the table by one: Greater is 0 but stands at index 1, and Less is 4 at
    // index 5.
    return QF::Utils::Enums::EnumDescription<ConditionType, 6>{"ConditionType",
                                                               {{{ConditionType::None, "None"},
                                                                 {ConditionType::Greater, "Greater"},
                                                                 {ConditionType::GreaterEquals, "GreaterEquals"},
                                                                 {ConditionType::Equal, "Equal"},
                                                                 {ConditionType::LessEquals, "LessEquals"},
                                                                 {ConditionType::Less, "Less"}}}};
}

}  // namespace Dozered::Common::Enum

namespace Dozered::Common {

// Text names of ConditionType; a failed parse gives Greater.
class ConditionTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Common::Enum::ConditionType, ConditionTypeFactory,
                                              static_cast<Dozered::Common::Enum::ConditionType>(0)> {};

// Forwards to the factory, so both entry points give the same text.
class ConditionTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::Enum::ConditionType value) {
        return ConditionTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

// Inherits the factory's fallback: a condition whose text fails to parse becomes Greater, not
// None, and so looks like a real condition to its reader.
class ConditionTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::Enum::ConditionType,
                                                    Dozered::Common::ConditionTypeFactory> {};
class ConditionTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::Enum::ConditionType,
                                                        Dozered::Common::ConditionTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// EnumParsers.cpp has no entry for ConditionType, so this specialization is what ties the enum to
// its parser and serializer.
template <>
struct ConfigCodec<Dozered::Common::Enum::ConditionType> {
    using Parser = Dozered::Common::ConditionTypeTypeParser;
    using Serializer = Dozered::Common::ConditionTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
