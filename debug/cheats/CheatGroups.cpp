/*
 * Builds the menu groups that shift the clock, wipe the game, reload configuration and set the
 * player's test groups, language and country. The constructors put elements into _childElements,
 * and the lambdas inside them run later, so they look their controller up again through
 * Controller<T>() and handle a null result. Wiping the profile and reloading configuration are
 * coroutines started with Forget, and both finish in LoadEntryPoint, which restarts the game on
 * the new state. The A/B test group also listens for an event and rebuilds its list on it, so it
 * has to be unsubscribed in Deinit.
 */
#include "debug/cheats/CheatGroups.h"

#include <algorithm>
#include <chrono>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/AbTestConfigSelectionController.h"
#include "config/controller/AbTestController.h"
#include "config/controller/DefsController.h"
#include "config/controller/GeoInformationController.h"
#include "config/controller/PartialConfigRolloutController.h"
#include "config/model/DefsConfig.h"
#include "content/loading/LoadingService.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "debug/cheats/CheatElements.h"
#include "engine/async/Task.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/DateTime.h"
#include "foundation/util/TimeDelta.h"
#include "foundation/util/TimeSpan.h"
#include "progress/controller/ProgressController.h"
#include "upgrades/manager/UpgradeManager.h"
#include "util/controller/LocaleController.h"
#include "util/localization/LocaleUtils.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Room::Cheats {

namespace {

using namespace Modules::Cheats::DebugGUI;
using namespace Modules::Cheats::DebugGUI::Elements;
using Core::State::GameState;
using Core::Controller::TimeController;

using Elements::Button;
using Elements::Controller;
using Elements::Line;

// Hands out a borrowed pointer, null when the application context or the service is absent.
// Callers test it and use it at once instead of storing it.
Manager::LoadingService* CheatLoading() {
    auto* context = Context::HearthmereContext::TryInstance();
    return context ? context->Get<::Dozered::Manager::LoadingService>().get() : nullptr;
}

// The common last step of a restart, a wipe and a configuration reload. State has to be changed
// before this call, since it starts the load; without a loading service it does nothing.
void LoadEntryPoint() {
    if (auto* loading = CheatLoading()) loading->GoEntryPoint(false);
}

QF::Utils::DateTime Face(TimeController::DateTime time) { return QF::Utils::DateTime::FromUtc(time); }

// Takes signed seconds, so one helper serves the buttons in both directions: a day is 24 * 3600 =
// 86400, and -600 goes back ten minutes.
void AddToOffset(int32_t seconds) {
    if (auto* time = Controller<TimeController>()) time->AddSeconds(seconds);
}

}  // namespace

// ---- Time

TimeCheatsSubGroup::TimeCheatsSubGroup() {
    // Holds the look-up, not its result. A pointer taken here would be fixed at the moment the
    // menu is built, while the lambdas below may run much later.
    auto time = [] { return Controller<TimeController>(); };
    _childElements = {
        Line([time]() -> std::optional<std::string> {
            // A missing controller reads as offset 0 here, while the date and time lines below
            // return no text in that case.
            return "Offset: " + std::to_string(time() ? time()->TimeCheatOffsetInSeconds() : 0);
        }),
        Line([time]() -> std::optional<std::string> {
            if (!time()) return std::nullopt;
            return "Date " + Face(time()->InterpolatedTime()).ToString("D");
        }),
        Line([time]() -> std::optional<std::string> {
            if (!time()) return std::nullopt;
            return "Current time " + Face(time()->InterpolatedTime()).ToString("T");
        }),
        Line([time]() -> std::optional<std::string> {
            // The saved time is read only after HasValidState, so no date is given for a state
            // that isn't valid. The next line applies the same test to the time of day.
            if (!time() || !time()->HasValidState()) return std::nullopt;
            return "Last Saved Date " + Face(time()->LastSavedTime()).ToString("D");
        }),
        Line([time]() -> std::optional<std::string> {
            if (!time() || !time()->HasValidState()) return std::nullopt;
            return "Last Saved Time " + Face(time()->LastSavedTime()).ToString("T");
        }),
        Button("Reset Cheat Offset",
               [time] {
                   // Sets the offset itself to zero, whatever sum of the buttons below led to it.
                   if (time()) time()->SetTimeCheatOffsetInSeconds(0);
               }),
        Button("+1 minute", [] { AddToOffset(60); }),
        Button("+10 minutes", [] { AddToOffset(600); }),
        Button("+1 hour", [] { AddToOffset(3600); }),
        Button("+1 day", [] { AddToOffset(86400); }),
        Button("-1 day", [] { AddToOffset(-86400); }),
        Button("-1 hour", [] { AddToOffset(-3600); }),
        Button("-10 minutes", [] { AddToOffset(-600); }),
    };
}

