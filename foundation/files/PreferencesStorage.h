#pragma once

#include "foundation/files/IDeviceStorage.h"

namespace QF::Storage {

// Device storage over the running engine's preferences: texts and floats as
// themselves, booleans as the integers 1 and 0 (any non-zero integer reads
// true). Every change is saved at once, so a value is on disk when the call
// returns. Calls are serialised, since the logger may read its switches from
// whichever thread logs first. Without an engine, reads give the defaults and
// changes have nowhere to go.
class PreferencesStorage final : public IDeviceStorage {
public:
    using IDeviceStorage::GetBool;
    using IDeviceStorage::GetFloat;
    using IDeviceStorage::GetString;

    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    // Removes every preference of the application, not only this store's keys.
    void DeleteAll() override;
};

}  // namespace QF::Storage
