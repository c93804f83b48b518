/*
 * Ties a shop entry's label to its configuration text. Reading goes from the parser through the
 * factory to the names in DescribeEnum, and writing takes the same path back with a lower-casing
 * step at the end. The ConfigCodec specialization is what links both directions to the type.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Config {

// The label of a shop entry.
enum class LabelType : int32_t { Unknown = -1, Nothing = 0, BestValue = 1, MostPopular = 2 };

// Nothing is a real setting with value 0, distinct from Unknown at -1. Both have a text, so both
// can be written and read.
constexpr auto DescribeEnum(LabelType) {
    return QF::Utils::Enums::EnumDescription<LabelType, 4>{"LabelType",
                                                           {{{LabelType::Unknown, "Unknown"},
                                                             {LabelType::Nothing, "Nothing"},
                                                             {LabelType::BestValue, "BestValue"},
                                                             {LabelType::MostPopular, "MostPopular"}}}};
}

}  // namespace Dozered::Core::Config

namespace Dozered::Core::Config {

// Text names of LabelType; a failed parse gives Nothing.
class LabelTypeFactory : public Dozered::Common::GameEnumFactory<Dozered::Core::Config::LabelType, LabelTypeFactory,
                                                                 static_cast<Dozered::Core::Config::LabelType>(0)> {};

// Gives the member spelling, such as "BestValue", so its result differs from what the serializer
// puts in a file.
class LabelTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Config::LabelType value) {
        return LabelTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Config

namespace Dozered::Common {

// An absent label and a misspelled one both end as Nothing, but only the misspelled one goes
// through the factory and is logged.
class LabelTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Config::LabelType,
                                                    Dozered::Core::Config::LabelTypeFactory> {};
// MostPopular is written as "mostpopular", with no separator between the words. Two members whose
// names differed only in case would become the same text here.
class LabelTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Core::Config::LabelType,
                                                        Dozered::Core::Config::LabelTypeFactory, true> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Core::Config::LabelType> {
    using Parser = Dozered::Common::LabelTypeTypeParser;
    using Serializer = Dozered::Common::LabelTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
