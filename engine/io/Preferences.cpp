/*
 * Keeps typed key-value settings in memory and mirrors them to one JSON file. The constructor
 * loads the file into _values; getters and setters then work on that map alone, and setters mark
 * it dirty. Changes reach the disk only when Save is called, which rewrites the whole document
 * from the map.
 */
#include "engine/io/Preferences.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/io/BoundedJson.h"
#include "engine/io/FileSystem.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) { Load(); }

void Preferences::Load() {
    // A temporary file left by an interrupted write is ignored: the rename that
    // would have made it current never happened, so the old file still holds.
    auto text = FileSystem::ReadAllText(_file);
    if (!text) return;
    std::string why;
    const auto parsed = BoundedJson<nlohmann::json>::TryParse(*text, why);
    // Both failures leave the map empty and the file untouched; a later Save after a change
    // replaces it.
    if (!parsed || !parsed->is_object()) {
        // The engine has no logger of its own: this goes where the engine's other errors go.
        std::fprintf(stderr, "Preferences: '%s' is unreadable (%s); starting without stored preferences\n",
                     _file.string().c_str(), parsed ? "not a JSON object" : why.c_str());
        return;
    }
    const auto& doc = *parsed;
    for (const auto& [key, entry] : doc.items()) {
        // A malformed entry is skipped alone, the rest still load. Since Save writes only what is
        // in the map, the next write drops it from the file.
        if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) continue;
        const std::string type = entry["t"].is_string() ? entry["t"].get<std::string>() : "";
        const auto& v = entry["v"];
        if (type == "s" && v.is_string()) _values[key] = v.get<std::string>();
        else if (type == "i" && v.is_number_integer()) _values[key] = v.get<int>();
        else if (type == "f" && v.is_number()) _values[key] = v.get<float>();
    }
}

bool Preferences::HasKey(const std::string& key) const { return _values.contains(key); }

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    // The stored type must match, nothing is converted: after SetInt("x", 3), GetString("x",
    // "none") returns "none". GetInt and GetFloat follow the same rule.
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

void Preferences::SetString(const std::string& key, std::string value) {
    _values[key] = std::move(value);
    _dirty = true;
}

void Preferences::SetInt(const std::string& key, int value) {
    _values[key] = value;
    _dirty = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
    _values[key] = value;
    _dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
    // Removing an absent key leaves the dirty flag as it was, so it causes no write.
    if (_values.erase(key)) _dirty = true;
}

void Preferences::DeleteAll() {
    _values.clear();
    _dirty = true;
}

bool Preferences::Save() {
    if (!_dirty) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        // The tag keeps the type across a reload: SetInt("x", 3) is stored as "x": {"t": "i", "v":
        // 3}.
        if (auto* s = std::get_if<std::string>(&value)) doc[key] = {{"t", "s"}, {"v", *s}};
        else if (auto* i = std::get_if<int>(&value)) doc[key] = {{"t", "i"}, {"v", *i}};
        else doc[key] = {{"t", "f"}, {"v", std::get<float>(value)}};
    }
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would throw. On a failed write _dirty stays set, so the next Save tries again.
    if (!FileSystem::WriteAllTextAtomic(_file, doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace))) return false;
    _dirty = false;
    return true;
}

}  // namespace engine
