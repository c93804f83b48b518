/*
 * Decides which live-event popups are due and builds the requests that open them. Each GetRequests
 * looks at the state of its event and returns either nothing or one request, without marking
 * anything as shown. The request may run later, after other popups, so it carries copies of the
 * token and event data, and the archeology end and warning requests look up their controllers once
 * more. The tournament and leaderboard end popups share ShowEventResultWindow, which can chain a
 * reward window behind the event window.
 */
#include <memory>

#include "content/loading/LoadingService.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/scene/ArcheologyCommonFlows.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/TournamentController.h"
#include "events/ui/PrestigeLeaderboardViews.h"
#include "events/ui/TournamentViews.h"
#include "ui/popups/handlers/MetaPopupHandlers.h"
#include "ui/popups/handlers/PopupHandlerSupport.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowSetUps.h"

// The automatic popups of the live events.
namespace Dozered::Manager::Common {

using Core::Archeology::ArcheologyActiveEventManager;
using Core::Archeology::ArcheologyEventFinishReason;
using Core::Archeology::ArcheologyFinishedEventState;
using Core::State::GameState;
using ::Dozered::Common::InternetWatcher;

namespace {

Core::Controller::ArcheologyEventController* Archeology() {
    return GameState::TryGet<Core::Controller::ArcheologyEventController>();
}

ArcheologyActiveEventManager* ActiveArcheologyEvent() {
    auto* archeology = Archeology();
    return archeology ? &archeology->ArcheologySystem().ActiveEventManager() : nullptr;
}

Core::Controller::Progress::PrestigeLeaderboardController* PrestigeBoard() {
    return GameState::TryGet<Core::Controller::Progress::PrestigeLeaderboardController>();
}

// Opens an event's window that reports how it ended; when it ended with rewards, the
// General track's reward window follows (with the title the window gave), and the
// request completes once that one has hidden too.
template <class Window>
engine::Task<void> ShowEventResultWindow(std::string type, engine::CancellationToken token,
                                         std::function<std::optional<Core::Rewards::RewardTitleInfo>(Window&)> titleOf) {
    using Result = ::Dozered::Events::UI::EventWindowResult;
    // Shared ownership lets the window's callback write after the setup lambda has returned, and
    // keeps the target valid for as long as either side holds it. The start value None means that
    // a window which never reports leads to no rewards.
    auto result = std::make_shared<Result>(Result::None);
    auto title = std::make_shared<std::optional<Core::Rewards::RewardTitleInfo>>();
    auto shown = ShowPopupWindow(std::move(type), token, [result, title, titleOf](::Dozered::Common::UI::BaseWindow& window) {
        auto* own = dynamic_cast<Window*>(&window);
        // A window of another type gets no Init, so the result stays None and no reward window
        // follows.
        if (!own) return;
        own->Init([result](Result ended) { *result = ended; });
        // The title is read at setup, right after Init, and not again when the window closes.
        if (titleOf) *title = titleOf(*own);
    });
    co_await shown;
    if (*result != Result::CompletedWithRewards) co_return;
    auto rewards = ::Dozered::Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(
        token, {}, Core::Rewards::RewardsTrack::General, *title);
    co_await rewards;
}

// One request that opens the window of that type with the run's token.
std::vector<PopupHandler::Request> ShowWindowRequest(const char* type, const PopupsRequestArgs& args) {
    // The token is copied because args is only borrowed for the call. The type is kept as a bare
    // pointer, so pass only strings that outlive the request, such as constants.
    return {[type, token = args.Token]() { return ShowPopupWindow(type, token); }};
}

}  // namespace

// ---- tournament -----------------------------------------------------------------

bool TournamentPopupHandler::ShouldShow() const {
    auto* tournament = GameState::TryGet<Core::Controller::TournamentController>();
    // Needs an event that is still active although its time has run out; either flag alone shows
    // nothing.
    return InternetWatcher::IsInternetAvailable() && tournament && tournament->IsEventActive() &&
           tournament->IsEventTimeCompleted();
}

std::vector<PopupHandler::Request> TournamentPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    if (!ShouldShow()) return {};
    return {[token = args.Token]() {
        return ShowEventResultWindow<::Dozered::Events::UI::TournamentWindow>(
            MetaPopupWindows::TournamentWindow, token,
            [](::Dozered::Events::UI::TournamentWindow& window) { return std::optional(window.RewardTitleInfo); });
    }};
}