// ---- State

StateCheatsSubMenu::StateCheatsSubMenu() {
    _childElements = {
        Button("Restart Game", [] { LoadEntryPoint(); }),
        Button("Reset All Progress Game",
               [] {
                   // A button action can't await, so the coroutine is started and then detached
                   // with Forget. Nothing here learns when the wipe has finished.
                   auto reset = ResetProfile(true);
                   std::move(reset).Forget();
               }),
    };
}

engine::Task<void> StateCheatsSubMenu::ResetProfile(bool complete) {
    using QF::Auth::BrainCloud::BrainCloudAuthService;
    // Logout is awaited before the wipe, so ResetGame doesn't run while the log-out is still
    // pending. When the client was never initialized, this step is skipped and the local wipe
    // still takes place.
    if (BrainCloudAuthService::IsInitialized()) {
        auto logout = BrainCloudAuthService::Logout(engine::CancellationToken());
        co_await logout;  // whatever its result
    }
    // The state is looked up after the wait rather than before it, as the game may have moved on
    // in the meantime. The entry point is loaded last, and also when there is no state to reset.
    if (auto* state = GameState::Instance()) state->ResetGame(complete);
    LoadEntryPoint();
}

// ---- Configs

ConfigsCheatsSubGroup::ConfigsCheatsSubGroup() {
    // The reload button needs the group itself, because ReloadGameConfigs passes on the group's
    // running flag. The other two entries call static methods and capture nothing.
    _childElements = {
        Line([]() -> std::optional<std::string> { return GetCurrentTimerInfo(); }),
        Button("Reload Config", [this] { ReloadGameConfigs(); }),
        Button("Request blocking configs loading", [] { RequestBlockingConfigsLoadOnNextSceneLoad(); }),
    };
}

// Gathers its values afresh on each call and copes with each source being absent: without timeout
// info both periods show as zero, and without a loading service the blocked answer is "False".
std::string ConfigsCheatsSubGroup::GetCurrentTimerInfo() {
    auto* context = Context::HearthmereContext::TryInstance();
    auto* configs = context ? context->ConfigsLoader().get() : nullptr;
    auto* defs = Controller<Core::Controller::DefsController>();
    auto* time = Controller<TimeController>();
    const auto last = configs ? configs->LastDownloadTimeStamp() : Core::Configs::VevovivOrididOdariv::TimePoint{};
    // The timeout block is chosen from the last download stamp, so the periods printed below can
    // change after a new download.
    const auto* info = defs ? defs->GetConfigLoadingWaitTimeoutInfo(last) : nullptr;
    // Uses the game clock when there is one, so the elapsed time is measured against the same
    // clock the time menu shows. A stamp later than this moment gives zero below instead of a
    // negative span.
    const auto now = time ? time->InterpolatedTime() : std::chrono::system_clock::now();
    // Before the first download the stamp is the clock's earliest point, whose
    // distance from now does not fit the clock's count.
    const std::string since =
        last == decltype(last)::min()
            ? std::string("never")
            : QF::Utils::TimeSpanToString(last > now ? QF::Utils::TimeSpan::zero()
                                                     : std::chrono::duration_cast<QF::Utils::TimeSpan>(now - last));
    auto* loading = CheatLoading();
    const QF::Utils::TimeDelta expiry = info ? info->ExpiryPeriod : QF::Utils::TimeDelta::Zero;
    const QF::Utils::TimeDelta timeout = info ? info->Timeout : QF::Utils::TimeDelta::Zero;
    return "Current timer info:\n" + std::string("Time since last download: ") + since +
           "\n" + "Will the next load be blocked? " + (loading && loading->IsFirstLoad ? "True" : "False") + "\n" +
           "Current selected timeout block:\nExpiry period: " + expiry.PrettyWithDays() +
           ",\nWait timeout: " + timeout.PrettyWithDays();
}

