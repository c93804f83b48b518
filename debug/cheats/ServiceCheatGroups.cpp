/*
 * Builds debug menu groups for logging, notifications, achievements, the rating window and the
 * back end. The log buttons all edit two lists shared through LogUtility, the active types and the
 * active tags, so each press works on what the earlier ones left behind. The other buttons pass
 * the press on to a controller or manager looked up at that moment, and do nothing if it is
 * absent. The back-end group also puts the sign-in and cloud-save state into one text.
 */
#include "debug/cheats/ServiceCheatGroups.h"

#include <algorithm>
#include <cfloat>
#include <stdexcept>
#include <vector>

#include "account/controller/CloudController.h"
#include "analytics/controller/AchievementsController.h"
#include "analytics/controller/ExternalLeaderboardsController.h"
#include "analytics/game/notifications/NotificationsController.h"
#include "analytics/platform/CustomCrashlyticsHelper.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "debug/cheats/CheatElements.h"
#include "debug/gui/DebugGuiUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogUtility.h"
#include "foundation/util/DateTime.h"
#include "foundation/util/TimeSpan.h"
#include "meta/manager/MetaManagers.h"
#include "shop/controller/PurchasesController.h"
#include "shop/offers/SalesSubController.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Room::Cheats {

using namespace Elements;
using QF::Utils::Logger::LogType;
using QF::Utils::Logger::LogUtility;

// ---- Logs

