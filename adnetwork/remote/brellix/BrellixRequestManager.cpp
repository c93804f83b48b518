#include "adnetwork/remote/brellix/BrellixRequestManager.h"

#include <algorithm>

#include "adnetwork/utils/TextUtils.h"
#include "adnetwork/utils/WebRequestFactory.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

using AdCommon::InternetReachability;
using AdCommon::LogType;
using Dto::ResponseStatus;
using Dto::OpenRTB::Request::BidRequest;
using Dto::OpenRTB::Response::BidResponse;
using engine::InputLimits;
using Utils::WebRequestExtensions;

namespace {
constexpr const char* Prefix = "Quillfern.BrellixRequestManager.";
}

BrellixRequestManager::BrellixRequestManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                             std::shared_ptr<const AdNetworkSettings> networkSettings,
                                             std::shared_ptr<BrellixResponseSerializer> responseSerializer,
                                             std::shared_ptr<EndpointManager> endpointManager,
                                             std::shared_ptr<Utils::LogUtility> logUtility,
                                             std::shared_ptr<Internal::User::UserAgentProvider> userAgentProvider)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _responseSerializer(std::move(responseSerializer)),
      _endpointManager(std::move(endpointManager)),
      _logUtility(std::move(logUtility)),
      _userAgentProvider(std::move(userAgentProvider)) {}

void BrellixRequestManager::SendRequest(std::shared_ptr<const Dto::AdRequestData> request,
                                        AdResponseCallback onRequestDone) {
    const auto& log = *_commonSettings;
    auto empty = [&](const char* errorName) {
        if (onRequestDone) onRequestDone(RefusedResponse(*request, errorName), std::any());
    };
    const InternetReachability reachability = log.Reachability();
    if (reachability == InternetReachability::NotReachable) {
        log.LogFormat(LogType::Log, std::string(Prefix) + "SendRequest: invalid internet reachability = '{0}'",
                      {Utils::ReachabilityName(reachability)});
        return empty("NoConnection");
    }
    const auto* bidRequest = std::any_cast<BidRequest>(&request->Payload);
    if (!bidRequest) {
        log.LogFormat(LogType::Error, std::string(Prefix) + "SendRequest: invalid payload type = '{0}'",
                      {request->Payload.has_value() ? request->Payload.type().name() : "null"});
        return empty("InvalidPayload");
    }
    const std::string url = _endpointManager->CreateRequestUrl();
    const std::string body = BrellixRequestSerializer::Serialize(*bidRequest);
    _logUtility->LogWithoutTruncation(LogType::Log, std::string(Prefix) + "SendRequest(url = '" + url + "')", body);
    const auto& debugMode = _networkSettings->IsDebugModeCallback();
    bool debug = false;
    try {
        debug = debugMode && debugMode();
    } catch (...) {
        log.LogException(std::current_exception());
    }
    try {
        auto web = Utils::CreateAdRequest(engine::HttpMethod::Post, url, *_networkSettings, *_userAgentProvider);
        web->SetHeader("Content-Type", "application/json");
        if (debug) web->SetHeader(DebugHeader, "TRUE");
        web->SetBody(std::vector<uint8_t>(body.begin(), body.end()));
        const Stopwatch stopwatch = request->RequestTimer ? request->RequestTimer->StartNew() : Stopwatch();
        web->Send([self = shared_from_this(), request, url, body, debug, onRequestDone, stopwatch](engine::HttpRequest& done) {
            if (request->RequestTimer) request->RequestTimer->Record(RequestNames::ExchangeRequestTime, stopwatch);
            self->HandleRequestResult(done, *request, url, body, debug, onRequestDone);
        });
    } catch (...) {
        // A request that cannot even start (an empty or refused address) is a connection error.
        log.LogException(std::current_exception());
        log.LogFormat(LogType::Warning, std::string(Prefix) + "HandleRequestResult: url = '{0}', connection error", {url});
        if (onRequestDone) onRequestDone(UnsentResponse(*request, url, body), std::any());
    }
}

