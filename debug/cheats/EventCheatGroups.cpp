/*
 * Builds the menu groups for the live events: leaderboard bots, prestige, cascade, tournament,
 * cake series, win streak and cross promotion. Texts, visibility tests and actions are lambdas
 * that fetch their controller when they run, so the menu can be built before an event exists and
 * follows it as it starts or ends. Typed numbers go through ParseInt, and input that doesn't parse
 * changes nothing. Actions that alter what the meta screen shows also look for its button in the
 * scene and let it update, while the prestige lap change restarts the game from the entry scene.
 */
#include "debug/cheats/EventCheatGroups.h"

#include "analytics/platform/AppDetect.h"
#include "content/loading/LoadingService.h"
#include "debug/cheats/CheatElements.h"
#include "economy/controller/CurrencyController.h"
#include "engine/core/Engine.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/CrossPromoController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/TournamentController.h"
#include "events/controller/WinStreakEventController.h"
#include "events/staged/CascadeEventActiveEventManager.h"
#include "events/tournament/TournamentSystem.h"
#include "foundation/util/DateTime.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/hud/StagedEventButtons.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Room::Cheats {

using namespace Elements;

namespace {

std::string DateText(std::chrono::system_clock::time_point time) { return QF::Utils::DateTime::FromUtc(time).ToString(); }

// Searches the world at the moment of the call, so the result fits the scene that is loaded now.
// Callers take null to mean that the button isn't there and go on without it.
template <typename T>
T* FindEventInScene() {
    return engine::Engine::Current().GetWorld().FindObjectOfType<T>();
}

// Wraps an action on a number as an action on text. "12" and "+12" both call it with 12, while
// "12a", an empty field or 3000000000, which doesn't fit 32 bits, don't call it at all.
std::shared_ptr<Modules::Cheats::DebugGUI::Elements::DebugTextFieldWithButton> NumberField(
    std::string button, std::function<void(int32_t)> action, VisibilityGetter visible = {}) {
    return Field(
        std::move(button),
        [action = std::move(action)](const std::string& text) {
            if (const auto number = ParseInt(text)) action(*number);
        },
        {}, std::move(visible));
}

}  // namespace

// ---- Bots

namespace {
// The bots group of a leaderboard's owner (the prestige leaderboard or the tournament), looked up by `owner`.
template <typename Owner>
std::shared_ptr<BotsCheatsSubGroup> BotsOf(Owner owner, std::function<bool()> active) {
    // The look-up is copied into each callback, so the group never holds the controller itself. It
    // is a template because the two owners are different types that merely offer the same calls.
    return std::make_shared<BotsCheatsSubGroup>(
        std::move(active), [owner] { return owner() ? owner()->CurrentGroup() : std::nullopt; },
        [owner](const std::string& group) {
            if (auto* o = owner()) o->CheatChangeGroup(group);
        },
        [owner] {
            if (auto* o = owner()) o->CheatRegenerateBots();
        });
}
}  // namespace

// Knows nothing of the leaderboard behind it: reading, changing and regenerating all go through
// the callbacks. The callbacks are copied into each element, so they don't depend on these
// parameters, and isActive decides the visibility of every element.
BotsCheatsSubGroup::BotsCheatsSubGroup(std::function<bool()> isActive,
                                       std::function<std::optional<std::string>()> currentGroup,
                                       std::function<void(const std::string&)> changeGroup,
                                       std::function<void()> regenerate) {
    _childElements.push_back(Line(
        [currentGroup]() -> std::optional<std::string> { return "Current group: " + currentGroup().value_or(""); },
        isActive));
    for (const char* group : QF::Tournament::GroupAssigner::AllGroups) {
        // Each button keeps its own string for its group, used both in the label and in the later
        // call to changeGroup.
        const std::string name = group;
        _childElements.push_back(
            Button("Setup '" + name + "' group", [changeGroup, name] { changeGroup(name); }, isActive));
    }
    _childElements.push_back(Button("Regenerate bots", [regenerate] { regenerate(); }, isActive));
}

// ---- Prestige

