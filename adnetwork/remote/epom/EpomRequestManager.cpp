/*
 * Sends native-ad requests and tracking beacons over HTTP GET and reports each outcome through a
 * callback. SendRequest first checks reachability, config and placement key, then builds the
 * address and sends; HandleRequestResult sorts the answer into a status, logs it and hands
 * response and payload to the caller. Refusals and failed starts use the same callback, but before
 * SendRequest returns. Beacons share SendBeacon, which looks only at whether the transfer
 * succeeded and never at the body.
 */
#include "adnetwork/remote/epom/EpomRequestManager.h"

#include <algorithm>
#include <stdexcept>

#include "adnetwork/utils/LogUtility.h"
#include "adnetwork/utils/TextUtils.h"
#include "adnetwork/utils/WebRequestFactory.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom {

using AdCommon::InternetReachability;
using AdCommon::LogType;
using Dto::ResponseStatus;
using engine::InputLimits;
using Utils::WebRequestExtensions;

namespace {

// The return after the switch covers a number outside the enumeration, which gives an empty name
// in the log.
const char* StatusName(ResponseStatus status) {
    switch (status) {
        case ResponseStatus::Error: return "Error";
        case ResponseStatus::Empty: return "Empty";
        case ResponseStatus::Success: return "Success";
    }
    return "";
}

}  // namespace

EpomRequestManager::EpomRequestManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                       std::shared_ptr<const AdNetworkSettings> networkSettings,
                                       std::shared_ptr<EpomQueryBuilder> queryBuilder,
                                       std::shared_ptr<User::UserAgentProvider> userAgentProvider, EpomConfig config,
                                       std::shared_ptr<EpomResponseSerializer> serializer,
                                       std::shared_ptr<Config::AppConfigProvider> configProvider)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _queryBuilder(std::move(queryBuilder)),
      _userAgentProvider(std::move(userAgentProvider)),
      _config(std::move(config)),
      _serializer(std::move(serializer)),
      _configProvider(std::move(configProvider)) {}

// An empty key counts as missing, just like an unset one, and there is no fallback between the two
// kinds: a rewarded ad without a rewarded key is refused even if an interstitial key exists.
std::optional<std::string> EpomRequestManager::TryGetPlacementKey(bool rewarded) {
    const auto& config = _configProvider->CurrentConfig();
    if (!config) return std::nullopt;
    const auto& key = rewarded ? config->DefaultRewardedPlacementKey : config->DefaultInterstitialPlacementKey;
    if (!key || key->empty()) return std::nullopt;
    return key;
}

std::string EpomRequestManager::BuildUrl(const Utils::QueryParams& query) const {
    // Trailing slashes are stripped from this copy, so an endpoint ending in none, one or two of
    // them gives the same address, with a single slash before Path.
    std::string base = _config.Endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    Utils::UriBuilder builder(base + "/" + Path);
    Utils::UriBuilderExtensions::AddQueryParams(builder, query);
    return builder.ToString();
}

