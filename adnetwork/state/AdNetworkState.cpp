/*
 * Keeps the ad network's small analytics state across runs, as JSON text in the device
 * preferences, and names the network's status values. PersistantState converts between the record
 * and its text. PersistantStateManager loads the record on first use, hands it out for changes in
 * memory and writes it back on Save. Reading or writing problems are logged rather than passed on:
 * a failed load starts from a default state, and a failed save leaves the state in memory.
 */
#include "adnetwork/state/AdNetworkState.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Preferences.h"

namespace Quillfern::VelloranAdNetwork {

const char* ToString(AdNetworkStatus status) {
    switch (status) {
        case AdNetworkStatus::Unknown: return "Unknown";
        case AdNetworkStatus::Enabled: return "Enabled";
        case AdNetworkStatus::ConfigNotYetReady: return "ConfigNotYetReady";
        case AdNetworkStatus::ConfigUnavailable: return "ConfigUnavailable";
        case AdNetworkStatus::DisabledByConfig: return "DisabledByConfig";
        case AdNetworkStatus::DisabledBySessionLimit: return "DisabledBySessionLimit";
    }
    // Reached by a value outside the enumeration. With no default case above, compilers can warn
    // when a new status is not handled.
    return "Unknown";
}

}  // namespace Quillfern::VelloranAdNetwork

namespace Quillfern::VelloranAdNetwork::Internal::State {

using AdCommon::LogType;
using engine::InputLimits;

// Writes the members in the order they are added, for instance
// {"Analytics":{"FirstStartUserId":null,"IsFirstStartEventSent":false,"SessionIndex":3}}. The
// names must stay the same as in Parse, or stored values are lost on the next load.
std::string PersistantState::ToJson() const {
    nlohmann::ordered_json analytics;
    analytics["FirstStartUserId"] = Analytics.FirstStartUserId ? nlohmann::ordered_json(*Analytics.FirstStartUserId)
                                                               : nlohmann::ordered_json(nullptr);
    analytics["IsFirstStartEventSent"] = Analytics.IsFirstStartEventSent;
    analytics["SessionIndex"] = Analytics.SessionIndex;
    nlohmann::ordered_json root;
    root["Analytics"] = std::move(analytics);
    return root.dump();
}

// Has three outcomes: a state, an empty optional when "Analytics" is absent or null, and an
// exception for a wrong type or range. Single members that are absent or null keep their defaults.
std::optional<PersistantState> PersistantState::Parse(const std::string& text) {
    if (text.size() > InputLimits::MaxAdNetworkStateBytes)
        throw std::runtime_error("the state is larger than " + std::to_string(InputLimits::MaxAdNetworkStateBytes) +
                                 " bytes");
    std::string error;
    auto json = engine::BoundedJson<nlohmann::json>::TryParse(text, error);
    if (!json) throw std::runtime_error(error);
    if (!json->is_object()) throw std::runtime_error("the state is not an object");
    auto analytics = json->find("Analytics");
    if (analytics == json->end() || analytics->is_null()) return std::nullopt;
    if (!analytics->is_object()) throw std::runtime_error("\"Analytics\" is not an object");
    PersistantState state;
    if (auto id = analytics->find("FirstStartUserId"); id != analytics->end() && !id->is_null()) {
        if (!id->is_string()) throw std::runtime_error("\"FirstStartUserId\" is not a string");
        state.Analytics.FirstStartUserId = id->get<std::string>();
    }
    if (auto sent = analytics->find("IsFirstStartEventSent"); sent != analytics->end() && !sent->is_null()) {
        if (!sent->is_boolean()) throw std::runtime_error("\"IsFirstStartEventSent\" is not a boolean");
        state.Analytics.IsFirstStartEventSent = sent->get<bool>();
    }
    if (auto index = analytics->find("SessionIndex"); index != analytics->end() && !index->is_null()) {
        // A number written as 3.0 is stored as floating point and is refused too.
        if (!index->is_number_integer()) throw std::runtime_error("\"SessionIndex\" is not a whole number");
        // The library keeps non-negative numbers as unsigned, so those are compared as unsigned.
        // Read as signed, 18446744073709551615 would turn into -1 and pass. 2147483648 is refused,
        // 2147483647 accepted.
        const bool inRange = index->is_number_unsigned()
                                 ? index->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                 : index->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                       index->get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!inRange) throw std::runtime_error("\"SessionIndex\" is out of range");
        const int64_t value = index->get<int64_t>();
        state.Analytics.SessionIndex = static_cast<int32_t>(value);
    }
    return state;
}

