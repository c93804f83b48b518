/*
 * Turns the built-in JSON text into the one app entry the ad network runs with.
 * RuntimeConfig::Parse checks the document and throws on a malformed one, while AppConfigProvider
 * catches, logs and answers nullopt, so its callers test for a value instead of handling a parse
 * error. CurrentConfig is the cached way in: its first call runs TryLoadConfig, which gets the
 * text, parses it, looks up the platform key of the settings and checks that the entry has what
 * the network needs. The result, empty or not, is then kept for the provider's lifetime.
 */
#include "adnetwork/config/AppConfigProvider.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "adnetwork/utils/TextUtils.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Resources.h"

namespace Quillfern::VelloranAdNetwork::Internal::Config {

using AdCommon::LogType;
using engine::InputLimits;

namespace {

// A missing field and an explicit null both read as nullopt. A value of another type, such as the
// number 5, throws with the field's name in the message. An empty string is kept as a value, so
// callers that need real text must test for blank as well.
std::optional<std::string> ReadText(const nlohmann::ordered_json& entry, const char* name) {
    auto found = entry.find(name);
    if (found == entry.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a string");
    return found->get<std::string>();
}

bool IsBlank(const std::optional<std::string>& text) { return !text || Utils::IsNullOrWhiteSpace(*text); }

}  // namespace

// The entries of all platforms are checked, not just the one in use: a number as "Name" under one
// key throws and costs the other platforms their configuration too.
std::optional<RuntimeConfig> RuntimeConfig::Parse(const std::string& text) {
    // Measured before parsing, so oversized text never reaches the parser; a text of exactly the
    // limit passes.
    if (text.size() > InputLimits::MaxAdNetworkRuntimeConfigBytes)
        throw std::runtime_error("the document is larger than " +
                                 std::to_string(InputLimits::MaxAdNetworkRuntimeConfigBytes) + " bytes");
    std::string error;
    // Ordered, so that the log lists the platform keys as the document does.
    auto json = engine::BoundedJson<nlohmann::ordered_json>::TryParse(text, error);
    if (!json) throw std::runtime_error(error);
    if (!json->is_object()) throw std::runtime_error("the document is not an object");
    auto apps = json->find("Apps");
    // Not the same as an empty "Apps" object, which yields a config without keys and is later
    // logged as having no entry for the platform, not as invalid.
    if (apps == json->end() || apps->is_null()) return std::nullopt;
    if (!apps->is_object()) throw std::runtime_error("\"Apps\" is not an object");
    if (apps->size() > InputLimits::MaxAdNetworkApps)
        throw std::runtime_error("\"Apps\" holds more than " + std::to_string(InputLimits::MaxAdNetworkApps) +
                                 " entries");
    RuntimeConfig config;
    for (const auto& [key, entry] : apps->items()) {
        // A null entry is skipped as if its key were absent, though it has already counted toward
        // the limit above.
        if (entry.is_null()) continue;
        if (!entry.is_object()) throw std::runtime_error("the entry '" + key + "' is not an object");
        AdAppConfig app;
        app.Name = ReadText(entry, "Name");
        app.Bundle = ReadText(entry, "Bundle");
        app.ExchangeId = ReadText(entry, "ExchangeId");
        app.DefaultInterstitialPlacementKey = ReadText(entry, "DefaultInterstitialPlacementKey");
        app.DefaultRewardedPlacementKey = ReadText(entry, "DefaultRewardedPlacementKey");
        app.AppStore = ReadText(entry, "AppStore");
        // Must run before the assignment below, which creates the key in Apps; the other way
        // round, Keys would stay empty. A key that came up again would keep its first place here
        // while its later entry replaced the earlier one.
        if (!config.Apps.contains(key)) config.Keys.push_back(key);
        config.Apps[key] = std::move(app);
    }
    return config;
}

AppConfigProvider::AppConfigProvider(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                     std::shared_ptr<const AdNetworkSettings> networkSettings, TextSource source)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _source(source ? std::move(source) : TextSource([] { return engine::Resources::LoadText(RuntimeConfigPath); })) {}

const std::optional<AdAppConfig>& AppConfigProvider::CurrentConfig() {
    if (!_isInitialized) {
        // Set before the load, so that nullopt counts as an answer too: a failed load is not
        // repeated by later calls.
        _isInitialized = true;
        _currentConfig = TryLoadConfig();
    }
    return _currentConfig;
}

// Neither reads nor sets the cached value, so a direct call fetches, parses and logs everything
// again.
std::optional<AdAppConfig> AppConfigProvider::TryLoadConfig() {
    const auto& log = *_commonSettings;
    log.Log(LogType::Log, "Quillfern.AppConfigProvider.TryLoadConfig: started");
    std::optional<std::string> text;
    try {
        text = _source();
    } catch (...) {
        // The text is still empty after a throw, so a failing source continues into the not-found
        // exit below.
        log.LogException(std::current_exception());
    }
    if (!text) {
        log.Log(LogType::Warning,
                "Quillfern.AppConfigProvider.TryLoadConfig: config not found at "
                "'Resources/VelloranAdNetwork/adNetworkRuntimeConfig.json'");
        return std::nullopt;
    }
    log.LogFormat(LogType::Log, "Quillfern.AppConfigProvider.TryLoadConfig: found RuntimeConfig json: '{0}'", {*text});
    std::optional<RuntimeConfig> config;
    try {
        config = RuntimeConfig::Parse(*text);
    } catch (...) {
        log.LogFormat(LogType::Error,
                      "Quillfern.AppConfigProvider.TryLoadConfig: failed to parse RuntimeConfig from json: '{0}'",
                      {*text});
        log.LogException(std::current_exception());
        return std::nullopt;
    }
    if (!config) {
        log.LogFormat(LogType::Error, "Quillfern.AppConfigProvider.TryLoadConfig: invalid RuntimeConfig from json: '{0}'",
                      {*text});
        return std::nullopt;
    }
    try {
        std::string keys;
        for (const auto& key : config->Keys) keys += (keys.empty() ? "" : ", ") + key;
        log.LogFormat(LogType::Log, "Quillfern.AppConfigProvider.TryLoadConfig: found config with {0} platforms: {1}",
                      {config->Apps.size(), keys});
        const std::string& platform = CurrentPlatform();
        log.LogFormat(LogType::Log, "Quillfern.AppConfigProvider.TryLoadConfig: target platform is '{0}'", {platform});
        if (platform.empty()) {
            log.Log(LogType::Log,
                    "Quillfern.AppConfigProvider.TryLoadConfig: target platform is empty, leave uninitialized");
            return std::nullopt;
        }
        // The key must match exactly, including upper and lower case.
        auto found = config->Apps.find(platform);
        if (found == config->Apps.end()) {
            log.LogFormat(LogType::Log,
                          "Quillfern.AppConfigProvider.TryLoadConfig: no app config found for platform '{0}'",
                          {platform});
            return std::nullopt;
        }
        const AdAppConfig& app = found->second;
        log.LogFormat(LogType::Log,
                      "Quillfern.AppConfigProvider.TryLoadConfig: app config found for platform '{0}': Name = '{1}', "
                      "ExchangeID = '{2}'",
                      {platform, app.Name.value_or(""), app.ExchangeId.value_or("")});
        // The name is required because RemoteConfigLoader builds the address of the remote config
        // from it.
        if (IsBlank(app.Name)) {
            log.LogFormat(LogType::Error,
                          "Quillfern.AppConfigProvider.TryLoadConfig: app config found for platform '{0}' but it has "
                          "empty name",
                          {platform});
            return std::nullopt;
        }
        if (!_networkSettings->UseEpomService() && (!app.ExchangeId || app.ExchangeId->empty())) {
            log.LogFormat(LogType::Error,
                          "Quillfern.AppConfigProvider.TryLoadConfig: app config found for platform '{0}' but it has "
                          "empty ExchangeId",
                          {platform});
            return std::nullopt;
        }
        // One placement key is enough: an entry with only the rewarded key passes, and just the
        // lack of both rejects it.
        if (IsBlank(app.DefaultInterstitialPlacementKey) && IsBlank(app.DefaultRewardedPlacementKey)) {
            log.LogFormat(LogType::Error,
                          "Quillfern.AppConfigProvider.TryLoadConfig: app config found for platform '{0}' but it has "
                          "empty DefaultInterstitialPlacementKey and DefaultRewardedPlacementKey",
                          {platform});
            return std::nullopt;
        }
        return app;
    } catch (...) {
        log.LogFormat(LogType::Error,
                      "Quillfern.AppConfigProvider.TryLoadConfig: failed to handle RuntimeConfig from text: '{0}'",
                      {*text});
        log.LogException(std::current_exception());
        return std::nullopt;
    }
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Config
