#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/window/AdCommonSettings.h"
#include "engine/io/Preferences.h"

namespace Quillfern::VelloranAdNetwork {

// Where the network stands: whether shows may go ahead, and if not, why.
enum class AdNetworkStatus : int32_t {
    Unknown = 0,
    Enabled = 1,
    ConfigNotYetReady = 2,
    ConfigUnavailable = 3,
    DisabledByConfig = 4,
    DisabledBySessionLimit = 5,
};

const char* ToString(AdNetworkStatus status);

}  // namespace Quillfern::VelloranAdNetwork

namespace Quillfern::VelloranAdNetwork::Internal::State {

struct AnalyticsState {
    std::optional<std::string> FirstStartUserId;
    bool IsFirstStartEventSent = false;
    int32_t SessionIndex = -1;
};

struct PersistantState {
    AnalyticsState Analytics;

    // {"Analytics":{"FirstStartUserId":null,"IsFirstStartEventSent":false,"SessionIndex":0}}
    std::string ToJson() const;
    // Throws std::runtime_error on text that is no JSON, too large or of the
    // wrong shape; nullopt for a document without "Analytics".
    static std::optional<PersistantState> Parse(const std::string& text);
};

// The state that survives restarts, in the device preferences.
class PersistantStateManager {
public:
    static constexpr const char* PreferenceKey = "VelloranAdNetworkRuntimeState";
    using PreferencesSource = std::function<engine::Preferences*()>;

    // The running engine's preferences unless a source is given.
    explicit PersistantStateManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                    PreferencesSource preferences = {});

    PersistantState& CurrentState();
    PersistantState Load();
    void Save();
    // Counts one more app run with an app configuration and saves at once;
    // the first such run has index 0. The count stops at its largest value.
    void AdvanceSessionIndex();

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    PreferencesSource _preferences;
    std::optional<PersistantState> _currentState;
};

struct RuntimeState {
    AdNetworkStatus Status = AdNetworkStatus::Unknown;
};

// The status of the running network; never stored.
class RuntimeStateManager {
public:
    RuntimeState State;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::State
