/*
 * Converts kitchen and level ids to and from their JSON forms. The two readers treat bad input
 * differently: a kitchen id that is not a string throws, while a malformed level object falls back
 * to the empty id or to what TryParse returns.
 */
#include "core/utils/json/KitchenIdConverter.h"
#include "core/utils/json/LevelIdConverter.h"

namespace Dozered::Utils::Json::Converters {

using QF::Utils::Serializers::Json;
using QF::Utils::Serializers::JsonSerializationException;

Json KitchenIdConverter::Write(const ::Dozered::Common::KitchenId& value) { return value.KitchenName; }

Common::KitchenId KitchenIdConverter::Read(const Json& token) {
    if (!token.is_string())
        throw JsonSerializationException("Unexpected token when reading KitchenId: " + std::string(token.type_name()));
    return ::Dozered::Common::KitchenId(token.get<std::string>());
}

Json LevelIdConverter::Write(const ::Dozered::Common::LevelId& value) {
    Json json = Json::object();
    json["level"] = value.ToString();
    return json;
}

Common::LevelId LevelIdConverter::Read(const Json& token) {
    // The empty check must precede begin(), since an empty object has no first property to read.
    if (!token.is_object() || token.empty()) return ::Dozered::Common::LevelId::Empty;
    const auto first = token.begin();
    if (first.key() != "level" || !first.value().is_string()) return ::Dozered::Common::LevelId::Empty;
    return ::Dozered::Common::LevelId::TryParse(first.value().get_ref<const std::string&>());
}

std::optional<::Dozered::Common::LevelId> LevelIdFromStringConverter::ConvertFrom(const Json& key) {
    // No value means the key was not a string; the text itself is left to TryParse.
    if (!key.is_string()) return std::nullopt;
    return ::Dozered::Common::LevelId::TryParse(key.get_ref<const std::string&>());
}

}  // namespace Dozered::Utils::Json::Converters
