#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What the program knows of the machine it runs on.
class DeviceInfo {
public:
    explicit DeviceInfo(const std::filesystem::path& dataDir);

    int SystemMemorySizeMb() const { return _memoryMb; }
    int RefreshRate() const { return _refreshRate; }
    void SetRefreshRate(int hz) { _refreshRate = hz; }
    const std::string& Model() const { return _model; }
    const std::string& OperatingSystem() const { return _os; }
    // Kept in the data folder, so it stays the same across runs.
    const std::string& UniqueIdentifier() const { return _uniqueId; }
    // ISO 639-1 code from the environment ("en" when unknown).
    const std::string& SystemLanguage() const { return _language; }
    int UtcOffsetMinutes() const;

    // Tests simulate other devices.
    void SetSystemMemorySizeMb(int mb) { _memoryMb = mb; }
    void SetSystemLanguage(std::string code) { _language = std::move(code); }
    void SetUniqueIdentifier(std::string id) { _uniqueId = std::move(id); }

private:
    int _memoryMb = 0;
    int _refreshRate = 60;
    std::string _model;
    std::string _os;
    std::string _uniqueId;
    std::string _language;
};

}  // namespace engine