// ---- archeology end windows -----------------------------------------------------

std::optional<ArcheologyEventToShow> ArcheologyEventEndPopupHandler::FindEventToShow(
    const std::vector<ArcheologyFinishedEventState>& finished, ArcheologyEventFinishReason reason,
    bool needsSpentPickaxe, const std::function<bool(const std::string&)>& isShown) {
    // Of several matches the last in the list is taken: with A and B both unshown and fitting, B
    // comes first, and A follows once B has been marked. Where a spent pickaxe is needed, a count
    // of 0 rules the event out and 1 is enough.
    std::optional<ArcheologyEventToShow> found;
    for (const auto& event : finished) {
        if (isShown(event.Id)) continue;
        if (event.FinishReason != reason || (needsSpentPickaxe && event.SpentPickaxeCount < 1)) continue;
        found = ArcheologyEventToShow{event.Id, event.ViewId};  // a later one wins
    }
    return found;
}

std::vector<PopupHandler::Request> ArcheologyEventEndPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    auto* archeology = Archeology();
    if (!archeology) return {};
    const auto event = FindEventToShow(
        archeology->ArcheologySystem().FinishedEventsManager().FinishedEventStates(), _reason, _needsSpentPickaxe,
        [archeology](const std::string& id) { return archeology->IsEventEndWindowShown(id); });
    if (!event) return {};
    // Only running the request marks the event as shown, so a mere query, as
    // WillShowAnyWindowOnRequest makes, leaves the event available.
    return {[event = *event, reason = _reason, args]() { return TryShow(event, reason, args); }};
}

engine::Task<void> ArcheologyEventEndPopupHandler::TryShow(ArcheologyEventToShow event,
                                                           ArcheologyEventFinishReason reason, PopupsRequestArgs args) {
    // Time may have passed since the request was made, so state and controller are looked up
    // again; if either is gone, the event stays unmarked.
    auto* state = GameState::Instance();
    auto* archeology = Archeology();
    if (!state || !archeology) co_return;
    // The mark and whatever the window changes are saved together once it closed.
    auto group = state->BeginGroupSave();
    // Marked before the window opens, so GetRequests passes over this event from here on, even
    // while its window is still up.
    archeology->AddEventEndWindowShownEventState(event.Id);
    auto shown = ShowPopupWindow(MetaPopupWindows::ArcheologyEventEndWindow, args.Token,
                                 [viewId = event.ViewId, reason](Dozered::Common::UI::BaseWindow& window) {
                                     if (auto* end = dynamic_cast<::Dozered::Common::UI::IArcheologyEventEndWindow*>(&window))
                                         end->Setup(viewId, static_cast<int32_t>(reason));
                                 });
    co_await shown;
}

// ---- archeology end warning -------------------------------------------------------

bool ArcheologyEventEndWarningPopupHandler::IsInternetAvailable() {
    // The grace period counts as being online for this warning, whereas the tournament and
    // leaderboard end popups ask for a connection outright.
    return InternetWatcher::IsInternetAvailable() || InternetWatcher::InNoInternetGracePeriod();
}

bool ArcheologyEventEndWarningPopupHandler::IsWarningDue(PopupClock::duration timeLeft,
                                                         PopupClock::duration showStartTime,
                                                         PopupClock::time_point previousShow,
                                                         PopupClock::duration cooldown, PopupClock::time_point now) {
    // Both bounds are inclusive. With 2 hours left, a show start of 3 hours, a last show at 10:00
    // and a cooldown of 1 hour, the warning is due at 11:00 but not at 10:59.
    return timeLeft <= showStartTime && previousShow + cooldown <= now;
}

