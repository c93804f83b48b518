/*
 * Lets a LevelId be stored as one short text in configuration, with the format itself left to
 * LevelId. Parsing and writing must stay a matching pair there, since these classes only pass the
 * text through.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/mapper/SimpleTypeParser.h"
#include "values/LevelId.h"

namespace Dozered::Common {

// "kitchen,index" or "kitchen,index,type"; bad text is the empty id.
class LevelIdTypeParser final : public QF::Core::ConfigSerializer::SimpleTypeParserOf<LevelId> {
public:
    // The second argument is unnamed because the format of an id does not depend on it.
    std::optional<LevelId> Parse(std::string_view value, std::string_view) const override {
        return LevelId::TryParse(value);
    }
};

class LevelIdTypeSerializer final : public QF::Core::ConfigSerializer::SimpleTypeSerializerOf<LevelId> {
public:
    std::optional<std::string> Serialize(const LevelId& value, std::string_view) const override {
        return value.ToString();
    }
};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// Must be visible before ConfigCodec is first used for LevelId, as a specialization declared after
// that point is an error.
template <>
struct ConfigCodec<Dozered::Common::LevelId> {
    using Parser = Dozered::Common::LevelIdTypeParser;
    using Serializer = Dozered::Common::LevelIdTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