// The request must not be null, since it is dereferenced unchecked; the callback may be empty. The
// checks run from the most general to the most specific, and the first that fails decides the
// error name.
void EpomRequestManager::SendRequest(std::shared_ptr<const Dto::AdRequestData> request,
                                     AdResponseCallback onRequestDone) {
    const auto& log = *_commonSettings;
    // Captures by reference, so it is only valid during this call and must not be handed to the
    // asynchronous send below.
    auto fail = [&](const char* errorName) {
        if (onRequestDone) onRequestDone(RefusedResponse(*request, errorName), std::any());
    };
    const InternetReachability reachability = log.Reachability();
    if (reachability == InternetReachability::NotReachable) {
        log.LogFormat(LogType::Log, "Quillfern.EpomRequestManager.SendRequest: invalid internet reachability = '{0}'",
                      {Utils::ReachabilityName(reachability)});
        return fail("NoConnection");
    }
    // Has to come before the key lookup: TryGetPlacementKey also returns nothing when there is no
    // config, and the caller would then see NoPlacementKey instead of NoConfig.
    if (!_configProvider->IsConfigAvailable()) {
        log.Log(LogType::Error, "Quillfern.EpomRequestManager.SendRequest: config is not available");
        return fail("NoConfig");
    }
    const auto placementKey = TryGetPlacementKey(request->IsRewardedAd);
    if (!placementKey) {
        log.Log(LogType::Error, "Quillfern.EpomRequestManager.SendRequest: no placement key found");
        return fail("NoPlacementKey");
    }

    const auto query = _queryBuilder->CreateQueryParams(*placementKey);
    // A null value is logged as an exception but doesn't stop the request. Without an IP resolver,
    // for example, clientIp is reported here and the ad is still asked for.
    for (const auto& [name, value] : query)
        if (!value)
            log.LogException(std::make_exception_ptr(std::runtime_error(
                "Quillfern.EpomRequestManager.SendRequest: Something went wrong. query param '" + name + "' is null")));
    const std::string url = BuildUrl(query);
    log.LogFormat(LogType::Log, "Quillfern.EpomRequestManager.SendRequest: placementKey = {0}, url = {1}",
                  {*placementKey, url});

    try {
        auto web = Utils::CreateAdRequest(engine::HttpMethod::Get, url, *_networkSettings, *_userAgentProvider);
        // Started just before the send, so building the query is not measured. Without a
        // RequestTimer the default Stopwatch only fills the capture and is never recorded.
        const Stopwatch stopwatch = request->RequestTimer ? request->RequestTimer->StartNew() : Stopwatch();
        // The lambda owns all it needs, because this function has returned by the time an answer
        // arrives. Holding self keeps the manager alive until then, which requires that a
        // shared_ptr owns it.
        web->Send([self = shared_from_this(), request, url, onRequestDone, stopwatch](engine::HttpRequest& done) {
            // Recorded before the answer is handled, so parsing and the caller's callback don't
            // count. Failed transfers are timed as well.
            if (request->RequestTimer) request->RequestTimer->Record(RequestNames::ExchangeRequestTime, stopwatch);
            self->HandleRequestResult(done, *request, url, onRequestDone);
        });
    } catch (...) {
        // A request that cannot even start (an address the transport refuses) is a connection error.
        log.LogException(std::current_exception());
        if (onRequestDone) onRequestDone(UnsentResponse(*request, url, url), std::any());
    }
}

