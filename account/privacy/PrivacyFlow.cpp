/*
 * Runs the privacy steps as coroutines: each waits until the ad SDK, a consent form or a window is
 * finished, and the two consent steps then log what the consent platform has stored.
 * Callback-style calls become awaitable through a shared flag that the callback sets and the
 * coroutine polls. The ad hooks come from one process-wide services object, so they must be filled
 * in before a step runs. The stored purpose consents feed both the logged result and the
 * ad-tracking answer.
 */
#include "account/privacy/PrivacyFlow.h"

#include <memory>
#include <utility>

#include "account/privacy/CmpUtils.h"
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/TrackingConsent.h"
#include "core/context/Configs.h"
#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "platform/ads/MediationSdk.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Manager::Room {

using Context::Configs;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

namespace {

bool IsPhone() { return Configs::IsAndroid() || Configs::IsIos(); }

// The purposes that personalised ads rest on: storing on the device (1),
// building an ads profile (3) and choosing ads by it (4).
bool HasPersonalisedAdsConsent(const std::string& purposes) {
    // Purposes count from 1 and characters from 0, so purpose 4 is the fourth character. "1011"
    // passes, while "101" fails because a purpose beyond the end of the list counts as refused.
    for (size_t purpose : {1u, 3u, 4u})
        if (purposes.size() < purpose || purposes[purpose - 1] != '1') return false;
    return true;
}

}  // namespace

PrivacyFlowServices& PrivacyFlowServices::Current() {
    // One instance lives for the whole process and is returned by reference, so hooks assigned
    // through it are seen by later callers.
    static PrivacyFlowServices services;
    return services;
}

bool PrivacyFlow::IsGdpr() {
    // The hook is asked on every call and not cached, since its answer can change once the SDK has
    // initialised.
    const auto& isGdpr = PrivacyFlowServices::Current().isGdpr;
    return isGdpr && isGdpr();
}

bool PrivacyFlow::NeedAdditionalPrivacyOptionsButton() { return IsPhone() && IsGdpr(); }

// Bringing the ad SDK up is what lets its consent platform ask, where it
// applies and the player has not answered before; the game then reports what
// the platform stored.
engine::Task<void> PrivacyFlow::RunPrivacyFlow() {
    if (!IsPhone()) co_return;
    // A copy, so that the hooks stay valid across the waits below even if the shared object is
    // refilled meanwhile.
    const auto services = PrivacyFlowServices::Current();
    if (ShouldShowAttPreviewWindow) {
        auto att = ShowAttPreviewWindow();
        co_await att;
    }
    if (services.initializeAdAdapters) {
        auto adapters = services.initializeAdAdapters();
        co_await adapters;
    }
    // Must follow the wait for the adapters: before it, the player's answer may not be stored yet.
    SendConsentEvent(FirstLaunchTrigger);
}

engine::Task<void> PrivacyFlow::RequestAdditionalPrivacyForm() {
    if (!IsPhone()) co_return;
    // Shared with the callback, which may run during the call below or long after it.
    auto done = std::make_shared<bool>(false);
    platform::ads::MediationSdk::Instance().ShowCmpForExistingUser(
        [done](std::optional<platform::ads::CmpError> error) {
            // An error is only logged. The step still completes, and the event reports whatever
            // consent is stored at that point.
            if (error)
                Log::TraceErrorFormat(DarividIvuDov::Ads, "RequestAdditionalPrivacyForm: error: {0} / {1}",
                                      {error->Code, error->Message});
            *done = true;
        });
    if (!*done) {
        auto wait = engine::WaitUntil([done] { return *done; });
        co_await wait;
    }
    SendConsentEvent(SettingsTrigger);
}

namespace {

using Common::UI::CommonWindowsHelper;

// The parameters are taken by value because this coroutine runs detached and must keep the window
// manager and the type alive itself.
engine::Task<void> WatchStepWindow(std::shared_ptr<Common::UI::WindowManager> windows, Common::UI::WindowType type,
                                   std::function<void()> failed) {
    auto loading = engine::WaitWhile([windows, type] { return windows->IsLoading(type); });
    co_await loading;
    if (windows->HasWindow(type)) co_return;
    Log::TraceWarning(LogTag::Common, "PrivacyFlow: the window " + type.Name + " could not be shown; the privacy step goes on");
    failed();
}

// Opens a step window by `show` (handed the hide action, which runs once, also
// when the window could not be shown) and waits, a frame at a time, for its hide.
engine::Task<void> ShowAndWait(const char* type, void (*show)(std::function<void()>)) {
    // One flag serves both the hide action and the failure action. Setting it twice does no harm,
    // so it does not matter if both run.
    auto hidden = std::make_shared<bool>(false);
    const auto done = [hidden] { *hidden = true; };
    PrivacyFlow::ShowStepWindow(type, [show, done] { show(done); }, done);
    // Without a window manager the failure action has already run inside ShowStepWindow, and no
    // wait is needed.
    if (!*hidden) {
        auto wait = engine::WaitUntil([hidden] { return *hidden; });
        co_await wait;
    }
}

}  // namespace

void PrivacyFlow::ShowStepWindow(const char* type, const std::function<void()>& open, std::function<void()> failed) {
    const auto windows = Common::UI::WindowController::Manager();
    if (!windows) return failed();
    // The window is opened before the watch starts: the watcher takes a type that is neither
    // loading nor present as failed.
    open();
    WatchStepWindow(windows, Common::UI::WindowType{type}, std::move(failed)).Forget();
}

engine::Task<void> PrivacyFlow::ShowAttPreviewWindow() {
    auto shown = ShowAndWait(CommonWindowsHelper::AttPreviewWindow,
                             [](std::function<void()> hidden) { CommonWindowsHelper::ShowAttPreviewWindow(std::move(hidden)); });
    co_await shown;
}

engine::Task<void> PrivacyFlow::ShowPrivacyPreviewWindow() {
    auto shown = ShowAndWait(CommonWindowsHelper::PrivacyPreviewWindow, [](std::function<void()> hidden) {
        CommonWindowsHelper::ShowPrivacyPreviewWindow(std::move(hidden));
    });
    co_await shown;
}

void PrivacyFlow::SendConsentEvent(const std::string& trigger) {
    if (Configs::IsEditor()) return;
    const std::string result = GetConsentResult(CmpUtils::GetPurposeConsents());
    Analytics::GameAnalytics::Instance().LogEvent(Analytics::ConsentEvent(trigger, result));
}

// The first purpose decides before the rest are looked at: "0111" gives "no_consent", "1111" gives
// "consent" and "1011" gives "custom".
std::string PrivacyFlow::GetConsentResult(const std::string& purposeConsents) {
    if (purposeConsents.empty()) return "not_available";
    if (purposeConsents.front() == '0') return "no_consent";
    if (purposeConsents.find('0') == std::string::npos) return "consent";
    return "custom";
}

std::optional<bool> AttUtils::IsAdTrackingEnabled() {
    const bool platformAllows = Analytics::TrackingConsent::IsTrackingAllowed();
    if (!PrivacyFlow::IsGdpr()) return platformAllows;
    const std::string purposes = CmpUtils::GetPurposeConsents();
    // No stored answer gives none even where the platform refuses tracking, so callers can tell
    // "not asked yet" from "no".
    if (purposes.empty()) return std::nullopt;
    return platformAllows && HasPersonalisedAdsConsent(purposes);
}

}  // namespace Dozered::Manager::Room
