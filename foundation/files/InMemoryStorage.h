#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "foundation/files/IDeviceStorage.h"

namespace QF::Storage {

// Device storage that lives only as long as the object. A value is read back
// only as the kind it was stored as; another kind reads as the default.
class InMemoryStorage final : public IDeviceStorage {
public:
    using IDeviceStorage::GetBool;
    using IDeviceStorage::GetFloat;
    using IDeviceStorage::GetString;

    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return Read(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override { _units[key] = value; }
    bool GetBool(const std::string& key, bool defaultValue) override { return Read(key, defaultValue); }
    void SetBool(const std::string& key, bool value) override { _units[key] = value; }
    float GetFloat(const std::string& key, float defaultValue) override { return Read(key, defaultValue); }
    void SetFloat(const std::string& key, float value) override { _units[key] = value; }
    bool HasKey(const std::string& key) override { return _units.contains(key); }
    void DeleteKey(const std::string& key) override { _units.erase(key); }
    void DeleteAll() override { _units.clear(); }

private:
    using Unit = std::variant<std::string, bool, float>;

    template <typename T>
    T Read(const std::string& key, T defaultValue) const {
        auto it = _units.find(key);
        if (it == _units.end()) return defaultValue;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : defaultValue;
    }

    std::unordered_map<std::string, Unit> _units;
};

}  // namespace QF::Storage