void ConfigsCheatsSubGroup::RequestBlockingConfigsLoadOnNextSceneLoad() {
    // Sets the same flag that GetCurrentTimerInfo reports as "Will the next load be blocked?". The
    // loader's prohibition timer is ended as well, and each half works without the other if a
    // service is missing.
    if (auto* loading = CheatLoading()) loading->IsFirstLoad = true;
    if (auto* context = Context::HearthmereContext::TryInstance(); context && context->ConfigsLoader())
        context->ConfigsLoader()->ForceFinishLoadProhibitionTimer();
}

void ConfigsCheatsSubGroup::ReloadGameConfigs() {
    // The flag comes in as a parameter and not as a capture. Parameters are copied into the
    // coroutine's frame, whereas captures live in the lambda object, which is gone once this
    // method returns, possibly in the middle of a download.
    auto reload = [](std::shared_ptr<bool> running) -> engine::Task<void> {
        try {
            auto flow = ReloadConfigsAsync(running);
            co_await flow;
        } catch (...) {
            // The task is detached, so no caller would see the exception. Clearing the flag
            // matters too: if a failed reload left it set, later presses on this group would be
            // refused as already running.
            QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
            *running = false;
        }
    };
    auto task = reload(_isAlreadyRunning);
    std::move(task).Forget();
}

engine::Task<void> ConfigsCheatsSubGroup::ReloadConfigsAsync(std::shared_ptr<bool> isAlreadyRunning) {
    // The flag is tested and set with no suspension in between, so a second press during the
    // download ends here. This early return leaves the flag alone, since it belongs to the flow
    // that is still running.
    if (*isAlreadyRunning) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::GameState,
                                           "Can't reload configs. Configs reload is already running.");
        co_return;
    }
    *isAlreadyRunning = true;
    auto* context = Context::HearthmereContext::TryInstance();
    if (context && context->ConfigsLoader()) {
        // Kept as a local in the coroutine frame, so the later calls use the same loader across
        // the wait without asking the context again. Old packs are unloaded and the prohibition
        // timer ended before the download begins.
        const auto configs = context->ConfigsLoader();
        configs->UnloadAllConfigs();
        configs->ForceFinishLoadProhibitionTimer();
        auto download = configs->DownloadNewestConfigs();
        co_await download;
    }
    // The game state is looked up only after the download. Configs are refreshed first, because
    // the level check below has to see the new data.
    if (auto* state = GameState::Instance()) {
        state->TryRefreshConfigs();
        if (auto* progress = Controller<Core::Controller::ProgressController>()) {
            const std::string episode = progress->CurrentEpisode();
            // The saved progress may point to an episode that has no valid level in the refreshed
            // configuration. The profile is then reset and the state reloaded before the entry
            // scene starts; with a valid level the progress is kept.
            if (!progress->GetCurrentEpisodeLevel(episode).IsValid()) {
                state->ResetProfile();
                state->Reload();
            }
        }
    }
    if (auto upgrades = GameState::TryGetManager<Manager::UpgradeManager>(false)) upgrades->ResetUpgrades();
    // Reached with or without a loader, so the button restarts the game in both cases. The flag is
    // cleared after this call, which keeps the whole flow covered by it.
    LoadEntryPoint();
    *isAlreadyRunning = false;
}

// ---- A/B tests

