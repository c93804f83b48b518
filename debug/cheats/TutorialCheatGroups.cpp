/*
 * Builds the debug menu groups for tutorials and for the win-streak balance, the latter in one
 * form for the meta menu and one for the kitchen. Lines with a getter read the live state, while
 * the kitchen group's modifier lines are fixed when the group is built. The kitchen group reuses
 * the meta group's static methods for the config name and the streak change, so both menus behave
 * alike. SkipActiveTutorial is also what the level cheats call after they have moved the progress.
 */
#include "debug/cheats/TutorialCheatGroups.h"

#include "config/controller/AbTestController.h"
#include "debug/cheats/CheatElements.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/orders/OrderModelCreator.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/WinStreakBalanceController.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/handler/BaseTutorialHandler.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/view/TutorialView.h"

namespace Dozered::Room::Cheats {

using namespace Elements;
using Core::Controller::ProgressController;
using Core::Controller::WinStreakBalanceController;

namespace {
// The returned pointer is not owned, and the local hold on the manager ends with this call. Use it
// at once and do not store it, as the scene can replace its tutorial or go away.
Tutorial::Handler::BaseTutorialHandler* ActiveHandler() {
    auto manager = SceneManager<Manager::TutorialsManager>();
    return manager ? manager->ActiveTutorialHandler() : nullptr;
}

std::string StreakText() {
    auto* streak = Controller<WinStreakBalanceController>();
    return "Current streak value: " + std::to_string(streak ? streak->GetStreakCounter(false) : 0);
}
}  // namespace

// ---- Tutorials

TutorialsSubGroup::TutorialsSubGroup() {
    using Core::Controller::TutorialsController;
    _childElements = {
        Button(TextGetter([]() -> std::optional<std::string> {
                   // Without a controller the label reads as not enabled and the press below
                   // changes nothing.
                   auto* tutorials = Controller<TutorialsController>();
                   return "Is enabled: " + BoolText(tutorials && tutorials->Enabled());
               }),
               [] {
                   if (auto* tutorials = Controller<TutorialsController>()) tutorials->SetEnabled(!tutorials->Enabled());
               }),
        Line([]() -> std::optional<std::string> {
            auto* handler = ActiveHandler();
            return "Active tutorial: " + (handler ? handler->TutorialName() : std::string());
        }),
        Line([]() -> std::optional<std::string> {
            auto manager = SceneManager<Manager::TutorialsManager>();
            // Both the manager and its view may be missing, for example in a scene without
            // tutorials; either case shows as not active.
            auto* view = manager ? manager->TutorialView() : nullptr;
            return "Active tutorial view: " + BoolText(view && view->IsActive());
        }),
    };
}

bool TutorialsSubGroup::HasActiveTutorial() { return ActiveHandler() != nullptr; }

// Does nothing when no tutorial is running, so callers need not ask HasActiveTutorial first.
void TutorialsSubGroup::SkipActiveTutorial() {
    if (auto* handler = ActiveHandler()) handler->SkipTutorial();
}

// ---- Win-streak balance

std::string WinStreakBalanceMetaSubGroup::GetKitchenConfigName() {
    // The name is built in steps: current episode, its config name, the A/B test's variant, then
    // the prefix. If the episode gives "X" and the test answers "X_b", the result is
    // "KitchenLevelsConfig_X_b". It is empty without a progress controller or when the test
    // returns no variant.
    auto* progress = Controller<ProgressController>();
    auto* tests = Controller<Core::Controller::AbTestController>();
    if (!progress) return {};
    const std::string name = Core::Controller::NormalKitchenConfigProvider::GetConfigName(progress->CurrentEpisode());
    // Without an A/B test controller the plain name is used; it is wrapped in an optional so that
    // both branches have the same type.
    const auto variant = tests ? tests->TryReplaceConfigVariant("KitchenLevelsConfig", name) : std::optional(name);
    return variant ? "KitchenLevelsConfig_" + *variant : std::string();
}

void WinStreakBalanceMetaSubGroup::TryChangeStreakCount(const std::string& text) {
    const auto value = ParseInt(text);
    // The controller refuses values outside its limits with its warning.
    if (auto* streak = Controller<WinStreakBalanceController>(); streak && value) streak->SetStreakCounter(*value);
}

WinStreakBalanceMetaSubGroup::WinStreakBalanceMetaSubGroup() {
    _childElements = {
        Line([]() -> std::optional<std::string> { return "Config: " + GetKitchenConfigName(); }),
        Line([]() -> std::optional<std::string> { return StreakText(); }),
        Field("Change streak value", [](const std::string& text) { TryChangeStreakCount(text); }),
    };
}

// Returns 0 when the kitchen controller or the level's info is missing, so a shown 0 does not
// prove that the level has that difficulty. Without a level manager the empty level id is looked
// up.
int32_t WinStreakBalanceKitchenSubGroup::GetLevelDifficulty() {
    auto* kitchen = Controller<Core::Controller::KitchenController>();
    if (!kitchen) return 0;
    auto level = SceneManager<Manager::KitchenLevelManager>();
    const Common::LevelId id = level ? level->CurrentLevelId() : Common::LevelId::Empty;
    // The provider stays in a local variable while info, a plain pointer obtained from it, is
    // being read.
    const auto provider = kitchen->GetBalanceConfigProvider(id);
    const auto* info = provider.TargetLevelInfo();
    return info ? info->LevelDifficulty : 0;
}

std::string WinStreakBalanceKitchenSubGroup::GetOrderChanges() {
    std::string joined;
    for (const std::string& change : Kitchen::Visitor::Order::OrderModelCreator::OrderChanges())
        joined += (joined.empty() ? "" : "\n") + change;
    return joined.empty() ? "No order changes" : joined;
}

WinStreakBalanceKitchenSubGroup::WinStreakBalanceKitchenSubGroup() {
    // The scheme has to be found before the elements are made, because the modifier lines read it
    // at once. It is looked up for the level after the finished ones: with 24 finished, for level
    // 25. The result is copied, so the group keeps no pointer into the controller.
    auto* streak = Controller<WinStreakBalanceController>();
    auto* progress = Controller<ProgressController>();
    if (streak && progress)
        if (const auto* scheme = streak->GetScheme(progress->FinishedCurrentTypeLevelsCount() + 1, GetLevelDifficulty()))
            _scheme = *scheme;
    // Turns one scheme field, named by a member pointer, into a line of fixed text, with 0 when no
    // scheme was found. A streak changed in the field below shows in these lines only after the
    // group is built again.
    auto modifier = [this](const std::string& label, int32_t Core::Config::Scheme::*field) {
        // The optional is dereferenced first because std::optional has no ->* operator.
        const int32_t value = _scheme ? (*_scheme).*field : 0;
        return FixedLine(label + std::to_string(value));
    };
    _childElements = {
        Line([]() -> std::optional<std::string> { return "Config: " + WinStreakBalanceMetaSubGroup::GetKitchenConfigName(); }),
        Line([]() -> std::optional<std::string> { return StreakText(); }),
        Field("Change streak value",
              [](const std::string& text) { WinStreakBalanceMetaSubGroup::TryChangeStreakCount(text); }),
        Line([]() -> std::optional<std::string> {
            return "Current level difficulty: " + std::to_string(GetLevelDifficulty());
        }),
        modifier("Current wait modifier: ", &Core::Config::Scheme::WaitTimeChange),
        modifier("Current spawn modifier: ", &Core::Config::Scheme::SpawnTimeChange),
        modifier("Current combo modifier: ", &Core::Config::Scheme::ComboTimeChange),
        modifier("Order sum modifier: ", &Core::Config::Scheme::OrderSumChange),
        Line([]() -> std::optional<std::string> { return GetOrderChanges(); }),
    };
}

}  // namespace Dozered::Room::Cheats
