/*
 * Ties a shop header colour to its text in configuration files. The table from DescribeEnum feeds
 * the factory, the parser and serializer wrap the factory, and ConfigCodec at the end makes that
 * pair the codec for HeaderType. Files get lower-case text, while the factory itself keeps the
 * member spelling.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Config {

// The header colour of a shop entry.
enum class HeaderType : int32_t { Unknown = -1, Orange = 0, Green = 1, Blue = 2 };

// Unknown is -1, so a zero-initialized HeaderType is Orange, not Unknown.
constexpr auto DescribeEnum(HeaderType) {
    return QF::Utils::Enums::EnumDescription<HeaderType, 4>{"HeaderType",
                                                            {{{HeaderType::Unknown, "Unknown"},
                                                              {HeaderType::Orange, "Orange"},
                                                              {HeaderType::Green, "Green"},
                                                              {HeaderType::Blue, "Blue"}}}};
}

}  // namespace Dozered::Core::Config

namespace Dozered::Core::Config {

// Text names of HeaderType; a failed parse gives Orange.
class HeaderTypeFactory : public Dozered::Common::GameEnumFactory<Dozered::Core::Config::HeaderType, HeaderTypeFactory,
                                                                  static_cast<Dozered::Core::Config::HeaderType>(0)> {};

// Forwards to the factory and skips the serializer's lower-casing: Blue comes out as "Blue" here
// but as "blue" in a file.
class HeaderTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Config::HeaderType value) {
        return HeaderTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Config

namespace Dozered::Common {

// Empty text returns before the factory is asked and gives value 0, Orange, the same as unreadable
// text. Unknown has to be given explicitly.
class HeaderTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Config::HeaderType,
                                                    Dozered::Core::Config::HeaderTypeFactory> {};
// The final true turns on lower case. The text still reads back, since the factory falls back to
// matching names in any letter case.
class HeaderTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Core::Config::HeaderType,
                                                        Dozered::Core::Config::HeaderTypeFactory, true> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Core::Config::HeaderType> {
    using Parser = Dozered::Common::HeaderTypeTypeParser;
    using Serializer = Dozered::Common::HeaderTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
