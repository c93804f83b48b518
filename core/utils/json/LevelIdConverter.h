#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "values/LevelId.h"
#include "foundation/json/JsonSerializer.h"

namespace Dozered::Utils::Json::Converters {

// A level id in a save document: {"level":"kitchen,index"}.
class LevelIdConverter {
public:
    static QF::Utils::Serializers::Json Write(const ::Dozered::Common::LevelId& value);
    // No object gives the empty id; so does an object whose first property is
    // not "level". Nothing else of the object is read.
    static ::Dozered::Common::LevelId Read(const QF::Utils::Serializers::Json& token);
};

// A level id as a map key: its text form, both ways; any other conversion gives none.
class LevelIdFromStringConverter {
public:
    static std::string ConvertTo(const ::Dozered::Common::LevelId& value) { return value.ToString(); }
    static std::optional<::Dozered::Common::LevelId> ConvertFrom(const QF::Utils::Serializers::Json& key);
};

}  // namespace Dozered::Utils::Json::Converters

namespace Dozered::Common {

inline void to_json(QF::Utils::Serializers::Json& json, const LevelId& value) {
    json = Utils::Json::Converters::LevelIdConverter::Write(value);
}
inline void from_json(const QF::Utils::Serializers::Json& json, LevelId& value) {
    value = Utils::Json::Converters::LevelIdConverter::Read(json);
}

}  // namespace Dozered::Common

// Maps keyed by level id are objects whose property names are the ids' text forms.
namespace nlohmann {

template <typename Map>
struct LevelIdKeyedMapSerializer {
    template <typename BasicJson>
    static void to_json(BasicJson& json, const Map& map) {
        json = BasicJson::object();
        for (const auto& [key, value] : map)
            json[Dozered::Utils::Json::Converters::LevelIdFromStringConverter::ConvertTo(key)] = value;
    }
    template <typename BasicJson>
    static void from_json(const BasicJson& json, Map& map) {
        map.clear();
        if (json.is_null()) return;
        if (!json.is_object())
            throw QF::Utils::Serializers::JsonSerializationException("a map keyed by level id must be an object");
        for (const auto& [key, value] : json.items()) {
            const auto id = Dozered::Utils::Json::Converters::LevelIdFromStringConverter::ConvertFrom(BasicJson(key));
            if (!id) throw QF::Utils::Serializers::JsonSerializationException("bad level id key '" + key + "'");
            map.insert_or_assign(*id, value.template get<typename Map::mapped_type>());
        }
    }
};

template <typename V, typename C, typename A>
struct adl_serializer<std::map<Dozered::Common::LevelId, V, C, A>>
    : LevelIdKeyedMapSerializer<std::map<Dozered::Common::LevelId, V, C, A>> {};
template <typename V, typename H, typename E, typename A>
struct adl_serializer<std::unordered_map<Dozered::Common::LevelId, V, H, E, A>>
    : LevelIdKeyedMapSerializer<std::unordered_map<Dozered::Common::LevelId, V, H, E, A>> {};

}  // namespace nlohmann
