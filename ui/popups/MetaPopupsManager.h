#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "config/codecs/PopupTrigger.h"
#include "config/model/WindowsConfig.h"
#include "core/manager/BaseManager.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "events/archeology/core/ArcheologyTypes.h"
#include "foundation/events/Delegate.h"
#include "foundation/events/EventBus.h"
#include "ui/popups/PopupHandler.h"
#include "ui/windows/IMetaPopupFlow.h"

namespace Dozered::Core {
namespace Archeology = ::QF::Archeology::Core;
}

namespace Dozered::Core::Controller::Progress {
struct CompleteEventInfo;
}

namespace Dozered::Events {
struct WindowHide;
struct SceneBeforeLoading;
}  // namespace Dozered::Events

namespace Dozered::Manager::Common {

// Fired when a run of the popup queue ends normally.
struct MetaPopupQueueEnded {};

// The meta scene's automatic popup queue. Whenever something may call for a
// popup (the scene opened, the main meta screen came into view, one of four
// event windows closed, the application came back, an event's time ran out) it
// asks the configured handlers, by priority and within the configured budget,
// and runs their requests one after another.
class MetaPopupsManager : public Core::Manager::BaseManager<MetaPopupsManager>, public ::Dozered::Common::UI::IMetaPopupFlow {
public:
    using HandlerFactory = std::function<PopupHandlerList()>;
    using ConfigSource = std::function<std::shared_ptr<Core::Config::PopupSchedulingInfo>()>;

    // handlers: the handlers each Init registers (the composition gives the
    // game's fourteen, CreateMetaPopupHandlers); none registers none.
    // config: where the configuration is read; none reads the definitions
    // controller's "popups".
    explicit MetaPopupsManager(HandlerFactory handlers = {}, ConfigSource config = {});
    ~MetaPopupsManager() override;

    void Init();
    void DeInit() override;

    engine::Task<void> TryStartQueue(PopupTrigger trigger);
    bool WillShowAnyWindowOnRequest(PopupTrigger trigger);

    void PausePopupFlow() override { _forcePauseFlow = true; }
    void ResumePopupFlow() override { _forcePauseFlow = false; }
    void BlockPopupTriggers() { _forceBlock = true; }
    void UnblockPopupTriggers() { _forceBlock = false; }
    bool IsBlocked() const { return _forceBlock; }
    bool IsRunning() const { return _running; }
    bool IsFlowPaused() const override { return _forcePauseFlow; }

    const PopupHandlerList& Handlers() const { return _handlers; }
    // Every trigger a queue was asked to start with, in order.
    const std::vector<PopupTrigger>& StartedTriggers() const { return _started; }
    // Fired with MetaPopupQueueEnded, for the scene's starter.
    QF::Events::EventBus<> QueueEnded;

private:
    bool CanStartQueue() const;
    std::shared_ptr<Core::Config::PopupSchedulingInfo> ReadConfig() const;
    std::vector<Core::Config::PopupHandlerInfo> GetOrderedPopupInfos() const;
    int MaxWindowsCount() const;
    bool CanRunPopup(const Core::Config::PopupHandlerInfo& info, PopupTrigger trigger, bool onlyIfNoWindowsScheduled) const;
    std::shared_ptr<PopupHandler> GetHandler(const Core::Config::PopupHandlerInfo& info) const;
    static std::vector<PopupHandler::Request> GetRequests(PopupHandler& handler, const PopupsRequestArgs& args,
                                                          int maxCount);
    bool HasPossibleRequests(const PopupsRequestArgs& args, bool onEmptyQueue) const;
    engine::Task<void> TryRunPopupRequestsInternalAsync(PopupTrigger trigger);
    engine::Task<void> RunMainPass(PopupsRequestArgs args, bool& cancelled);
    engine::Task<void> TryRunEmptyQueueHandler(PopupsRequestArgs args);
    static engine::Task<void> RunAllRequests(std::vector<PopupHandler::Request> requests);
    void RegisterHandlers();
    void Subscribe();
    void Unsubscribe();
    void Trigger(PopupTrigger trigger);

    HandlerFactory _handlerFactory;
    ConfigSource _configSource;
    PopupHandlerList _handlers;
    std::optional<engine::CancellationTokenSource> _source;
    bool _forceBlock = false;
    bool _forcePauseFlow = false;
    bool _running = false;
    bool _subscribed = false;
    std::vector<PopupTrigger> _started;
    // Runs started by triggers, kept until they end so their flows live with the manager.
    std::vector<engine::Task<void>> _runs;

    QF::Events::Action<> _onMainScreenShown;
    QF::Events::Action<Events::WindowHide> _onWindowHide;
    QF::Events::Action<bool> _onPause;
    QF::Events::Action<Events::SceneBeforeLoading> _onSceneBeforeLoading;
    QF::Events::Action<Core::Archeology::ArcheologyEventFinishReason> _onArcheologyConcluded;
    QF::Events::Action<Core::Controller::Progress::CompleteEventInfo> _onLeaderboardTimeCompleted;
    QF::Events::Action<> _onTournamentTimeCompleted;
};

}  // namespace Dozered::Manager::Common
