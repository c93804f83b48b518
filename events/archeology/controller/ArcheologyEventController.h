#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "config/mapper/BundleTag.h"
#include "core/common/SceneName.h"
#include "core/state/BaseStateController.h"
#include "engine/async/Task.h"
#include "events/archeology/core/ArcheologyTypes.h"
#include "foundation/events/Delegate.h"

namespace QF::Bundles {
template <typename TTag>
class IBundlesLoaderT;
}
namespace QF::Archeology::Core {
class ArcheologySystem;
class ArcheologyActiveEventManager;
class ArcheologyResourcesManager;
namespace Configs {
class ArcheologyEventInfo;
}
}  // namespace QF::Archeology::Core
namespace Dozered::Core {
namespace Archeology = ::QF::Archeology::Core;
}
namespace Dozered::Core::Config {
class RewardItemInfo;
using RewardItemInfoList = std::vector<std::shared_ptr<RewardItemInfo>>;
namespace Archeology {
class ArcheologyEventConfig;
}
}  // namespace Dozered::Core::Config
namespace Dozered::Core::Controller {
class DefsController;
class TimeController;
class ProgressController;
}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller::State {

class ArcheologyEventControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.ArcheologyEventControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // The archeology core's own saved text; none before its first change.
    std::optional<std::string> ArcheologySystemStateRaw;
    // The events whose end window was shown, in the order shown.
    std::vector<std::string> EventEndWindowShownEventIds;
};

void to_json(nlohmann::ordered_json& json, const ArcheologyEventControllerState& state);
// The core's text is read with the save bounds: a text that is too large or no
// readable state fails the record, so the save loader keeps its last good copy.
void from_json(const nlohmann::ordered_json& json, ArcheologyEventControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// The event's art could not be made ready for a scene; the scene load fails with it.
class ArcheologyLoadingException : public std::runtime_error {
public:
    explicit ArcheologyLoadingException(const std::string& message) : std::runtime_error(message) {}
    ArcheologyLoadingException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), Inner(std::move(inner)) {}
    std::exception_ptr Inner;
};

// Key "archeology". The game's host of the archeology core: it builds the core
// over the game's clock, progress, saving, logging and bundles, keeps the core's
// text in its saved state, feeds it the newest configuration, files concluded
// events (at once, or once the player leaves the event scene), readies the
// event's bundles when the start or the event scene loads, and answers reward
// ids from the configuration's reward table.
class ArcheologyEventController
    : public Core::State::BaseStateController<Core::Controller::State::ArcheologyEventControllerState,
                                              Core::Controller::State::BaseState> {
public:
    static constexpr const char* CommonResourcesBundleTagName = "archeology";
    static inline const ::Dozered::Bundles::BundleTag CommonResourcesBundleTag{CommonResourcesBundleTagName};

    ArcheologyEventController(Core::State::GameState& owner, DefsController& defs, TimeController& time,
                              ProgressController& progress);
    ~ArcheologyEventController() override;

    void PostLoad() override;
    void TryRefreshConfig() override;
    void Reset() override;

    Archeology::ArcheologySystem& ArcheologySystem() { return *_system; }
    Archeology::ArcheologyActiveEventManager& ArcheologyActiveEventManager();
    Archeology::ArcheologyResourcesManager& ArcheologyResourcesManager();
    // The configured events of the last configuration (none before one).
    const std::vector<QF::Archeology::Core::Configs::ArcheologyEventInfo>* EventInfos() const;
    const State::ArcheologyEventControllerState& StateRecord() const { return *_state; }

    // Online, or still inside the grace period after the connection was lost.
    static bool IsInternetAvailable();

    // The core's save callback: its text into the saved state, and an unforced save.
    void UpdateStateAndSave();
    // The scene loading's step "archeology event preparation"; fails the load when the event scene can't be readied.
    engine::Task<> OnSceneLoad(Core::Common::SceneName scene);
    engine::Task<> DownloadNecessaryResourcesForGameplay();
    // Whether every stage's art lists every item of the stage; the setups that don't go to the list
    // (none when there is no active event or configuration).
    bool ValidateActiveEventResources(std::optional<std::vector<std::string>>& invalidAssetSetupIds);
    bool HasCommonResources() const;
    bool IsLoadingCommonResources() const;
    // The configuration's own list of that reward id (callers must not change it), or null.
    const Config::RewardItemInfoList* GetReward(const std::string& rewardId) const;
    // The stage and cell reward ids of the configured events that the reward table lacks
    // (an empty id counts as missing), each once, in configuration order.
    static std::vector<std::string> MissingRewardIds(const Config::Archeology::ArcheologyEventConfig& config);
    bool IsEventEndWindowShown(const std::string& eventId) const;
    void AddEventEndWindowShownEventState(const std::string& eventId);
    void CheatFinishEventByTime();

    // Where the scene loading is heading; by default the application's loading
    // service. Tests put their own.
    using TargetSceneTypeGetter = std::function<Core::Common::SceneType()>;
    static void SetLastTargetSceneTypeGetterForTests(TargetSceneTypeGetter getter);
    static Core::Common::SceneType LastTargetSceneType();

private:
    void OnActiveEventConcluded(const Archeology::ArcheologyEventFinishReason& reason);
    engine::Task<> FileWhenTheEventSceneIsLeft();
    std::vector<std::string> ActiveEventSetupIds() const;
    engine::Task<> DownloadCommonResources();

    DefsController* _defs;
    TimeController* _time;
    ProgressController* _progress;
    std::shared_ptr<QF::Bundles::IBundlesLoaderT<::Dozered::Bundles::BundleTag>> _commonBundlesLoader;
    std::shared_ptr<QF::Bundles::IBundlesLoaderT<::Dozered::Bundles::BundleTag>> _setupsBundlesLoader;
    std::shared_ptr<const Config::Archeology::ArcheologyEventConfig> _config;
    std::unique_ptr<Archeology::ArcheologySystem> _system;
    QF::Events::Action<Archeology::ArcheologyEventFinishReason> _onConcluded;
    bool _isDownloading = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller
