#pragma once

#include <string>

namespace QF::Storage {

// The device's small persistent key-value store: log switches, content
// modes, identities and other single values that must survive a restart but
// do not belong in the save documents. A missing key reads as the default
// (the forms without one use "", false and 0).
class IDeviceStorage {
public:
    virtual ~IDeviceStorage() = default;

    virtual std::string GetString(const std::string& key) { return GetString(key, ""); }
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool GetBool(const std::string& key) { return GetBool(key, false); }
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual float GetFloat(const std::string& key) { return GetFloat(key, 0.0f); }
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace QF::Storage
