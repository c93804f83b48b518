/*
 * Builds a logger settings record either from fixed defaults or from JSON text. FromJson parses
 * the text once, then ReadNames and ReadFlag each take one key, and the first field of the wrong
 * shape rejects the whole record. A key that is absent is no error: its field keeps the value of a
 * fresh LogSettings.
 */
#include "foundation/logging/LogSettings.h"

#include <nlohmann/json.hpp>

#include "engine/io/BoundedJson.h"
#include "foundation/util/BaseEnumFactory.h"
#include "foundation/util/LogTypeFactory.h"

namespace QF::Utils::Logger {
namespace {

class HandlerTypeFactory : public Enums::BaseEnumFactory<HandlerType, HandlerTypeFactory> {
public:
    bool Equals(HandlerType a, HandlerType b) const { return a == b; }
    size_t GetHashCode(HandlerType value) const { return static_cast<size_t>(value); }
};

// Appends to `out` in list order and keeps duplicates. On a bad item the names read before it stay
// in `out`, so a caller must drop the target when this returns false, as FromJson does.
template <typename Factory, typename E>
bool ReadNames(const nlohmann::json& doc, const char* key, std::vector<E>& out) {
    if (!doc.contains(key)) return true;
    const auto& list = doc.at(key);
    if (!list.is_array()) return false;
    for (const auto& item : list) {
        E value{};
        if (!item.is_string() || !Factory::TryParse(item.get<std::string>(), value, E{}, true)) return false;
        out.push_back(value);
    }
    return true;
}

bool ReadFlag(const nlohmann::json& doc, const char* key, bool& out) {
    if (!doc.contains(key)) return true;
    if (!doc.at(key).is_boolean()) return false;
    out = doc.at(key).get<bool>();
    return true;
}

}  // namespace

LogSettings LogSettings::CreateDefaultSettings() {
    LogSettings settings;
    // The tag list can stay empty because AnyTag makes the logger expand it to every registered
    // tag.
    settings.SetTags(true, {});
    settings.SetTypes(false, {LogType::Error, LogType::Exception});
    settings.BuildHandlers = {HandlerType::EngineHandler};
    settings.EditorHandlers = {HandlerType::EngineHandler};
    return settings;
}

std::optional<LogSettings> LogSettings::FromJson(std::string_view text) {
    std::string why;
    const auto parsed = engine::BoundedJson<nlohmann::json>::TryParse(text, why);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& doc = *parsed;
    LogSettings settings;
    if (doc.contains("Tags")) {
        if (!doc.at("Tags").is_array()) return std::nullopt;
        for (const auto& tag : doc.at("Tags")) {
            // Only JSON integers count as tags: 7 is accepted, while 7.0 or "7" rejects the
            // record.
            if (!tag.is_number_integer()) return std::nullopt;
            settings.Tags.push_back(tag.get<int>());
        }
    }
    if (!ReadNames<Enums::LogTypeFactory>(doc, "Types", settings.Types) || !ReadFlag(doc, "AnyTag", settings.AnyTag) ||
        !ReadFlag(doc, "AnyType", settings.AnyType) ||
        !ReadNames<HandlerTypeFactory>(doc, "EditorHandlers", settings.EditorHandlers) ||
        !ReadNames<HandlerTypeFactory>(doc, "BuildHandlers", settings.BuildHandlers))
        return std::nullopt;
    return settings;
}

}  // namespace QF::Utils::Logger