void BrellixRequestManager::HandleRequestResult(const engine::HttpRequest& request, const Dto::AdRequestData& data,
                                                const std::string& url, const std::string& body, bool debug,
                                                const AdResponseCallback& onRequestDone) const {
    const auto& log = *_commonSettings;
    const std::string head = std::string(Prefix) + "HandleRequestResult: url = '{0}', ";
    ResponseStatus status = ResponseStatus::Error;
    std::any payload;
    const auto& bytes = request.Data();
    const bool tooLarge = bytes.size() > InputLimits::MaxBidResponseBytes;
    const std::string text(bytes.begin(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), InputLimits::MaxBidResponseBytes)));
    if (WebRequestExtensions::IsProtocolError(request)) {
        log.LogFormat(LogType::Error, head + "protocol error ({1})", {url, request.StatusCode()});
    } else if (!WebRequestExtensions::IsSuccess(request)) {
        log.LogFormat(LogType::Warning, head + "connection error", {url});
    } else if (debug) {
        _logUtility->LogWithoutTruncation(LogType::Warning,
                                          std::string(Prefix) + "HandleRequestResult(url = '" + url + "')",
                                          tooLarge ? text + "..." : text);
        status = ResponseStatus::Empty;
    } else {
        log.LogFormat(LogType::Log, head + "status code = {1}, response = '{2}'", {url, request.StatusCode(), text});
        std::optional<BidResponse> parsed;
        if (text.empty()) {
            log.LogFormat(LogType::Warning, head + "response is empty", {url});
            status = ResponseStatus::Empty;
        } else if (!tooLarge && _responseSerializer->TryDeserialize(text, parsed) && parsed) {
            log.LogFormat(LogType::Log, head + "response is valid", {url});
            payload = std::make_shared<const BidResponse>(std::move(*parsed));
            status = ResponseStatus::Success;
        } else {
            if (tooLarge)
                log.LogFormat(LogType::Error, std::string(Prefix) + "HandleRequestResult: the response is longer than {0} bytes",
                              {InputLimits::MaxBidResponseBytes});
            log.LogFormat(LogType::Error, head + "response is invalid", {url});
        }
    }
    if (onRequestDone)
        onRequestDone(FinishedResponse(data, status, url, body, tooLarge ? text + "..." : text, request.StatusCode(),
                                       request.Error()),
                      payload);
}

void BrellixRequestManager::SendGet(const std::string& url, const char* operation,
                                    std::function<void(bool success)> onCompleted, bool logSuccess) {
    try {
        auto web = Utils::CreateAdRequest(engine::HttpMethod::Get, url, *_networkSettings, *_userAgentProvider);
        web->Send([common = _commonSettings, url, operation, onCompleted, logSuccess](engine::HttpRequest& done) {
            const std::string head = std::string(Prefix) + operation + ": url = '{0}', ";
            bool success = false;
            if (WebRequestExtensions::IsConnectionError(done) ||
                (!WebRequestExtensions::IsSuccess(done) && !WebRequestExtensions::IsProtocolError(done)))
                common->LogFormat(LogType::Warning, head + "connection error", {url});
            else if (WebRequestExtensions::IsProtocolError(done))
                common->LogFormat(LogType::Error, head + "protocol error ({1})", {url, done.StatusCode()});
            else {
                success = true;
                if (logSuccess) common->LogFormat(LogType::Log, head + "success", {url});
            }
            if (onCompleted) onCompleted(success);
        });
    } catch (...) {
        _commonSettings->LogException(std::current_exception());
        _commonSettings->LogFormat(LogType::Warning, std::string(Prefix) + operation + ": url = '{0}', connection error",
                                   {url});
        if (onCompleted) onCompleted(false);
    }
}

void BrellixRequestManager::LoadImpressionImage(const std::string& imageUrl,
                                                std::function<void(bool success)> onCompleted) {
    SendGet(imageUrl, "OnLoadImpressionImageFinished", std::move(onCompleted), false);
}

void BrellixRequestManager::SendClickTrackingRequest(const std::string& url) {
    SendGet(url, "OnClickTrackingRequestFinished", {}, true);
}

BrellixServiceMonitor::BrellixServiceMonitor(std::shared_ptr<ServiceMonitorUtility> monitorUtility,
                                             std::shared_ptr<EndpointManager> endpointManager)
    : _monitorUtility(std::move(monitorUtility)), _endpointManager(std::move(endpointManager)) {
    IsServiceAvailable(false);
}

bool BrellixServiceMonitor::IsServiceAvailable(bool force) {
    return _monitorUtility->IsServiceAvailable(_endpointManager->CreateRequestUrl(), force);
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