PrestigeCheatsSubGroup::PrestigeCheatsSubGroup() {
    using Leaderboard = Core::Controller::Progress::PrestigeLeaderboardController;
    using Currency = Core::Controller::CurrencyController;
    // A look-up to be copied into the lambdas, each of which tests its result. The same one is
    // handed to BotsOf at the end as the owner of the bots.
    auto leaderboard = [] { return Controller<Leaderboard>(); };
    _childElements = {
        Button(TextGetter([leaderboard]() -> std::optional<std::string> {
                   return "Show schedule id (" + BoolText(leaderboard() && leaderboard()->CheatDisplayScheduleId()) + ")";
               }),
               [leaderboard] {
                   if (auto* l = leaderboard()) l->CheatSwitchScheduleIdDisplay();
               }),
        Field("Set Prestige Lap", [](const std::string& text) { TrySetPrestigeLap(text); }),
    };
    for (const int step : Steps)
        _childElements.push_back(Button("+" + std::to_string(step) + " cup(s)", [step] {
            if (auto* c = Controller<Currency>()) c->AddCurrency(Common::Enum::CurrencyType::Prestige, step, "cheats");
        }));
    // Walks the steps backwards, so the list is mirrored around its middle: steps a, b give +a,
    // +b, -b, -a. The step is copied into each action, since the loop variable is gone when a
    // button is pressed.
    for (auto it = std::rbegin(Steps); it != std::rend(Steps); ++it) {
        const int step = *it;
        _childElements.push_back(Button("-" + std::to_string(step) + " cup(s)", [step] {
            if (auto* c = Controller<Currency>()) c->SpendCurrency(Common::Enum::CurrencyType::Prestige, step, "cheats");
        }));
    }
    // Visible only while the leaderboard reports an active event, unlike the lap and cup entries
    // above, which have no such condition.
    _childElements.push_back(BotsOf(leaderboard, [leaderboard] { return leaderboard() && leaderboard()->IsActiveEvent(); }));
}

// Both the number and the controller must be there before anything is changed, so bad input
// doesn't cause a restart either. The round is set before the entry scene is requested, so that
// the restart begins with it.
void PrestigeCheatsSubGroup::TrySetPrestigeLap(const std::string& text) {
    const auto lap = ParseInt(text);
    auto* progress = Controller<Core::Controller::ProgressController>();
    if (!lap || !progress) return;
    progress->Cheat_SetPrestigeRound(*lap);
    // The game restarts from the entry scene, also when the lap did not change.
    if (auto* context = AppContext(); context && context->Get<::Dozered::Manager::LoadingService>()) context->Get<::Dozered::Manager::LoadingService>()->GoEntryPoint(false);
}

// ---- Cascade event

namespace {
// Null at either of two levels: no controller, or a controller without a manager. A manager alone
// doesn't mean that an event is running, which is why HasCascadeEvent asks for that as well.
QF::CascadeEvent::CascadeEventActiveEventManager* CascadeManager() {
    auto* cascade = Controller<Core::Controller::CascadeEventController>();
    return cascade ? cascade->ActiveEventManager() : nullptr;
}
bool HasCascadeEvent() { return CascadeManager() && CascadeManager()->HasActiveEvent(); }
}  // namespace

std::string CascadeEventCheatsSubGroup::ActiveEventReport() {
    auto* m = CascadeManager();
    auto* cascade = Controller<Core::Controller::CascadeEventController>();
    // Leaves before the active event's data is read. The menu line is hidden under the same
    // condition, but the method can also be called directly and then returns an empty string.
    if (!m || !m->HasActiveEvent()) return {};
    const std::string rewardId = m->ActiveEventCurrentStageRewardId().value_or("");
    std::string report = "Active Event Information:\nID: " + m->ActiveEventId().value_or("") +
                         "\nStage Index: " + std::to_string(m->ActiveEventStageIndex()) +
                         "\nEnd Time: " + DateText(m->ActiveEventEndTime()) + "\nFinish Reason: " +
                         std::string(QF::CascadeEvent::FinishReasonName(m->ActiveEventFinishReason())) +
                         "\n\nActive Event Time Left: " + m->ActiveEventTimeLeft().ToString() +
                         "\nCan Complete Stage: " + BoolText(m->CanCompleteStage()) +
                         "\nCurrent Active Event Stage Reward ID: " + rewardId + "\n\nCurrent Active Event Stage Rewards:";
    // A completed event ends the report here, so no reward pack is looked up for it. Otherwise the
    // rewards follow one per line as name and value; a missing pack leaves the heading with
    // nothing under it, and null rewards are skipped.
    if (m->IsActiveEventCompleted()) return report + "\nCurrent Active Event Was Completed";
    if (const auto pack = cascade ? cascade->GetRewardPackForEvent(rewardId) : nullptr)
        for (const auto& reward : pack->Rewards)
            if (reward) report += "\n" + reward->Name + ": " + std::to_string(reward->Value);
    return report;
}

