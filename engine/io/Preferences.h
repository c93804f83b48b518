#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// The key-value preferences of the program: strings, ints and floats in one
// JSON file of the data folder. Changes are kept in memory until Save, which
// writes a temporary file and renames it over the old one, so an interrupted
// write never leaves a half-written file. The engine saves on quit.
class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Returns false (and keeps the old file) when the file can't be written.
    bool Save();

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<std::string, int, float>;
    void Load();

    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    bool _dirty = false;
};

}  // namespace engine
