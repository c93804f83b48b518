/*
 * Builds the cheat menu for the archeology event and carries out its actions. The constructor
 * lists lines, fields and buttons whose callbacks look up the controller, active event manager and
 * loading service when they run, so they keep no pointer that may have gone stale. Actions that
 * change stage progress alter the manager first and then call TryResetEventScene, which makes the
 * open scene's views set up again from the new state. Three further switches live in device
 * storage and are read through static getters.
 */
#include "debug/cheats/ArcheologyCheatGroups.h"

#include <set>

#include "content/loading/LoadingService.h"
#include "debug/cheats/CheatElements.h"
#include "engine/core/Engine.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/archeology/scene/ArcheologyFieldView.h"
#include "events/archeology/scene/ArcheologyItemsView.h"
#include "events/archeology/scene/ArcheologyRewardsPanel.h"
#include "events/archeology/scene/ArcheologySceneAssembler.h"
#include "events/archeology/scene/ArcheologyViewDirector.h"
#include "foundation/util/DateTime.h"
#include "ui/orderers/GraphicsOrderer.h"

namespace Dozered::Room::Cheats {

using namespace Elements;
using Core::Controller::ArcheologyEventController;

namespace {

ArcheologyEventController* EventController() { return Controller<ArcheologyEventController>(); }

// Null while there is no controller; callers have to test it.
QF::Archeology::Core::ArcheologyActiveEventManager* ActiveManager() {
    auto* controller = EventController();
    return controller ? &controller->ArcheologySystem().ActiveEventManager() : nullptr;
}

bool IsActive() { return ActiveManager() && ActiveManager()->HasActiveEvent(); }
// An event that has concluded can still be the active one, so this is narrower than IsActive.
bool IsRunning() { return IsActive() && !ActiveManager()->IsActiveEventConcluded(); }

bool Switch(std::string_view key) {
    // Missing storage and a key never written both read as off.
    const auto storage = Context::HearthmereContext::DeviceStorage();
    return storage && storage->GetBool(std::string(key), false);
}

std::shared_ptr<Modules::Cheats::DebugGUI::Elements::DebugButton> SwitchButton(std::string_view key, std::string what) {
    // Copied into a string because the callbacks outlive this call, while a string_view does not
    // own its text.
    const std::string name(key);
    return Button(
        TextGetter([name, what]() -> std::optional<std::string> {
            // Names what a press will do: with the switch on, the X-ray button reads Disable X-ray
            // vision.
            return (Switch(name) ? "Disable" : "Enable") + what;
        }),
        [name] {
            // A key never written counts as off, so the first press stores true.
            if (const auto storage = Context::HearthmereContext::DeviceStorage()) storage->SetBool(name, !Switch(name));
        },
        [] { return ArcheologyEventCheatsSubGroup::IsEventScene(); });
}

template <typename T>
T* FindInScene() {
    return engine::Engine::Current().GetWorld().FindObjectOfType<T>();
}

Manager::LoadingService* Loading() {
    auto* context = AppContext();
    // The result is a borrowed pointer, null without an application context.
    return context ? context->Get<::Dozered::Manager::LoadingService>().get() : nullptr;
}

}  // namespace

bool ArcheologyEventCheatsSubGroup::IsXrayVisionEnabled() { return Switch(XrayVisionKey); }
bool ArcheologyEventCheatsSubGroup::IsSpeedModeEnabled() { return Switch(SpeedModeKey); }
bool ArcheologyEventCheatsSubGroup::IsTooltipDebugEnabled() { return Switch(TooltipDebugKey); }

bool ArcheologyEventCheatsSubGroup::IsEventScene() {
    auto* loading = Loading();
    // Goes by the target of the last load, not by what objects the world holds.
    return loading && loading->LastTargetScene().Type == Core::Common::SceneType::ArcheologyEvent;
}

void ArcheologyEventCheatsSubGroup::LoadArcheologyScene() {
    if (auto* loading = Loading()) loading->LoadScene("Event_Archeology", nullptr);
}

ArcheologyEventCheatsSubGroup::ArcheologyEventCheatsSubGroup() {
    auto* manager = ActiveManager();
    // Read once here as the field's starting text, unlike the lines below, whose lambdas compute
    // their text on each call.
    const std::string pickaxes = manager && manager->HasActiveEvent() ? std::to_string(manager->ActiveEventPickaxeCount()) : "";
    _childElements = {
        Line([]() -> std::optional<std::string> {
            std::string text = "Finished event ids:";
            if (auto* controller = EventController())
                for (const auto& finished : controller->ArcheologySystem().FinishedEventsManager().FinishedEventStates())
                    text += "\n(" + finished.Id + "," + QF::Archeology::Core::FinishReasonText(finished.FinishReason) + ")";
            return text;
        }),
        Line([]() -> std::optional<std::string> { return "Has active event: " + BoolText(IsActive()); }),
        Line([]() -> std::optional<std::string> { return ActiveEventInfo(); }, [] { return IsActive(); }),
        Field(
            "set pickaxes",
            [](const std::string& text) {
                const auto amount = ParseInt(text);
                // Text that is no number and negative amounts are ignored; 0 is accepted.
                if (amount && *amount >= 0 && ActiveManager()) ActiveManager()->CheatSetPickaxes(*amount);
            },
            pickaxes, [] { return IsRunning(); }),
        Button("Reset finished events",
               [] {
                   if (auto* controller = EventController())
                       controller->ArcheologySystem().FinishedEventsManager().CheatResetFinishedEvents();
               }),
        Button("Conclude active event by time",
               [] {
                   if (auto* controller = EventController()) controller->CheatFinishEventByTime();
               },
               [] { return IsActive(); }),
        Button("Finish active event",
               [] {
                   auto* controller = EventController();
                   if (!controller) return;
                   controller->ArcheologySystem().FinishActiveEvent(QF::Archeology::Core::ArcheologyEventFinishReason::Cheat);
                   // The event has just been finished, so its scene is left for the start.
                   if (IsEventScene())
                       if (auto* loading = Loading()) loading->GoToStart(false, {}, std::nullopt, false);
               },
               [] { return IsActive(); }),
        Button("Reset active event progress",
               [] {
                   // Tested here as well, as the manager is looked up afresh when the button is
                   // pressed.
                   if (!ActiveManager()) return;
                   ActiveManager()->CheatResetActiveEventProgress();
                   // Comes after the reset, so the views set up from the cleared progress.
                   TryResetEventScene();
               },
               [] { return IsActive(); }),
        Button("Previous stage", [] { PreviousStage(); }, [] { return IsRunning(); }),
        Button("Next stage", [] { NextStage(); }, [] { return IsRunning(); }),
        Button("Reset opened positions",
               [] {
                   if (!ActiveManager()) return;
                   ActiveManager()->CheatResetCurrentStageOpenedPositions();
                   TryResetEventScene();
               },
               [] { return IsRunning(); }),
        SwitchButton(XrayVisionKey, " X-ray vision"),
        SwitchButton(SpeedModeKey, " fast animations"),
        SwitchButton(TooltipDebugKey, " tooltip debug"),
        Button("Load scene", [] { LoadArcheologyScene(); }, [] { return IsRunning() && !IsEventScene(); }),
        std::make_shared<Modules::Cheats::DebugGUI::FoldableGroupHolder>(
            "Resources", Line([]() -> std::optional<std::string> { return ResourcesText(); }),
            [] { return !IsEventScene(); }),
    };
}

std::string ArcheologyEventCheatsSubGroup::ActiveEventInfo() {
    auto* m = ActiveManager();
    if (!m || !m->HasActiveEvent()) return {};
    // The stage index counts from zero: index 0 of 5 stages shows as 1 / 5.
    return "Active event info:\nID: " + m->ActiveEventId().value_or("") + "\nStage number: " +
           std::to_string(m->ActiveEventStageIndex() + 1) + " / " + std::to_string(m->ActiveEventTotalStageCount()) +
           "\nVisibly started: " + BoolText(m->IsActiveEventVisiblyStarted()) +
           "\nPickaxe count: " + std::to_string(m->ActiveEventPickaxeCount()) +
           "\nSpent pickaxe count: " + std::to_string(m->ActiveEventSpentPickaxeCount()) +
           "\nEnd time: " + QF::Utils::DateTime::FromUtc(m->ActiveEventEndTime()).ToString() +
           "\nFinish reason: " + QF::Archeology::Core::FinishReasonText(m->ActiveEventFinishReason()) + "\n" +
           "\nActiveEventTimeLeft: " + m->ActiveEventTimeLeft().ToString() +
           "\nCanCompleteStage: " + BoolText(m->CanCompleteStage()) +
           "\nActiveEventCurrentStageRewardId: " + m->ActiveEventCurrentStageRewardId().value_or("");
}

std::string ArcheologyEventCheatsSubGroup::ResourcesText() {
    auto* controller = EventController();
    if (!controller) return "Common: Not loaded";
    // Loaded wins over loading when both are set.
    auto state = [](bool loaded, bool loading) { return loaded ? "Loaded" : loading ? "Loading" : "Not loaded"; };
    std::string text = std::string("Common: ") + state(controller->HasCommonResources(), controller->IsLoadingCommonResources());
    std::set<std::string> seen;
    auto& resources = controller->ArcheologyResourcesManager();
    // Without event infos only the common line is returned.
    if (const auto* infos = controller->EventInfos())
        for (const auto& info : *infos)
            for (const auto& stage : info.StageInfos) {
                // Each asset setup gets one line however many stages share it: ids A, A, B give
                // two lines. The null test has to come before the insert, which reads CommonInfo.
                if (!stage.CommonInfo || !seen.insert(stage.CommonInfo->AssetSetupId).second) continue;
                const std::string& id = stage.CommonInfo->AssetSetupId;
                text += "\n" + id + ": " +
                        state(resources.HasAssetSetupResources(id), resources.IsLoadingAssetSetupResources(id));
            }
    return text;
}

void ArcheologyEventCheatsSubGroup::PreviousStage() {
    auto* m = ActiveManager();
    if (!m) return;
    // Taken before the reset, which would change the index.
    const int32_t stage = m->ActiveEventStageIndex();
    // The first stage has none before it.
    if (stage <= 0) return;
    m->CheatResetActiveEventProgress();
    // The manager is only moved forward here, so going back means a reset and stage - 1 advances:
    // from index 3, the reset leads to index 0 and two advances to index 2.
    for (int32_t i = 0; i < stage - 1; ++i) m->CheatAdvanceStage();
    TryResetEventScene();
}

void ArcheologyEventCheatsSubGroup::NextStage() {
    auto* m = ActiveManager();
    // Stops at the last stage: with 5 stages, index 4 is not below 5 - 1. An event without stages
    // also returns here.
    if (!m || m->ActiveEventStageIndex() >= m->ActiveEventTotalStageCount() - 1) return;
    m->CheatAdvanceStage();
    TryResetEventScene();
}

// Views are found by type and skipped when absent, so with none of them in the world this does
// nothing. The sprite reorder comes last, to take in what the views have just set up.
void ArcheologyEventCheatsSubGroup::TryResetEventScene() {
    using namespace Behaviour::Archeology;
    if (auto* director = FindInScene<ArcheologyViewDirector>()) director->Cheat_ReSetup();
    if (auto* field = FindInScene<ArcheologyFieldView>()) field->ReSetup();
    if (auto* items = FindInScene<ArcheologyItemsView>()) items->ReSetup();
    if (auto* rewards = FindInScene<ArcheologyRewardsPanel>()) rewards->CheatReset();
    // The scene's own orderer, the one its starter runs: each ice cell has an orderer of its own.
    if (auto* scene = FindInScene<ArcheologySceneView>())
        if (auto* orderer = scene->GraphicsOrderer.Get()) orderer->ReorderSprites();
}

}  // namespace Dozered::Room::Cheats