CascadeEventCheatsSubGroup::CascadeEventCheatsSubGroup() {
    using Cascade = Core::Controller::CascadeEventController;
    _childElements = {
        Line([]() -> std::optional<std::string> { return "Has active event: " + BoolText(HasCascadeEvent()); }),
        Line([]() -> std::optional<std::string> {
            // Shown without an active event too, since it lists the reason noted for each event at
            // the last start check. With no manager or no results only the heading remains.
            std::string text = "Last update event start check results:\n";
            if (auto* m = CascadeManager())
                for (const auto& result : m->LastStartCheckResult())
                    text += result.EventId + ": " + std::string(QF::Utils::Enums::MemberName(result.Reason)) + "\n";
            return text;
        }),
        Line([]() -> std::optional<std::string> { return ActiveEventReport(); }, [] { return HasCascadeEvent(); }),
        NumberField("Add Items",
                    [](int32_t items) {
                        // This field has no visibility condition, so it can be used with no event
                        // running; only the manager's presence is tested here.
                        if (auto* m = CascadeManager()) m->AddItemsToProgress(items);
                    }),
        Button("Finish active event",
               [] {
                   // Finishing goes through the controller, with a reason of its own that marks it
                   // as a cheat, whereas the reset and advance buttons below act on the manager
                   // directly.
                   if (auto* c = Controller<Cascade>()) c->FinishActiveEvent(QF::CascadeEvent::CascadeEventFinishReason::Cheat);
               },
               [] { return HasCascadeEvent(); }),
        Button("Reset active event progress",
               [] {
                   if (auto* m = CascadeManager()) m->CheatResetActiveEventProgress();
               },
               [] { return HasCascadeEvent(); }),
        Button("Advance stage",
               [] {
                   if (auto* m = CascadeManager()) m->CheatAdvanceStage();
               },
               [] { return HasCascadeEvent(); }),
    };
}

// ---- Tournament

TournamentCheatsSubGroup::TournamentCheatsSubGroup() {
    using Tournament = Core::Controller::TournamentController;
    auto t = [] { return Controller<Tournament>(); };
    // One condition shared by the info lines, the item field and the bots group, so they appear
    // and vanish together. The schedule switch is left without it and can be used between events.
    auto active = [t] { return t() && t()->IsEventActive(); };
    _childElements = {
        Line([t]() -> std::optional<std::string> {
                 auto* manager = t() ? t()->ActiveEventManager() : nullptr;
                 return "ActiveEventId: " + (manager ? manager->ActiveEventId().value_or("") : std::string());
             },
             active),
        Line([t]() -> std::optional<std::string> {
                 return "PlayerScore: " + std::to_string(t() ? t()->CurrentPlayerScore() : 0);
             },
             active),
        Button(TextGetter([t]() -> std::optional<std::string> {
                   return "Show schedule id (" + BoolText(t() && t()->CheatDisplayScheduleId()) + ")";
               }),
               [t] {
                   if (auto* tournament = t()) tournament->CheatSwitchScheduleIdDisplay();
               }),
        Field("Add Items", [](const std::string& text) { TryAddItems(text); }, {}, active),
        Button("Reset Progress",
               [t] {
                   if (auto* tournament = t()) tournament->CheatResetProgress();
               },
               [t] { return t() && t()->IsEventActive() && !t()->IsEventTimeCompleted(); }),
        BotsOf(t, active),
    };
}

void TournamentCheatsSubGroup::TryAddItems(const std::string& text) {
    const auto items = ParseInt(text);
    auto* tournament = Controller<Core::Controller::TournamentController>();
    if (!items || !tournament) return;
    // The items are first recorded as pending and only then processed, by exactly one of the two
    // paths below. Calling neither would leave them waiting, and calling both would process the
    // pending items twice.
    tournament->AddPendingEventItems(*items);
    // The meta screen's button animates the items into its bar; elsewhere they go in at once.
    if (auto* button = FindEventInScene<Meta::Hud::TournamentButton>()) button->ProcessPendingItems();
    else tournament->ProcessPendingEventItems();
}

// ---- Cake series

CakeSeriesMetaSubGroup::CakeSeriesMetaSubGroup() {
    using Cake = Core::Controller::CakeSeriesController;
    _childElements = {
        Line([]() -> std::optional<std::string> {
            auto* cake = Controller<Cake>();
            return "Current items value: " + std::to_string(cake ? cake->CurrentItemsCount() : 0);
        }),
        Field("Change items value", [](const std::string& text) { TryChangeCakeSeriesItems(text); }),
    };
}

