#include "adnetwork/remote/StaticRequestManager.h"

#include <system_error>

#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/utils/LogUtility.h"
#include "adnetwork/utils/SpriteUtils.h"
#include "adnetwork/utils/WebRequestFactory.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote {

using AdCommon::LogType;
using Dto::ErrorDto;
using engine::InputLimits;
using Utils::WebRequestExtensions;

void StaticRequestManager::LoadImage(Dto::TaggedFileRequest request, TextureLoadedCallback onTextureLoaded) {
    const auto& log = *_commonSettings;
    try {
        auto web = Utils::CreateAdRequest(engine::HttpMethod::Get, request.RemoteUrl, *_networkSettings,
                                          *_userAgentProvider);
        const Stopwatch stopwatch;
        web->Send([common = _commonSettings, request, onTextureLoaded, stopwatch](engine::HttpRequest& done) {
            if (request.RequestTimer) request.RequestTimer->Record(request.OperationName, stopwatch);
            std::shared_ptr<const engine::Sprite> texture;
            if (WebRequestExtensions::IsProtocolError(done)) {
                common->LogFormat(LogType::Error,
                                  "Quillfern.StaticRequestManager.OnLoadImageFinished: url = '{0}', protocol error ({1})",
                                  {request.RemoteUrl, done.StatusCode()});
            } else if (!WebRequestExtensions::IsSuccess(done)) {
                common->LogFormat(LogType::Warning,
                                  "Quillfern.StaticRequestManager.OnLoadImageFinished: url = '{0}', connection error",
                                  {request.RemoteUrl});
            } else if (done.Data().size() > InputLimits::MaxAdCreativeImageBytes ||
                       !(texture = Utils::SpriteUtils::DecodeTexture(request.RemoteUrl, done.Data()))) {
                common->LogFormat(LogType::Error,
                                  "Quillfern.StaticRequestManager.OnLoadImageFinished: url = '{0}', not a picture ({1} bytes)",
                                  {request.RemoteUrl, done.Data().size()});
            }
            if (onTextureLoaded) onTextureLoaded(texture);
        });
    } catch (...) {
        log.LogException(std::current_exception());
        if (onTextureLoaded) onTextureLoaded(nullptr);
    }
}

void StaticRequestManager::LoadFile(std::string fileUrl, std::filesystem::path filePath, Dto::TimerPtr requestTimer,
                                    FileLoadedCallback onFileLoaded) {
    const auto& log = *_commonSettings;
    try {
        auto web = Utils::CreateAdRequest(engine::HttpMethod::Get, fileUrl, *_networkSettings, *_userAgentProvider);
        web->SetDownloadFile(filePath);
        const Stopwatch stopwatch;
        web->Send([common = _commonSettings, fileUrl, filePath, requestTimer, onFileLoaded,
                   stopwatch](engine::HttpRequest& done) {
            if (requestTimer) requestTimer->Record(RequestNames::VideoRequestTime, stopwatch);
            std::shared_ptr<const ErrorDto> error;
            if (WebRequestExtensions::IsProtocolError(done)) {
                common->LogFormat(LogType::Error,
                                  "Quillfern.StaticRequestManager.OnLoadFileFinished: url = '{0}', protocol error ({1})",
                                  {fileUrl, done.StatusCode()});
                error = std::make_shared<const ErrorDto>(ErrorDto{"ProtocolError", std::to_string(done.StatusCode())});
            } else if (WebRequestExtensions::IsConnectionError(done)) {
                common->LogFormat(LogType::Warning,
                                  "Quillfern.StaticRequestManager.OnLoadFileFinished: url = '{0}', connection error",
                                  {fileUrl});
                error = std::make_shared<const ErrorDto>(ErrorDto{"ConnectionError", ""});
            } else {
                std::error_code code;
                const auto size = std::filesystem::file_size(filePath, code);
                if (!WebRequestExtensions::IsSuccess(done) || code || size > InputLimits::MaxAdCreativeVideoBytes) {
                    const std::string details = code ? code.message()
                                                : !WebRequestExtensions::IsSuccess(done)
                                                    ? done.Error()
                                                    : "the file is larger than " +
                                                          std::to_string(InputLimits::MaxAdCreativeVideoBytes) + " bytes";
                    common->LogFormat(LogType::Error,
                                      "Quillfern.StaticRequestManager.OnLoadFileFinished: url = '{0}', not stored: {1}",
                                      {fileUrl, details});
                    std::filesystem::remove(filePath, code);
                    error = std::make_shared<const ErrorDto>(ErrorDto{"DataProcessingError", details});
                }
            }
            if (onFileLoaded) onFileLoaded(!error, error ? error : std::make_shared<const ErrorDto>(ErrorDto{}));
        });
    } catch (...) {
        log.LogException(std::current_exception());
        if (onFileLoaded)
            onFileLoaded(false, std::make_shared<const ErrorDto>(ErrorDto{"ConnectionError", "the request could not be sent"}));
    }
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote
