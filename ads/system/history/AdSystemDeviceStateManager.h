#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ads/window/AdCommonSettings.h"

namespace Quillfern::AdSystem::History {

// What stays on the device: the last remote ad configuration and its ETag.
struct AdSystemDeviceState {
    std::string ConfigETagHash;
    std::string ConfigBase64;  // the configuration's UTF-8 text in standard Base64

    std::string ToJson() const;
    // Throws std::runtime_error for text that is no such record or beyond the bounds.
    static AdSystemDeviceState Parse(const std::string& text);
};

// Keeps the device state in "AdSystem/state.json" of the data folder.
class AdSystemDeviceStateManager {
public:
    AdSystemDeviceStateManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                               std::filesystem::path persistentDataFolder);

    const AdSystemDeviceState& State() const { return _state; }
    std::filesystem::path StatePath() const;

    // A missing file changes nothing; one that does not read is logged and
    // the fresh record stays.
    void LoadDeviceState();
    void SaveDeviceState();
    void SaveConfigJsonToCache(const std::string& etag, const std::string& text);
    void ResetCachedConfig();
    // Empty when nothing is stored; a stored copy that does not decode is
    // logged, emptied on disk and read as empty.
    std::string TryGetCachedConfigText();
    std::string TryGetCachedConfigEtagHash() const;
    // Makes the folder of the file when it is missing.
    static void EnsureTargetDirectory(const std::filesystem::path& file);

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::filesystem::path _folder;
    AdSystemDeviceState _state;
};

}  // namespace Quillfern::AdSystem::History