// Status and payload are independent: an answer that parses but has the wrong type gives Error
// together with a payload, so receivers must check the status before using the payload.
void EpomRequestManager::HandleRequestResult(const engine::HttpRequest& request, const Dto::AdRequestData& data,
                                             const std::string& url, const AdResponseCallback& onRequestDone) const {
    const auto& log = *_commonSettings;
    // Error is the starting point, and only the empty and the valid native branch change it. A new
    // branch that forgets to set a status therefore reports a failure.
    ResponseStatus status = ResponseStatus::Error;
    std::any payload;
    // The body is read within its bound; a longer one is no answer.
    const auto& bytes = request.Data();
    // The bound itself is still allowed: a body of exactly that size is parsed whole, one byte
    // more is cut to the bound and rejected.
    const bool tooLarge = bytes.size() > InputLimits::MaxNativeAdAnswerBytes;
    const std::string body(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             bytes.size(), InputLimits::MaxNativeAdAnswerBytes)));
    // Protocol errors are tested first because the next test catches every other failure and logs
    // it as a connection error.
    if (WebRequestExtensions::IsProtocolError(request)) {
        log.LogFormat(LogType::Error, "Quillfern.EpomRequestManager.HandleRequestResult: protocol error = {0}, url = '{1}'",
                      {request.StatusCode(), url});
    } else if (!WebRequestExtensions::IsSuccess(request)) {
        log.LogFormat(LogType::Warning, "Quillfern.EpomRequestManager.HandleRequestResult: connection error, url = '{0}'",
                      {url});
    } else {
        log.LogFormat(LogType::Log,
                      "Quillfern.EpomRequestManager.HandleRequestResult: status code = {0}, url = '{1}', response = '{2}'",
                      {request.StatusCode(), url, body});
        std::optional<Dto::Epom::EpomResponse> parsed;
        if (body.empty()) {
            log.LogFormat(LogType::Warning, "Quillfern.EpomRequestManager.HandleRequestResult: response is empty, url = '{0}'",
                          {url});
            // The size test stands first in this condition, so a cut body never reaches the
            // parser, where a fragment might happen to read as valid.
            status = ResponseStatus::Empty;
        } else if (tooLarge || !_serializer->TryDeserialize(body, parsed) || !parsed) {
            log.LogFormat(LogType::Error, "Quillfern.EpomRequestManager.HandleRequestResult: response is invalid, url = '{0}'",
                          {url});
        } else {
            // The payload holds exactly a shared_ptr to a const EpomResponse. Receivers must
            // any_cast to that same type, const included, or the cast fails.
            payload = std::make_shared<const Dto::Epom::EpomResponse>(std::move(*parsed));
            // Read from the payload because parsed has just been moved from. Casting to a
            // reference avoids copying the shared_ptr, and type stays valid as long as payload is
            // unchanged.
            const auto& type = std::any_cast<const std::shared_ptr<const Dto::Epom::EpomResponse>&>(payload)->Type;
            // Comparing with an optional makes an answer without a type fail too; the log then
            // shows an empty type.
            if (type != std::optional<std::string>("native")) {
                log.LogFormat(LogType::Error,
                              "Quillfern.EpomRequestManager.HandleRequestResult: response type is not 'native', it is "
                              "'{0}', url = '{1}'",
                              {type.value_or(""), url});
            } else {
                log.LogFormat(LogType::Log, "Quillfern.EpomRequestManager.HandleRequestResult: response is valid, url = '{0}'",
                              {url});
                status = ResponseStatus::Success;
            }
        }
    }

    // The three dots mark a body that was cut at the bound, so the stored text can't be mistaken
    // for the full answer.
    auto response = FinishedResponse(data, status, url, url, tooLarge ? body + "..." : body, request.StatusCode(),
                                     request.Error());
    // Dereferenced for every status in the log below, so FinishedResponse has to provide an Error
    // object for successes as well.
    const auto& error = response->Error;
    log.LogFormat(LogType::Log,
                  "Quillfern.EpomRequestManager.HandleRequestResult: invoke onRequestDone, responseStatus = {0}, "
                  "errorName = {1}, url = {2}",
                  {StatusName(status), error->ErrorName, url});
    if (onRequestDone) onRequestDone(response, payload);
}

// The operation text is kept as a bare pointer until the transfer ends, so it must outlive the
// request; the callers here pass string literals.
void EpomRequestManager::SendBeacon(const std::string& url, const char* operation,
                                    std::function<void(bool success)> onCompleted) {
    const auto& log = *_commonSettings;
    try {
        auto web = Utils::CreateAdRequest(engine::HttpMethod::Get, url, *_networkSettings, *_userAgentProvider);
        // Captures the settings instead of the manager: logging is all the completion needs, so a
        // pending beacon doesn't keep the manager alive.
        web->Send([common = _commonSettings, url, operation, onCompleted](engine::HttpRequest& done) {
            const std::string prefix = std::string("Quillfern.EpomRequestManager.") + operation + ": ";
            bool success = true;
            if (WebRequestExtensions::IsProtocolError(done)) {
                common->LogFormat(LogType::Error, prefix + "protocol error = {0}, url = '{1}'", {done.StatusCode(), url});
                success = false;
            } else if (!WebRequestExtensions::IsSuccess(done)) {
                common->LogFormat(LogType::Warning, prefix + "connection error, url = '{0}'", {url});
                success = false;
            } else {
                common->LogFormat(LogType::Log, prefix + "success, url = '{0}'", {url});
            }
            if (onCompleted) onCompleted(success);
        });
    } catch (...) {
        log.LogException(std::current_exception());
        // A beacon that can't start reports false within this call, while a started one reports
        // from the transfer's completion. Callers must cope with both timings.
        if (onCompleted) onCompleted(false);
    }
}

// Success means the image's address answered without an error; the image data is not read or
// decoded.
void EpomRequestManager::LoadImpressionImage(const std::string& imageUrl, std::function<void(bool success)> onCompleted) {
    SendBeacon(imageUrl, "OnLoadImpressionImageFinished", std::move(onCompleted));
}

// Passes an empty callback, so a failed click report shows up only in the log and is not repeated.
void EpomRequestManager::SendClickTrackingRequest(const std::string& url) {
    SendBeacon(url, "OnClickTrackingRequestFinished", {});
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom
