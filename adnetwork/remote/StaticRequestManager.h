#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/remote/RequestRecords.h"
#include "adnetwork/user/UserDetector.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote {

// Downloads creatives: pictures into memory, videos into a file. Every
// failure is reported through the callback; nothing is retried.
class StaticRequestManager {
public:
    StaticRequestManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                         std::shared_ptr<const AdNetworkSettings> networkSettings,
                         std::shared_ptr<User::UserAgentProvider> userAgentProvider)
        : _commonSettings(std::move(commonSettings)),
          _networkSettings(std::move(networkSettings)),
          _userAgentProvider(std::move(userAgentProvider)) {}

    // No picture for a failed request and for a body that is no PNG or JPEG
    // picture or is larger than the pictures' bound.
    void LoadImage(Dto::TaggedFileRequest request, TextureLoadedCallback onTextureLoaded);
    // A body that cannot be written, or is larger than the videos' bound,
    // fails as "DataProcessingError" (the file is then removed).
    void LoadFile(std::string fileUrl, std::filesystem::path filePath, Dto::TimerPtr requestTimer,
                          FileLoadedCallback onFileLoaded);

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<User::UserAgentProvider> _userAgentProvider;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote
