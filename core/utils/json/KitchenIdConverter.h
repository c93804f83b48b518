#pragma once

#include "values/KitchenId.h"
#include "foundation/json/JsonSerializer.h"

namespace Dozered::Utils::Json::Converters {

// A restaurant id in a save document: its name as a plain string.
class KitchenIdConverter {
public:
    static QF::Utils::Serializers::Json Write(const ::Dozered::Common::KitchenId& value);
    // Throws JsonSerializationException for a token that is no string.
    static ::Dozered::Common::KitchenId Read(const QF::Utils::Serializers::Json& token);
};

}  // namespace Dozered::Utils::Json::Converters

namespace Dozered::Common {

inline void to_json(QF::Utils::Serializers::Json& json, const KitchenId& value) {
    json = Utils::Json::Converters::KitchenIdConverter::Write(value);
}
inline void from_json(const QF::Utils::Serializers::Json& json, KitchenId& value) {
    value = Utils::Json::Converters::KitchenIdConverter::Read(json);
}

}  // namespace Dozered::Common