namespace {

// One row per switchable log tag. The name is the end of the button's label, after "Enable " or
// "Disable ".
struct TagSwitch {
    int tag;
    const char* name;
};
// The constructor makes one button for each row, so a new row is enough for a new switch. The
// button for all loading logs has its own list of tags and does not follow this table.
constexpr TagSwitch TagSwitches[] = {{DarividIvuDov::LoadingService, "loading service logs"},
                                     {DarividIvuDov::Bundles, "bundles loading logs"},
                                     {DarividIvuDov::OnDemandCdnResources, "CDN resources logs"},
                                     {DarividIvuDov::SalesManagement, "sales logs"}};

// Keeps a value from entering the list twice. ToggleTag depends on this, because it erases a
// single entry when it switches a tag off.
template <typename T>
void AddOnce(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Null both when there is no purchases controller and when that controller has no sales part, so
// callers need one check only.
Core::Controller::Sales::SalesSubController* Sales() {
    auto* purchases = Controller<Core::Controller::PurchasesController>();
    return purchases ? purchases->SalesSubController() : nullptr;
}

}  // namespace

LogsCheatSubGroup::LogsCheatSubGroup() {
    _childElements.push_back(Button("Log All", [] { LogAll(); }));
    // Adds the three loading tags to those already active; the other tags in the list stay as they
    // are.
    _childElements.push_back(Button("Log All Loading Logs", [] {
        LogUtility::EditActiveTags([](std::vector<int>& tags) {
            for (const int tag : {DarividIvuDov::LoadingService, DarividIvuDov::Bundles, DarividIvuDov::OnDemandCdnResources})
                AddOnce(tags, tag);
        });
    }));
    for (const TagSwitch& entry : TagSwitches) {
        const int tag = entry.tag;
        const std::string name = entry.name;
        // The label is a getter, so it follows the filter while the menu is open. It names what
        // the next press is for: when the tag is required it reads "Disable sales logs", otherwise
        // "Enable sales logs".
        _childElements.push_back(Button(TextGetter([tag, name]() -> std::optional<std::string> {
                                            return (LogUtility::IsTagRequired(tag) ? "Disable " : "Enable ") + name;
                                        }),
                                        [tag] { ToggleTag(tag); }));
    }
    // This pointer serves only the field's starting text, with the default standing in when there
    // is no sales controller. The callback looks the controller up again.
    auto* sales = Sales();
    _childElements.push_back(Field(
        "set max sales in message",
        [](const std::string& text) {
            const auto lines = ParseInt(text);
            if (auto* s = Sales(); s && lines) s->LinesPerMessage = *lines;
        },
        std::to_string(sales ? sales->LinesPerMessage : Core::Controller::Sales::SalesSubController::DefaultLinesPerMessage)));
    _childElements.push_back(Button("Disable all logs", [] { DisableAllLogs(); }));
    _childElements.push_back(Button("Log Only Errors", [] { LogOnlyErrors(); }));
    _childElements.push_back(Button("Force Crash", [] { Context::CustomCrashlyticsHelper::ForceCrash(); }));
    _childElements.push_back(Button("Log Non-fatal", [] {
        // The exception is wrapped without being thrown, so the report is sent and the menu's code
        // simply continues.
        QF::Utils::Logger::Log::TraceException(std::make_exception_ptr(std::runtime_error("Test Non-fatal exception")),
                                               true);
    }));
}

void LogsCheatSubGroup::ToggleTag(int tag) {
    // The type is added on each press, also when the tag is being switched off. After
    // DisableAllLogs, which removes the type and clears the tags, one press is therefore enough to
    // bring back the logs of a single tag.
    LogUtility::EditActiveTypes([](std::vector<LogType>& types) { AddOnce(types, LogType::Log); });
    LogUtility::EditActiveTags([tag](std::vector<int>& tags) {
        // A tag that is present is removed and one that is absent is appended, so two presses
        // restore the same set of tags, though perhaps in another order.
        const auto found = std::find(tags.begin(), tags.end(), tag);
        if (found == tags.end()) tags.push_back(tag);
        else tags.erase(found);
    });
}

void LogsCheatSubGroup::LogAll() {
    // Both full lists are fetched before the edits, so the callbacks only assign and never call
    // back into LogUtility.
    const auto allTags = LogUtility::GetAllTags();
    const auto allTypes = LogUtility::GetAllTypes();
    LogUtility::EditActiveTags([&](std::vector<int>& tags) { tags = allTags; });
    LogUtility::EditActiveTypes([&](std::vector<LogType>& types) { types = allTypes; });
}

void LogsCheatSubGroup::DisableAllLogs() {
    // Only the type Log is removed; warnings, errors and the other types keep the state they had.
    // The tags are then cleared, so what was chosen before is not remembered.
    LogUtility::EditActiveTypes([](std::vector<LogType>& types) {
        types.erase(std::remove(types.begin(), types.end(), LogType::Log), types.end());
    });
    LogUtility::EditActiveTags([](std::vector<int>& tags) { tags.clear(); });
}

void LogsCheatSubGroup::LogOnlyErrors() {
    // All tags are made active so that an error is not held back for its tag; the filtering is
    // left to the types. That list is replaced as a whole, which drops Log until ToggleTag or
    // LogAll adds it again.
    const auto allTags = LogUtility::GetAllTags();
    LogUtility::EditActiveTags([&](std::vector<int>& tags) { tags = allTags; });
    LogUtility::EditActiveTypes([](std::vector<LogType>& types) {
        types = {LogType::Warning, LogType::Error, LogType::Exception, LogType::Assert};
    });
}

// ---- Notifications, achievements, rate window

NotificationCheatsSubGroup::NotificationCheatsSubGroup() {
    using Core::Controller::State::NotificationsController;
    _childElements = {
        Button("Test Fake Notifications",
               [] {
                   if (auto* n = Controller<NotificationsController>()) n->CheatNotifications();
               }),
        Button("Schedule Real Notifications",
               [] {
                   if (auto* n = Controller<NotificationsController>()) n->CheatScheduleRealNotifications();
               }),
    };
}

AchievementsCheatsSubGroup::AchievementsCheatsSubGroup() {
    // The two windows belong to different controllers, so one button can work while the other does
    // nothing.
    _childElements = {
        Button("Open native achievements window",
               [] {
                   if (auto* a = Controller<Core::Controller::Achievements::AchievementsController>())
                       a->ShowNativeAchievementsWindow();
               }),
        Button("Open native leaderboard window",
               [] {
                   if (auto* l = Controller<Core::Controller::ExternalLeaderboards::ExternalLeaderboardsController>())
                       l->ShowNativeLeaderboardWindow();
               }),
    };
}

RateWindowCheatGroup::RateWindowCheatGroup() {
    _childElements = {Button("Force show dialogue window", [] {
        // The manager is held in a local pointer for the length of the call, so it cannot be
        // destroyed halfway through.
        if (auto rate = SceneManager<Manager::RateDialogManager>()) rate->DebugShowRateWindow();
    })};
}

// ---- Back end

BrainCloudCheatsGroup::BrainCloudCheatsGroup() {
    using QF::Auth::BrainCloud::BrainCloudAuthService;
    _childElements = {
        Line([]() -> std::optional<std::string> { return StatusText(); }),
        Button("Copy ProfileId",
               [] {
                   // Without a profile id an empty text is copied, which replaces what the
                   // clipboard held.
                   Modules::Cheats::DebugGUI::DebugGuiUtils::Gui().SetClipboardText(
                       BrainCloudAuthService::ProfileId().value_or(""));
               }),
        Button("Save and Upload",
               [] {
                   if (auto* state = Core::State::GameState::Instance()) state->SaveAndUpload(true);
               }),
    };
}

// Works at any stage of the sign-in: a missing value becomes an empty text, "none", "never", 0 or
// false. A 0 for the entity version can thus also mean that there is no cloud controller.
std::string BrainCloudCheatsGroup::StatusText() {
    using QF::Auth::BrainCloud::BrainCloudAuthService;
    // Joins the keys only, with a comma before each one but the first: two entries "a" and "b"
    // give "a,b".
    std::string replacements;
    for (const auto& [key, value] : BrainCloudAuthService::StateDataToReplace())
        replacements += (replacements.empty() ? "" : ",") + key;
    std::string authTypes;
    for (const auto type : BrainCloudAuthService::CachedAuthTypes())
        authTypes += (authTypes.empty() ? "" : ",") + std::string(platform::backend::ToString(type));
    // The interpolated time is asked for only once a server time exists.
    const std::string serverTime = BrainCloudAuthService::HasServerTime()
                                       ? QF::Utils::DateTime::FromUtc(BrainCloudAuthService::InterpolatedServerTime()).ToString()
                                       : std::string("none");
    // Looked up on each draw: a reset rebuilds the game state's controllers before the menu is dropped.
    auto* cloud = Controller<Core::Controller::CloudController>();
    std::string sinceUpload = "<i>never</i>";
    // FLT_MAX is treated as no upload so far. The check also keeps that value out of the
    // conversion below, as about 3.4e38 seconds would not fit a 64-bit tick count. Other values
    // are seconds with a fraction, so 90.5 becomes a span of a minute and a half and 500
    // milliseconds.
    if (cloud && cloud->TimeSinceLastUpload() < FLT_MAX)
        sinceUpload = QF::Utils::TimeSpanToString(std::chrono::duration_cast<QF::Utils::TimeSpan>(
            std::chrono::duration<double>(cloud->TimeSinceLastUpload())));
    return "IsInitialized: " + BoolText(BrainCloudAuthService::IsInitialized()) +
           "\nIsAuthenticated: " + BoolText(BrainCloudAuthService::IsAuthenticated()) +
           "\nProfileId: " + BrainCloudAuthService::ProfileId().value_or("") +
           "\nCanReconnect: " + BoolText(BrainCloudAuthService::CanReconnect()) +
           "\nNeedResetState <i>(should be false)</i>: " + BoolText(BrainCloudAuthService::NeedResetState()) +
           "\nStateDataToReplace <i>(should be empty)</i>: " + replacements +
           "\nHasServerTime: " + BoolText(BrainCloudAuthService::HasServerTime()) + "\nServerTime: " + serverTime +
           "\nCachedAuthTypes <i>(empty when anonymous)</i>: " + authTypes +
           "\nNextEntityVersion <i>(main, should be the same as version in BrainCloud)</i>: " +
           std::to_string(cloud ? cloud->NextEntityVersion() : 0) +
           "\nIsStateUploadInProgress: " + BoolText(cloud && cloud->IsStateUploadInProgress()) +
           "\nTime since last upload: " + sinceUpload;
}

}  // namespace Dozered::Room::Cheats