void CakeSeriesMetaSubGroup::TryChangeCakeSeriesItems(const std::string& text) {
    const auto items = ParseInt(text);
    auto* cake = Controller<Core::Controller::CakeSeriesController>();
    if (!items || !cake) return;
    // The counter is set before any view is touched, because the refresh below is meant to show
    // the new value. Off the meta screen this line is the whole effect.
    cake->CheatSetEventItemsCounter(*items);
    // The meta screen's button shows the new count at once.
    if (auto* button = FindEventInScene<Meta::Hud::CakeSeriesButton>()) {
        auto* progress = button->CakeSeriesProgressAnimator.Get();
        // The animator and its current patch may each be missing, so they are tested separately:
        // with no patch the bar and icon are still set up, and with no animator only the button's
        // own view is updated.
        if (auto* patch = progress ? progress->CurrentPatchAnimator() : nullptr) {
            patch->PlayActivationAnimation();
            patch->Setup();
        }
        button->UpdateView();
        if (progress) {
            progress->SetupProgressBar();
            progress->SetupIconView();
        }
    }
}

// ---- Win-streak event

WinStreakEventMetaSubGroup::WinStreakEventMetaSubGroup() {
    using WinStreak = Core::Controller::WinStreakEvent::WinStreakEventController;
    auto w = [] { return Controller<WinStreak>(); };
    // Used both as the text of the first line, which is always listed, and as the visibility of
    // the entries below it. They appear as soon as an event starts, without the menu being
    // rebuilt.
    auto active = [w] { return w() && w()->HasActiveEvent(); };
    _childElements = {
        Line([active]() -> std::optional<std::string> { return "Event Active: " + BoolText(active()); }),
        Line([w]() -> std::optional<std::string> {
                 // The event info is a pointer that may be null even when the controller exists,
                 // so the text has its own fallback besides the line's visibility.
                 const auto* info = w() ? w()->ActiveEventInfo() : nullptr;
                 return "Event ID: " + (info ? info->Id : std::string("No active event"));
             },
             active),
        Line([w]() -> std::optional<std::string> {
                 return "End Time: " + (w() ? DateText(w()->ActiveEventEndTime()) : std::string());
             },
             active),
        NumberField("Set WinStreak",
                    [w](int32_t streak) {
                        // Sets the streak to the typed number in one go; the two buttons below
                        // take no number and leave the new value to the controller.
                        if (auto* c = w()) c->CheatSetWinStreak(streak);
                    },
                    active),
        Button("Advance WinStreak",
               [w] {
                   if (auto* c = w()) c->CheatAdvanceWinStreak();
               },
               active),
        Button("Break WinStreak",
               [w] {
                   if (auto* c = w()) c->CheatBreakWinStreak();
               },
               active),
    };
}

// ---- Cross promotion

CrossPromoCheatsSubGroup::CrossPromoCheatsSubGroup() {
    using CrossPromo = Core::Controller::CrossPromoController;
    auto c = [] { return Controller<CrossPromo>(); };
    _childElements = {
        Line([c]() -> std::optional<std::string> {
            auto* promo = c();
            // HasActivePromo is tested before CurrentPromo is read, here and in the end date line.
            // A promo without an id gives an empty id, which differs from "no promo".
            return "Current promo id: " +
                   (promo && promo->HasActivePromo() ? promo->CurrentPromo().PromoId.value_or("") : std::string("no promo"));
        }),
        Line([c]() -> std::optional<std::string> {
            auto* promo = c();
            return "Current promo End Date: " +
                   (promo && promo->HasActivePromo() ? DateText(promo->CurrentPromo().EndDate) : std::string("no date")) +
                   " UTC";
        }),
    };
    // One button per known app id. The lambdas capture the id by value, so each has its own string
    // after the loop has ended.
    for (const std::string& app : QF::AppDetect::AppDetect::AvailableAppIds()) {
        _childElements.push_back(Button(
            TextGetter([c, app]() -> std::optional<std::string> {
                // Label and action both ask for the current state, so a single button serves both
                // ways: after an install the label turns to "Uninstall" and the next press removes
                // the app. With no controller it reads "Install" and pressing it does nothing.
                return (c() && c()->IsFakeAppInstalled(app) ? "Uninstall Fake App " : "Install Fake App ") + app;
            }),
            [c, app] {
                auto* promo = c();
                if (!promo) return;
                if (promo->IsFakeAppInstalled(app)) promo->FakeAppRemove(app);
                else promo->FakeAppInstall(app);
            }));
    }
}

}  // namespace Dozered::Room::Cheats