std::vector<PopupHandler::Request> ArcheologyEventEndWarningPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    if (!IsInternetAvailable()) return {};
    auto* active = ActiveArcheologyEvent();
    if (!active || !active->HasActiveEvent() || active->IsActiveEventConcluded()) return {};
    const auto now = popups::Now();
    // Brings the event's time spans to the clock's duration type, so that IsWarningDue can compare
    // them and add them to time points.
    const auto span = [](QF::Utils::TimeDelta delta) { return std::chrono::duration_cast<PopupClock::duration>(delta.Span()); };
    if (!IsWarningDue(span(active->ActiveEventTimeLeft()), span(active->ActiveEventEndWarningWindowShowStartTime()),
                      active->ActiveEventPreviousEndWarningWindowShowTime(),
                      span(active->ActiveEventEndWarningWindowShowCooldown()), now))
        return {};
    return {[args]() { return TryShow(args); }};
}

engine::Task<void> ArcheologyEventEndWarningPopupHandler::TryShow(PopupsRequestArgs args) {
    const auto& loading = Context::HearthmereContext::Instance().Get<::Dozered::Manager::LoadingService>();
    // Conditions may have changed while earlier popups ran, so they are checked again. Leaving
    // here does not touch the last show time, so the cooldown does not start for a warning nobody
    // saw.
    if ((loading && loading->LoadingInProcess()) || !IsInternetAvailable()) co_return;
    auto* active = ActiveArcheologyEvent();
    if (!active || !active->HasActiveEvent()) co_return;
    // Stamped before the window opens, so the cooldown runs from the opening and not from the
    // closing.
    active->SetActiveEventPreviousEndWarningWindowShowTime(popups::Now());
    auto shown = ShowPopupWindow(MetaPopupWindows::ArcheologyEventEndWarningWindow, args.Token);
    co_await shown;
}

// ---- archeology start -------------------------------------------------------------

std::vector<PopupHandler::Request> ArcheologyEventStartPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    auto* active = ActiveArcheologyEvent();
    // Only an active event that has visibly started or concluded holds the popup back. With no
    // active event, or no controller at all, the request is still made and RunEventStartFlow takes
    // it from there.
    if (active && active->HasActiveEvent() && (active->IsActiveEventVisiblyStarted() || active->IsActiveEventConcluded()))
        return {};
    return {[token = args.Token]() -> engine::Task<void> {
        return ::Dozered::Common::Archeology::ArcheologyCommonFlows::RunEventStartFlow(token);
    }};
}

// ---- prestige leaderboard -----------------------------------------------------------

bool PrestigeLeaderboardStartPopupHandler::ShouldShow() const {
    auto* leaderboard = PrestigeBoard();
    // The controller alone decides; unlike for the end window, this handler asks for no connection
    // itself.
    return leaderboard && leaderboard->ShouldShowStartWindow();
}

std::vector<PopupHandler::Request> PrestigeLeaderboardStartPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    if (!ShouldShow()) return {};
    return ShowWindowRequest(MetaPopupWindows::PrestigeLeaderboardStartWindow, args);
}

bool PrestigeLeaderboardEndPopupHandler::ShouldShow() const {
    auto* leaderboard = PrestigeBoard();
    return InternetWatcher::IsInternetAvailable() && leaderboard && leaderboard->IsActiveEvent() &&
           leaderboard->IsEventTimeCompleted();
}

std::vector<PopupHandler::Request> PrestigeLeaderboardEndPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    if (!ShouldShow()) return {};
    return {[token = args.Token]() {
        // The empty last argument means no title is taken from this window, so the reward window
        // is given an empty optional.
        return ShowEventResultWindow<::Dozered::Events::UI::PrestigeLeaderboardWindow>(MetaPopupWindows::PrestigeLeaderboardWindow, token, {});
    }};
}

// ---- cake series ------------------------------------------------------------------

bool CakeSeriesPopupHandler::ShouldShow() const {
    auto* cakes = GameState::TryGet<Core::Controller::CakeSeriesController>();
    // Being allowed to show the start window is not enough; the event must be active as well.
    return cakes && cakes->CanShowEventStartWindow() && cakes->IsEventActive();
}

std::vector<PopupHandler::Request> CakeSeriesPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    if (!ShouldShow()) return {};
    return ShowWindowRequest(MetaPopupWindows::CakeSeriesWindow, args);
}

}  // namespace Dozered::Manager::Common
