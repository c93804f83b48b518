/*
 * Fetches the app's remote configuration over HTTP and decides from it whether the ad network may
 * run. RemoteConfigLoader takes the app name from the AppConfigProvider, has CdnConfigurator build
 * the address, sends the request and hands the body to RemoteConfig::Parse. The outcome reaches
 * the caller through a ConfigReady callback, as true with a config or false with nullopt; failures
 * on the way are logged, not thrown to the caller. DetectNetworkStatus then maps that pair and the
 * current session index to a status.
 */
#include "adnetwork/enable/RemoteConfigLoader.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

#include "adnetwork/utils/LogUtility.h"
#include "adnetwork/utils/WebRequestFactory.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "engine/net/HttpRequest.h"
#include "foundation/util/ExceptionText.h"

namespace Quillfern::VelloranAdNetwork::Internal::Enable {

using AdCommon::LogType;
using engine::InputLimits;

// Throws on a document it cannot use and answers nullopt only for a JSON null. Fields are
// optional: an empty object gives a RemoteConfig with its default values.
std::optional<RemoteConfig> RemoteConfig::Parse(const std::string& text) {
    if (text.size() > InputLimits::MaxAdNetworkRemoteConfigBytes)
        throw std::runtime_error("the document is larger than " +
                                 std::to_string(InputLimits::MaxAdNetworkRemoteConfigBytes) + " bytes");
    std::string error;
    auto json = engine::BoundedJson<nlohmann::json>::TryParse(text, error);
    if (!json) throw std::runtime_error(error);
    if (json->is_null()) return std::nullopt;
    if (!json->is_object()) throw std::runtime_error("the document is not an object");
    RemoteConfig config;
    // An explicit null is treated like a missing field and leaves the default in place. The type
    // test is strict, so 1 or "true" throws instead of being read as a bool.
    if (auto found = json->find("is_enabled"); found != json->end() && !found->is_null()) {
        if (!found->is_boolean()) throw std::runtime_error("\"is_enabled\" is not a bool");
        config.is_enabled = found->get<bool>();
    }
    if (auto found = json->find("start_session"); found != json->end() && !found->is_null()) {
        // A number written with a fraction, even 3.0, is not an integer to the JSON library and
        // throws here.
        if (!found->is_number_integer()) throw std::runtime_error("\"start_session\" is not an integer");
        const auto value = found->get<int64_t>();
        // Checked while the value is still 64 bits wide, because the cast below could change it:
        // 3000000000 throws here instead of turning into some other session number.
        if (value < INT32_MIN || value > INT32_MAX) throw std::runtime_error("\"start_session\" is out of range");
        config.start_session = static_cast<int>(value);
    }
    return config;
}

// Trailing slashes of the origin are dropped so that exactly one stands before the folder, whether
// the origin was given with none or several. The QA setting picks the folder, so test and
// production builds read different configs.
std::string CdnConfigurator::BaseUrl() const {
    std::string origin = _origin;
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    return origin + "/quillfern-ads-" + (_networkSettings->IsQa() ? "qa" : "prod");
}

// The published file must be named after the app with underscores for spaces: "My Game" is looked
// up as "/configs/My_Game.json" under the base URL.
std::string CdnConfigurator::RemoteConfigUrl(const std::string& appName) const {
    std::string file = appName;
    for (char& c : file)
        if (c == ' ') c = '_';
    return BaseUrl() + "/configs/" + file + ".json";
}

RemoteConfigLoader::RemoteConfigLoader(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                       std::shared_ptr<const AdNetworkSettings> networkSettings,
                                       std::shared_ptr<Config::AppConfigProvider> configProvider,
                                       std::shared_ptr<const CdnConfigurator> cdn)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _configProvider(std::move(configProvider)),
      _cdn(std::move(cdn)) {}

// The callback may run before this method returns, as it does when there is no app config, so
// callers must have their own state ready before the call. An empty callback is allowed.
void RemoteConfigLoader::LoadRemoteConfig(ConfigReady onConfigReady) {
    const auto& config = _configProvider->CurrentConfig();
    if (!config) {
        _commonSettings->Log(LogType::Log, "Quillfern.RemoteConfigLoader.LoadRemoteConfig: no app config available");
        if (onConfigReady) onConfigReady(false, std::nullopt);
        return;
    }
    // The provider rejects entries with a blank name, so the empty fallback only satisfies the
    // optional type.
    const std::string url = _cdn->RemoteConfigUrl(config->Name.value_or(""));
    _commonSettings->LogFormat(LogType::Log, "Quillfern.RemoteConfigLoader.LoadRemoteConfig: loading config from '{0}'",
                               {url});
    LoadRemoteConfigRoutine(url, std::move(onConfigReady));
}

// Must be called on a loader owned by a shared_ptr, since the completion takes shared ownership of
// it through shared_from_this. The callback is copied into the completion, not moved, because the
// catch block still needs it if sending throws.
void RemoteConfigLoader::LoadRemoteConfigRoutine(const std::string& url, ConfigReady onConfigReady) {
    _commonSettings->LogFormat(LogType::Log,
                               "Quillfern.RemoteConfigLoader.LoadRemoteConfigRoutine: loading from '{0}' started", {url});
    std::shared_ptr<engine::HttpRequest> request;
    try {
        request = engine::HttpRequest::Create(engine::HttpMethod::Get, url);
        const int64_t seconds = Utils::WholeSeconds(_networkSettings->BackgroundWebRequestTimeOut());
        // Without a positive number of whole seconds the request keeps the timeout it was created
        // with.
        if (seconds > 0) request->SetTimeout(std::chrono::seconds(seconds));
        // The loader may go before the answer: the completion owns what it needs.
        request->Send([self = shared_from_this(), onConfigReady, url](engine::HttpRequest& done) {
            self->OnRequestFinished(done, onConfigReady);
            self->_commonSettings->LogFormat(
                LogType::Log, "Quillfern.RemoteConfigLoader.LoadRemoteConfigRoutine: loading from '{0}' finished",
                {url});
        });
    } catch (...) {
        // A URL the transport refuses ends like any other failed request.
        _commonSettings->LogFormat(
            LogType::Warning,
            "Quillfern.RemoteConfigLoader.OnRequestFinished: request to '{0}' failed with status code {1} and error '{2}'",
            {url, 0, QF::Utils::ExceptionText::Message(std::current_exception())});
        // Reported through the callback because the exception stops here; otherwise the caller
        // would wait for an answer that never comes.
        if (onConfigReady) onConfigReady(false, std::nullopt);
    }
}

// Each path through here ends by calling the callback, if there is one, after the result has been
// logged.
void RemoteConfigLoader::OnRequestFinished(engine::HttpRequest& request, const ConfigReady& onConfigReady) {
    const auto& log = *_commonSettings;
    if (!Utils::WebRequestExtensions::IsSuccess(request)) {
        log.LogFormat(
            LogType::Warning,
            "Quillfern.RemoteConfigLoader.OnRequestFinished: request to '{0}' failed with status code {1} and error '{2}'",
            {request.Url(), request.StatusCode(), request.Error()});
        if (onConfigReady) onConfigReady(false, std::nullopt);
        return;
    }
    const std::string body = request.Text();
    // The body is logged only as far as a document may be long.
    log.LogFormat(LogType::Log,
                  "Quillfern.RemoteConfigLoader.OnRequestFinished: request to '{0}' finished with status code {1} and "
                  "response '{2}'",
                  {request.Url(), request.StatusCode(), body.substr(0, InputLimits::MaxAdNetworkRemoteConfigBytes)});
    std::optional<RemoteConfig> config;
    try {
        config = RemoteConfig::Parse(body);
        // Turns a JSON null into an exception, so that it shares the logging and the failure
        // answer of a malformed body.
        if (!config) throw std::runtime_error("the document is empty");
    } catch (...) {
        const auto exception = std::current_exception();
        log.LogFormat(LogType::Error,
                      "Quillfern.RemoteConfigLoader.OnRequestFinished: parse config from json failed = '{0}', "
                      "exception = {1}",
                      {body.substr(0, InputLimits::MaxAdNetworkRemoteConfigBytes), QF::Utils::ExceptionText::FullText(exception)});
        log.LogException(exception);
        if (onConfigReady) onConfigReady(false, std::nullopt);
        return;
    }
    log.LogFormat(LogType::Log,
                  "Quillfern.RemoteConfigLoader.OnRequestFinished: config successfully parsed from json, is_enabled = "
                  "{0}, start_session = {1}",
                  {config->is_enabled, config->start_session});
    if (onConfigReady) onConfigReady(true, config);
}

// The order of the tests sets which reason is reported: a missing config comes first, then the
// switch in the config, then the session limit. A config that is switched off and also has a later
// start session therefore gives DisabledByConfig.
AdNetworkStatus DetectNetworkStatus(const AdCommon::AdCommonSettings& log, bool success,
                                    const std::optional<RemoteConfig>& config, int currentSessionIndex) {
    log.LogFormat(LogType::Log, "Quillfern.AdNetworkManager.OnRemoteConfigReady: success = {0}, remoteConfig = {1}",
                  {success, config.has_value()});
    AdNetworkStatus status = AdNetworkStatus::Enabled;
    if (!success || !config) {
        status = AdNetworkStatus::ConfigUnavailable;
    } else if (!config->is_enabled) {
        log.Log(LogType::Log, "Quillfern.AdNetworkManager.DetectNetworkStatus: disabled by config");
        status = AdNetworkStatus::DisabledByConfig;
    } else if (config->start_session >= 0 && currentSessionIndex < config->start_session) {
        // The start session itself is already allowed: with start_session = 3, indexes 0 to 2 are
        // blocked and 3 is enabled. A negative start_session turns this limit off.
        log.LogFormat(LogType::Log,
                      "Quillfern.AdNetworkManager.DetectNetworkStatus: disabled by session (current session = {0}, "
                      "start_session = {1})",
                      {currentSessionIndex, config->start_session});
        status = AdNetworkStatus::DisabledBySessionLimit;
    } else {
        log.Log(LogType::Log, "Quillfern.AdNetworkManager.DetectNetworkStatus: enabled");
    }
    log.LogFormat(LogType::Log, "Quillfern.AdNetworkManager.OnRemoteConfigReady: networkStatus = {0}",
                  {ToString(status)});
    return status;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Enable