AbTestCheatsSubGroup::AbTestCheatsSubGroup() {
    Rebuild();
    // The delegate is bound to this object's address and kept in a member, because Deinit must
    // pass the same one to Unsubscribe. The list is built before subscribing, so the first event
    // finds a complete menu.
    _onVariantChanged = QF::Events::Bind(this, &AbTestCheatsSubGroup::OnVariantChanged);
    QF::Events::EventManager::Subscribe<Events::AbTestChangedVariant>(this, _onVariantChanged);
}

// Has to run before the group is destroyed; otherwise the event manager would keep a delegate
// bound to a dead object.
void AbTestCheatsSubGroup::Deinit() {
    BaseDebugGroup::Deinit();
    QF::Events::EventManager::Unsubscribe<Events::AbTestChangedVariant>(_onVariantChanged);
}

void AbTestCheatsSubGroup::OnVariantChanged(const Events::AbTestChangedVariant&) { Rebuild(); }

// Missing values print as "-" except the config variant, which stays blank. Active test names are
// joined by line breaks with none in front: names a and b give "a", a break, then "b".
std::string AbTestCheatsSubGroup::GetAbTestValues() {
    auto* tests = Controller<Core::Controller::AbTestController>();
    std::string variant, variants, active;
    if (tests) {
        variant = tests->AfCampaignTestConfigVariant().value_or(std::string());
        variants = tests->ConfigVariants();
        if (const auto names = tests->ActiveTestNames())
            for (const auto& name : *names) active += (active.empty() ? "" : "\n") + name;
    }
    return "<b>Tests config variant:</b> " + variant + "\n<b>ConfigVariants:</b> " + (variants.empty() ? "-" : variants) +
           "\n<b>ActiveTest:</b> " + (active.empty() ? "-" : active) + "\n";
}

// Starts from an empty list each time, so a changed variant doesn't leave old grids beside new
// ones. The campaign and payer lines are live, while the rollout lines and the test grids hold
// what was true when this ran.
void AbTestCheatsSubGroup::Rebuild() {
    using Core::Controller::AbTestAlteration::AbTestConfigSelectionController;
    using Core::Controller::PartialConfigRolloutController;
    _childElements.clear();
    _childElements.push_back(Line([]() -> std::optional<std::string> { return GetAbTestValues(); }));
    _childElements.push_back(Line([]() -> std::optional<std::string> {
        auto* selection = Controller<AbTestConfigSelectionController>();
        return "ua campaign: " + (selection ? selection->UaCampaign() : std::string());
    }));
    _childElements.push_back(Line([]() -> std::optional<std::string> {
        auto* selection = Controller<AbTestConfigSelectionController>();
        return "Payer info: " + (selection ? selection->GetDebugInfo() : std::string());
    }));
    _childElements.push_back(std::make_shared<DebugTextFieldWithButton>("Set ua campaign", [](const std::string& name) {
        if (auto* selection = Controller<AbTestConfigSelectionController>()) selection->OverrideUaCampaign(name);
    }));
    // Read once to build the two fixed texts that follow. The recheck button looks the controller
    // up again and drops the result, so it doesn't rewrite those texts itself.
    auto* rollout = Controller<PartialConfigRolloutController>();
    _childElements.push_back(std::make_shared<DebugTextField>(
        "Partial rollout debug info:\n " + (rollout ? rollout->GetPartialRolloutDebugInfo() : std::string())));
    _childElements.push_back(std::make_shared<DebugTextField>(
        std::string("Is partial rollout used: ") + (rollout && rollout->IsPartialRolloutEnabled() ? "True" : "False")));
    _childElements.push_back(Button("Force recheck rollout", [] {
        if (auto* r = Controller<PartialConfigRolloutController>()) r->IsDeviceInRollout();
    }));
    auto* tests = Controller<Core::Controller::AbTestController>();
    // Without the test controller the menu still has its info lines and the rollout button; only
    // the grids are left out.
    if (!tests) return;
    for (const auto& [test, group] : tests->ActiveTests()) {
        const auto groups = tests->GetTestGroups(test);
        _childElements.push_back(
            std::make_shared<DebugTextField>(test + ". available groups: " + std::to_string(groups.size())));
        if (groups.empty()) continue;
        // The action keeps its own copy of the test's name, because the loop's reference ends with
        // the loop and the choice is made later. A test without groups gets the count line above
        // but no grid.
        const std::string name = test;
        _childElements.push_back(std::make_shared<DebugSelectionGrid>(groups, group, 2, [name](const std::string& chosen) {
            if (auto* t = Controller<Core::Controller::AbTestController>()) t->Cheat_TryChangeActiveTestGroup(name, chosen);
        }));
    }
}

