/*
 * Takes the active event, starting one if none runs, checks that the common and each stage's art
 * is held, marks the event visibly started and waits on the start window. Missing art ends the
 * flow with the event still unmarked, so a later call resumes at the art checks; a marked event
 * ends it at once.
 */
#include "events/archeology/scene/ArcheologyCommonFlows.h"

#include "core/state/GameState.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Common::Archeology {

engine::Task<> ArcheologyCommonFlows::RunEventStartFlow(engine::CancellationToken cancellation) {
    auto* controller = Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
    if (!controller) co_return;
    auto& active = controller->ArcheologyActiveEventManager();
    if (active.HasActiveEvent()) {
        if (active.IsActiveEventVisiblyStarted()) co_return;
    } else if (!active.TryStartNewEvent()) {
        co_return;
    }
    if (!controller->HasCommonResources()) co_return;
    const auto* info = active.ActiveEventInfo();
    if (!info) co_return;
    for (const auto& stage : info->StageInfos) {
        const std::string id = stage.CommonInfo ? stage.CommonInfo->AssetSetupId : std::string();
        if (!controller->ArcheologyResourcesManager().HasAssetSetupResources(id)) co_return;
    }
    {
        // The inner scope lets go of the save group before the wait below, so it is not held while
        // the window is open.
        auto* state = Core::State::GameState::Instance();
        auto group = state ? state->BeginGroupSave() : Core::State::UnsaveGroup();
        active.SetIsActiveEventVisiblyStarted(true);
    }
    auto window = UI::CommonWindowsHelper::ShowArcheologyEventStartWindow(std::move(cancellation));
    co_await window;
}

}  // namespace Dozered::Common::Archeology
