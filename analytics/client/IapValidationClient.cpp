#include "analytics/client/IapValidationClient.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "analytics/client/AnalyticsExceptions.h"
#include "analytics/client/AnalyticsJson.h"
#include "analytics/client/AnalyticsLimits.h"
#include "analytics/client/AnalyticsUtils.h"
#include "analytics/client/UserProperties.h"

namespace QF::Analytics::Custom {

namespace {

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

struct IapValidationClient::Validation {
    std::string url;
    std::string body;
    std::string productId;
    Callback callback;

    void Finish(bool valid) const {
        if (callback) callback(valid);
    }
};

IapValidationClient::IapValidationClient(const CustomAnalyticsSettings& settings)
    : _settings(settings), _log(settings.LogFormatCallback, settings.LogExceptionCallback) {}

IapValidationClient::~IapValidationClient() {
    *_alive = false;
    for (const auto& weak : _inFlight)
        if (auto request = weak.lock()) request->Abort();
}

int IapValidationClient::RequestsInFlight() const {
    return static_cast<int>(std::count_if(_inFlight.begin(), _inFlight.end(), [](const auto& weak) {
        auto request = weak.lock();
        return request && !request->IsDone();
    }));
}

void IapValidationClient::ValidateRevenue(const std::string& appId, const std::string& productId,
                                          const std::string& receipt, const std::string& signature,
                                          const OptionalTextMap& userProperties, Callback callback) {
    auto property = [&](const char* name) -> std::optional<std::string> {
        auto found = userProperties.find(name);
        return found == userProperties.end() ? std::nullopt : found->second;
    };
    _log.Log("IapValidationClient.ValidateRevenue: validate product '{0}' on platform '{1}', store '{2}'", productId,
             property(UserProperties::DevicePlatform).value_or(""), property(UserProperties::Store).value_or(""));
    auto validation = std::make_shared<Validation>();
    validation->url = _settings.IapValidationEndpoint + "/InApp/Validate";
    validation->productId = productId;
    validation->callback = std::move(callback);
    try {
        Json user = Json::object();
        user[UserProperties::DevicePlatform] = TextOrNull(property(UserProperties::DevicePlatform));
        user[UserProperties::Store] = TextOrNull(property(UserProperties::Store));
        if (userProperties.contains(UserProperties::AmazonUserId))
            user[UserProperties::AmazonUserId] = TextOrNull(property(UserProperties::AmazonUserId));
        Json body = Json::object();
        body["appId"] = appId;
        body["eventProperties"] = {{"productId", productId}, {"receipt", receipt}, {"signature", signature}};
        body["userProperties"] = std::move(user);
        validation->body = body.dump();
    } catch (...) {
        _log.CurrentException();
    }
    if (validation->body.empty()) {
        validation->Finish(false);
        return;
    }
    RequestRoutine(std::move(validation));
}

void IapValidationClient::RequestRoutine(std::shared_ptr<Validation> validation) {
    try {
        _log.Log("IapValidationClient.RequestRoutine: started, url = {0}", validation->url);
        auto request = AnalyticsUtils::CreatePostRequest(validation->url);
        request->SetBody(std::vector<uint8_t>(validation->body.begin(), validation->body.end()));
        request->SetHeader("Content-Type", "application/json");
        // A hung validation would never answer its caller.
        request->SetTimeout(_settings.RequestTimeout);
        std::erase_if(_inFlight, [](const auto& weak) { return weak.expired(); });
        _inFlight.push_back(request);
        std::weak_ptr<bool> alive = _alive;
        request->Send([this, alive, validation](engine::HttpRequest& done) {
            if (alive.expired() || !*alive.lock()) return;
            try {
                HandleResponseResult(done, *validation);
            } catch (...) {
                _log.CurrentException();
                validation->Finish(false);
            }
            _log.Log("IapValidationClient.RequestRoutine: finished, url = {0}", validation->url);
        });
    } catch (...) {
        _log.CurrentException();
        validation->Finish(false);
    }
}

void IapValidationClient::HandleResponseResult(engine::HttpRequest& request, const Validation& validation) {
    const char* result = AnalyticsUtils::ResultName(request.Result());
    std::string text = request.Text().substr(0, AnalyticsLimits::MaxValidationResponseBytes);
    switch (request.Result()) {
        case engine::HttpResult::Success:
            _log.Log("IapValidationClient.HandleResponseResult: result = {0}, responseCode = {1}, text = {2}", result,
                     request.StatusCode(), text);
            validation.Finish(HandleResponseBody(request.Text(), validation));
            return;
        case engine::HttpResult::ProtocolError:
            _log.Error("IapValidationClient.HandleResponseResult: result = {0}, responseCode = {1}, error = {2}, text = {3}",
                       result, request.StatusCode(), request.Error(), text);
            _log.Exception(ProtocolIapValidationException(
                "IapValidationClient.HandleResponseResult: protocol error happens during validation: responseCode = " +
                std::to_string(request.StatusCode()) + ", error = " + request.Error()));
            validation.Finish(false);
            return;
        default: break;
    }
    auto reachability = _settings.Reachability();
    _log.Error("IapValidationClient.HandleResponseResult: result = {0}, responseCode = {1}, error = {2}, text = {3}, "
               "isConnectedRightNow = {4}, internetReachability = {5}",
               result, request.StatusCode(), request.Error(), text,
               reachability != engine::NetworkReachability::NotReachable, AnalyticsUtils::ReachabilityName(reachability));
    std::string details = "responseCode = " + std::to_string(request.StatusCode()) + ", error = " + request.Error();
    if (request.Result() == engine::HttpResult::ConnectionError)
        _log.Exception(ConnectionIapValidationException(
            "IapValidationClient.HandleResponseResult: connection error happens during validation: " + details));
    else
        _log.Exception(OtherIapValidationException(
            "IapValidationClient.HandleResponseResult: other error happens during validation: " + details));
    validation.Finish(false);
}

bool IapValidationClient::HandleResponseBody(const std::string& text, const Validation& validation) {
    _log.Log("IapValidationClient.HandleResponseBody: response body of validation for product '{0}': {1}",
             validation.productId, text.substr(0, AnalyticsLimits::MaxValidationResponseBytes));
    std::optional<std::string> result;
    std::string error;
    try {
        Json response = AnalyticsJson::ParseBounded(text, AnalyticsLimits::MaxValidationResponseBytes);
        if (!response.is_object()) throw std::invalid_argument("validation response is no JSON object");
        const Json* member = AnalyticsJson::FindMember(response, "Result");
        if (!member || !member->is_string()) throw std::invalid_argument("validation response has no result");
        result = member->get<std::string>();
        if (const Json* e = AnalyticsJson::FindMember(response, "Error"); e && e->is_string()) error = e->get<std::string>();
    } catch (...) {
        _log.CurrentException();
        return false;
    }
    std::string lower = Lower(*result);
    _log.Log("IapValidationClient.HandleResponseBody: result of validation for product '{0}': {1}", validation.productId,
             lower);
    if (lower == "valid") return true;
    HandleInvalidResult(lower, error, validation);
    return false;
}

void IapValidationClient::HandleInvalidResult(const std::string& result, const std::string& error,
                                              const Validation& validation) {
    _log.Log("IapValidationClient.HandleInvalidResult: result of validation for product '{0}': {1}, {2}",
             validation.productId, result, error);
    const std::string product = validation.productId;
    if (result == "unknown")
        _log.Exception(UnknownIapValidationException(
            "IapValidationClient.HandleInvalidResult: unknown result of validation for product '" + product + "'"));
    else if (result == "notsupported")
        _log.Exception(NotSupportedIapValidationException("IapValidationClient.HandleInvalidResult: validation is not supported"));
    else if (result == "error")
        _log.Exception(ErrorIapValidationException(
            "IapValidationClient.HandleInvalidResult: error happens during validation for product '" + product + "': " + error));
    else if (result == "uncertain")
        _log.Exception(UncertainIapValidationException(
            "IapValidationClient.HandleInvalidResult: result of validation is uncertain for product '" + product + "'"));
}

}  // namespace QF::Analytics::Custom