// ---- Locales

LocalesCheatsSubGroup::LocalesCheatsSubGroup() {
    using QF::Localization::Utils::LocaleUtils;
    using QF::Utils::Enums::SystemLanguageFactoryExtensions;
    // The grid deals in names only, so the supported languages are turned into text here and the
    // choice is turned back by the same conversion in the action below.
    std::vector<std::string> names;
    for (const auto& [language, code] : LocaleUtils::SupportedLanguages)
        names.push_back(SystemLanguageFactoryExtensions::ConvertToString(language));
    auto* locale = Controller<Core::Controller::LocaleController>();
    const std::string current = locale ? SystemLanguageFactoryExtensions::ConvertToString(locale->CurrentLocale()) : "";
    _childElements = {std::make_shared<DebugSelectionGrid>(names, current, 3, [](const std::string& name) {
        for (const auto& [language, code] : LocaleUtils::SupportedLanguages) {
            // Finds the language whose name equals the chosen one and stops at the first match. A
            // name that matches nothing leaves the locale as it is.
            if (SystemLanguageFactoryExtensions::ConvertToString(language) != name) continue;
            if (auto* l = Controller<Core::Controller::LocaleController>()) l->SetCurrentLocale(language);
            return;
        }
    })};
}

// ---- Country

namespace {
std::string SourceName(Core::Controller::UserCountrySource source) {
    using S = Core::Controller::UserCountrySource;
    switch (source) {
        case S::ManualOverride: return "ManualOverride";
        case S::FromStoreInfo: return "FromStoreInfo";
        case S::FromWebInfo: return "FromWebInfo";
        case S::None: return "None";
    }
    // Reached only by a value outside the listed enumerators. Having no default case in the switch
    // lets a compiler that checks enum switches point out a newly added source.
    return "None";
}
}  // namespace

GeolocationCheats::GeolocationCheats() {
    using Core::Controller::GeoInformationController;
    // Used only for the field's initial text, which is therefore the country at the time the menu
    // was built. The info line above the field asks the controller again whenever it runs.
    auto* geo = Controller<GeoInformationController>();
    _childElements = {
        Line([]() -> std::optional<std::string> {
            auto* g = Controller<GeoInformationController>();
            return "Current geo info:\nCountry: " + (g ? g->UserCountryCode() : std::string()) +
                   "\nCountry info source: " + SourceName(g ? g->Source() : Core::Controller::UserCountrySource::None);
        }),
        std::make_shared<DebugTextFieldWithButton>("Change country", [](const std::string& code) { ChangeCountry(code); },
                                                   geo ? geo->UserCountryCode() : std::string()),
    };
}

// A non-empty code is passed on as a manual override. Empty input is the way back: the stored code
// is cleared first, and then a new one is requested from the external sources.
void GeolocationCheats::ChangeCountry(const std::string& code) {
    using Core::Controller::GeoInformationController;
    auto* geo = Controller<GeoInformationController>();
    if (!geo) return;
    if (!code.empty()) {
        geo->TrySetCountryCode(code, Core::Controller::UserCountrySource::ManualOverride);
        return;
    }
    geo->ClearCountryCode();
    geo->RequestUserCountryCodeFromExternalSources();
}

}  // namespace Dozered::Room::Cheats