// An empty source is replaced by one that asks the running engine at each call, so the manager can
// be built before the engine exists.
PersistantStateManager::PersistantStateManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                               PreferencesSource preferences)
    : _commonSettings(std::move(commonSettings)),
      _preferences(preferences ? std::move(preferences) : PreferencesSource([]() -> engine::Preferences* {
          auto* engine = engine::Engine::TryCurrent();
          return engine ? &engine->Prefs() : nullptr;
      })) {}

// Loads once and then returns the same record by reference. Changes made through it stay in memory
// until Save.
PersistantState& PersistantStateManager::CurrentState() {
    if (!_currentState) _currentState = Load();
    return *_currentState;
}

PersistantState PersistantStateManager::Load() {
    const auto& log = *_commonSettings;
    engine::Preferences* preferences = _preferences();
    const std::string text = preferences ? preferences->GetString(PreferenceKey, "") : std::string();
    // Missing preferences and missing content look the same here: both start from a default state
    // without a warning.
    if (text.empty()) {
        log.Log(LogType::Log, "Quillfern.StateManager.Load: no content found");
        return {};
    }
    try {
        auto state = PersistantState::Parse(text);
        if (!state) {
            log.LogFormat(LogType::Warning, "Quillfern.StateManager.Load: invalid RuntimeState from json: '{0}'",
                          {text.substr(0, InputLimits::MaxAdNetworkStateBytes)});
            // The default state takes the place of the unusable text, which the next Save
            // overwrites.
            return {};
        }
        return *state;
    } catch (...) {
        // The text may have been refused for its size, so only its first part is logged.
        log.LogFormat(LogType::Error, "Quillfern.StateManager.Load: failed to parse RuntimeState from json: '{0}'",
                      {text.substr(0, InputLimits::MaxAdNetworkStateBytes)});
        log.LogException(std::current_exception());
        return {};
    }
}

// Returns nothing on failure, so a caller learns of a failed write only from the log.
void PersistantStateManager::Save() {
    const auto& log = *_commonSettings;
    try {
        log.Log(LogType::Log, "Quillfern.StateManager.Save: started");
        // Going through CurrentState loads the stored record first if that has not happened, so an
        // early Save does not replace it with defaults.
        const std::string json = CurrentState().ToJson();
        log.LogFormat(LogType::Log, "Quillfern.StateManager.Save: json to save: '{0}'", {json});
        engine::Preferences* preferences = _preferences();
        if (!preferences) throw std::runtime_error("no device preferences");
        // SetString comes first because the following Save is what writes the preferences out.
        preferences->SetString(PreferenceKey, json);
        if (!preferences->Save()) throw std::runtime_error("the device preferences could not be written");
        log.Log(LogType::Log, "Quillfern.StateManager.Save: finished");
    } catch (...) {
        log.LogException(std::current_exception());
    }
}

// Counts one more session and stores it at once: an index of 3 becomes 4 in memory and in the
// preferences.
void PersistantStateManager::AdvanceSessionIndex() {
    int32_t& index = CurrentState().Analytics.SessionIndex;
    // Stays at 2147483647 once reached, as a further increment would overflow a signed number,
    // which is undefined.
    if (index < std::numeric_limits<int32_t>::max()) ++index;
    _commonSettings->LogFormat(LogType::Log, "Quillfern.AnalyticsHandler: advance session index to {0}", {index});
    Save();
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::State
