/*
 * Brings the back-end session, the platform sign-ins and the local game state into step, once with
 * screens at start-up and later silently. Both flows string together the same small steps:
 * restore, reconnect, forced logout, sign-in, then a pending reset or replacement of the save. In
 * the start-up flow the steps report by their bool result whether the session must be checked
 * against the cloud. Requests for a reset or a replacement wait in the back-end client until the
 * closing steps pick them up. The one value kept here between runs counts the flows that were cut
 * short.
 */
#include "account/login/LoginFlow.h"

#include <algorithm>
#include <optional>

#include "account/cloud/CloudStateData.h"
#include "account/cloud/LevelCounts.h"
#include "account/controller/CloudController.h"
#include "account/identity/BrainCloudIdentityHelper.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/facebook/FacebookAuthService.h"
#include "auth/gamecenter/GameCenterAuthService.h"
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"
#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "core/common/LoadingWatcher.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/TimeController.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Account {

using Core::State::GameState;
using Identity::AuthenticationParameters;
using Identity::BrainCloudIdentityHelper;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::BrainCloud::CheckRemoteStateResultType;
using QF::Auth::BrainCloud::LoginType;
using QF::Auth::Facebook::FacebookAuthService;
using QF::Auth::GameCenter::GameCenterAuthService;
using QF::Auth::GooglePlayGames::GooglePlayGamesAuthService;
using QF::Utils::Logger::Log;

namespace {

void LogError(const std::string& message) { Log::TraceError(DarividIvuDov::LoginFlow, message); }

bool InternetAvailable() { return ::Dozered::Common::InternetWatcher::IsInternetAvailable(); }

std::string_view Name(CheckRemoteStateResultType type) { return QF::Auth::BrainCloud::ToString(type); }

// Linear and prestige levels count together towards the start levels in TryShowLoginScreen. The
// cast on one operand makes the addition 64-bit, so two 32-bit counts can't overflow it.
int64_t FinishedLevels() {
    return Cloud::LevelCounts::FinishedLinearLevels() + static_cast<int64_t>(Cloud::LevelCounts::FinishedPrestigeLevels());
}

// The cast is explicit because the clock's tick may be coarser than the delta's; a remainder
// smaller than one tick is cut off.
std::chrono::system_clock::duration ToDuration(const QF::Utils::TimeDelta& delta) {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(delta.Span());
}

// The start-up flow's step timer; the report is logged when the flow ends.
class StepWatch {
public:
    StepWatch() : _watcher("Loading") { _watcher.StartTotalWatch(); }
    void Step(const std::string& name) { _watcher.StartStep(name); }
    // Nothing calls this on destruction, so an exit from the flow that leaves it out logs no
    // report.
    void Finish() { Log::Trace(DarividIvuDov::LoginFlow, _watcher.FinalizeWatch()); }

private:
    Manager::LoadingWatcher _watcher;
};

}  // namespace

// The pointer is borrowed and may be null. Look it up again after a co_await instead of keeping
// it, since the game state that owns the controller may have been rebuilt in the meantime.
Core::Controller::CloudController* LoginFlow::CloudController() {
    return GameState::TryGet<Core::Controller::CloudController>();
}

// Also true for a live session whose cached list of identity types is empty. Without a session the
// list is not looked at, so whatever it still holds doesn't matter.
bool LoginFlow::HasNoProviderIdentity() {
    return !BrainCloudAuthService::IsAuthenticated() || BrainCloudAuthService::CachedAuthTypes().empty();
}

engine::Task<void> LoginFlow::RunLoginFlow(engine::CancellationToken ct) {
    if (!BrainCloudAuthService::IsInitialized() || !InternetAvailable() ||
        !Core::Controller::CloudController::IsLoginSupportingPlatform())
        co_return;
    StepWatch watch;
    watch.Step("external sessions restore attempt");
    co_await RestoreExternalServiceSessions();

    watch.Step("reconnect attempt");
    // Collects whether any step has changed the session or its identities, so that the cloud state
    // is compared once near the end, however many steps ask for it.
    bool needToHandleSuccessAuth = false;
    if (BrainCloudAuthService::CanReconnect()) needToHandleSuccessAuth = co_await TryReconnect(ct);
    // Tested whether or not a reconnect was tried or succeeded. A cancelled flow adds to the count
    // that makes RunSilentLoginFlow give up. Later steps don't look at the token, so a
    // cancellation that comes after this point doesn't stop a logout or an attach half way.
    if (ct.IsCancellationRequested()) {
        watch.Finish();
        ++_failedReconnectAttemptsByTimeoutCount;
        co_return;
    }

    watch.Step("force logout if needed");
    // Done before the account-change steps, which read the session's identities and would
    // otherwise work on a session that is about to end.
    if (auto* cloud = CloudController(); cloud && cloud->IsForceLogoutNeeded()) co_await FullLogout();

    watch.Step("gpgs account changes");
    const bool gpgsAccChanged = co_await HandleExternalGpgsAccountChanges();
    watch.Step("game center account changes");
    const bool gameCenterChanged = co_await HandleExternalGameCenterAccountChange();
    // Both steps were awaited into variables of their own first. With the awaits inside this
    // expression, || would skip the remaining steps as soon as one value is true.
    needToHandleSuccessAuth = needToHandleSuccessAuth || gpgsAccChanged || gameCenterChanged;

    watch.Step("show login screen");
    const bool shown = co_await TryShowLoginScreen();
    watch.Step("reset state if necessary");
    needToHandleSuccessAuth = needToHandleSuccessAuth || shown;
    // A reset asked for during the login screen is applied now, so that the anonymous login and
    // the cloud check below start from the reset state.
    if (shown) HandleStateResetIfNecessary();

    watch.Step("login anonymous");
    const bool anonymous = co_await TryLoginAnonymous();
    needToHandleSuccessAuth = needToHandleSuccessAuth || anonymous;

    watch.Step("handle successful auth");
    if (needToHandleSuccessAuth) co_await HandleSuccessfulAuthentication();

    watch.Step("handle reset and replaces");
    // The reset must come before the replacement; in the other order it would wipe the cloud copy
    // just put in place.
    HandleStateResetIfNecessary();
    HandleStateReplaceIfNecessary();
    watch.Finish();
}

// The cancellation count is shared with RunLoginFlow and a later success doesn't lower it. With a
// limit of 3, one cancelled start-up flow and two cancelled silent ones make every further call
// return at once.
engine::Task<void> LoginFlow::RunSilentLoginFlow(engine::CancellationToken ct) {
    if (!Core::Controller::CloudController::IsLoginSupportingPlatform() || !BrainCloudAuthService::IsInitialized() ||
        BrainCloudAuthService::IsAuthenticated() || !InternetAvailable() ||
        _failedReconnectAttemptsByTimeoutCount >= MaxFailedLoginAttempts)
        co_return;
    if (BrainCloudAuthService::CanReconnect()) {
        co_await TryReconnect(ct);
        if (ct.IsCancellationRequested()) {
            ++_failedReconnectAttemptsByTimeoutCount;
            co_return;
        }
    }
    co_await RestoreExternalServiceSessions();
    if (auto* cloud = CloudController(); cloud && cloud->IsForceLogoutNeeded()) co_await FullLogout();
    // With a reset pending, the anonymous login waits for the call at the end, after the reset has
    // been applied. If this first call signs in, the last one finds a session and does nothing.
    if (!BrainCloudAuthService::NeedResetState()) co_await TryLoginAnonymous();
    HandleStateResetIfNecessary();
    HandleStateReplaceIfNecessary();
    co_await TryLoginAnonymous();
}

engine::Task<void> LoginFlow::RestoreExternalServiceSessions() {
    // A provider that fails here must not end the login: logged and passed over.
    if (!GooglePlayGamesAuthService::IsLoggedIn()) {
        // Each provider has its own try block, so an exception from this one doesn't keep the next
        // from being restored.
        try {
            auto restore = GooglePlayGamesAuthService::TryRestoreSession();
            co_await restore;
        } catch (...) {
            Log::TraceException(std::current_exception(), true);
        }
    }
    if (!FacebookAuthService::IsLoggedIn()) {
        try {
            auto restore = FacebookAuthService::TryRestoreSession();
            co_await restore;
        } catch (...) {
            Log::TraceException(std::current_exception(), true);
        }
    }
}

engine::Task<bool> LoginFlow::TryReconnect(engine::CancellationToken ct) {
    // Both flows test this before calling; the test here covers direct calls of this public step.
    if (!BrainCloudAuthService::CanReconnect()) co_return false;
    auto reconnect = BrainCloudAuthService::Reconnect(ct);
    const auto result = co_await reconnect;
    if (result.IsSuccess()) co_return true;
    LogError("Failed to reconnect: " + std::string(ToString(result.ErrorType())));
    co_return false;
}

engine::Task<void> LoginFlow::FullLogout() {
    auto logout = BrainCloudAuthService::Logout({});
    co_await logout;
    BrainCloudIdentityHelper helper;
    // Google Play Games and Game Center are not in this list, so their sign-ins on the device are
    // left as they are. The account-change steps that follow in the start-up flow can then still
    // use them.
    for (AuthenticationType type : {AuthenticationType::Facebook, AuthenticationType::Apple, AuthenticationType::Universal})
        helper.LogoutExternalService(type);
}

engine::Task<bool> LoginFlow::HandleExternalGpgsAccountChanges() {
    auto* cloud = CloudController();
    if (!cloud) co_return false;
    // Without a session there is no attached player to compare, so the step goes on just when
    // autologin could create one. With a session it runs even when autologin is off, because a
    // changed player must still be disconnected.
    if ((!BrainCloudAuthService::IsAuthenticated() && !cloud->IsGpgsAutologinEnabled()) || !cloud->IsGoogleLoginEnabled() ||
        !InternetAvailable())
        co_return false;
    if (!GooglePlayGamesAuthService::IsLoggedIn()) {
        BrainCloudIdentityHelper helper;
        auto login = helper.LoginExternalService(LoginType::Silent, AuthenticationType::Google, {});
        // The outcome is not examined here. What counts is the user id read below, where a missing
        // one becomes an empty string and stands for no player on the device.
        co_await login;
    }
    const bool autologin = CloudController() && CloudController()->IsGpgsAutologinEnabled();
    auto change = HandleExternalAccountChange(AuthenticationType::Google,
                                              GooglePlayGamesAuthService::AuthUserId().value_or(""), autologin);
    co_return co_await change;
}

engine::Task<bool> LoginFlow::HandleExternalGameCenterAccountChange() {
    auto* cloud = CloudController();
    if (!cloud || !cloud->IsGameCenterLoginEnabled() || !InternetAvailable()) co_return false;
    {
        BrainCloudIdentityHelper helper;
        // Tried on each run, without the test for an existing sign-in that the Google step makes.
        auto login = helper.LoginExternalService(LoginType::Silent, AuthenticationType::GameCenter, {});
        co_await login;
    }
    const bool autologin = CloudController() && CloudController()->IsGameCenterAutoLoginEnabled();
    auto change = HandleExternalAccountChange(AuthenticationType::GameCenter,
                                              GameCenterAuthService::AuthUserId().value_or(""), autologin);
    co_return co_await change;
}

// Example: the profile has player A and the device reports B. A is disconnected, then B is tried
// against an existing account, with no new one allowed. If that fails and autologin is on, B is
// tried again and may get a new account. If the device reports no player, A is disconnected and
// the result is false. With no id known for the profile, just the autologin part can run.
engine::Task<bool> LoginFlow::HandleExternalAccountChange(AuthenticationType type, std::string currentExternalId,
                                                          bool autologinEnabled) {
    auto lookup = GetBraincloudExternalId(type);
    const std::string attachedId = co_await lookup;
    // The device's player is not the one attached to the back-end profile.
    if (!attachedId.empty() && attachedId != currentExternalId) {
        auto disconnect = TryDisconnectService(type);
        co_await disconnect;
        if (!currentExternalId.empty()) {
            auto attach = TryAttachExternalAccount(false, type, false);
            if (co_await attach) co_return true;
        }
    }
    if (autologinEnabled && !currentExternalId.empty()) {
        auto attach = TryAttachExternalAccount(true, type, true);
        co_await attach;
        // True tells the caller to run the cloud check, not that the attach worked. If the type
        // was already attached, the attempt above changed nothing.
        co_return true;
    }
    co_return false;
}

// An empty result covers no session, a failed request and a type that isn't attached.
// HandleExternalAccountChange disconnects on a non-empty id only, so a failed request doesn't cost
// the player an identity.
engine::Task<std::string> LoginFlow::GetBraincloudExternalId(AuthenticationType type) {
    if (!BrainCloudAuthService::IsAuthenticated()) co_return std::string();
    auto identities = BrainCloudAuthService::GetIdentities({});
    const auto answer = co_await identities;
    if (!answer.first.IsSuccess()) co_return std::string();
    const auto& ids = BrainCloudAuthService::CachedAuthIds();
    const auto found = ids.find(type);
    co_return found == ids.end() ? std::string() : found->second;
}

// An identity is detached only while another one remains. With two cached types, one goes and the
// session continues; with a single one, the session is logged out instead; with none, nothing
// happens.
engine::Task<void> LoginFlow::TryDisconnectService(AuthenticationType type) {
    const size_t n = BrainCloudAuthService::CachedAuthTypes().size();
    if (n > 1) {
        BrainCloudIdentityHelper helper;
        auto detach = helper.DetachIdentityAsync(type, {});
        co_await detach;
    } else if (n == 1) {
        auto logout = BrainCloudAuthService::Logout({});
        co_await logout;
        // Applied at once, because the caller may attach the device's current player next, and
        // that login should not start from the old player's state.
        HandleStateResetIfNecessary();
    }
}

engine::Task<bool> LoginFlow::TryAttachExternalAccount(bool allowCreateNewAcc, AuthenticationType type, bool isAutologin) {
    const auto& types = BrainCloudAuthService::CachedAuthTypes();
    // An attached type gives false, as no login takes place; callers can't tell this from a failed
    // one.
    if (std::find(types.begin(), types.end(), type) != types.end()) co_return false;
    AuthenticationParameters parameters(LoginType::Silent, allowCreateNewAcc, engine::CancellationToken::None(), isAutologin);
    BrainCloudIdentityHelper helper({}, false);
    auto login = helper.LoginAsync(type, parameters);
    co_return (co_await login) == Identity::BrainCloudLoginResult::Success;
}

// True means the login screen was opened, whatever the player did there. The caller then applies a
// pending reset and runs the cloud check.
engine::Task<bool> LoginFlow::TryShowLoginScreen() {
    auto* cloud = CloudController();
    if (!cloud || !cloud->IsAnyAuthenticatedLoginEnabled() || !HasNoProviderIdentity()) co_return false;
    auto* state = GameState::Instance();
    const auto login = state->Require<Core::Controller::DefsController>().BrainCloudLoginInfo();
    if (!login) co_return false;
    const int64_t finished = FinishedLevels();
    const auto now = state->Require<Core::Controller::TimeController>().InterpolatedTime();
    // Both conditions for the second window are fixed before the first one opens, so the time the
    // player spends there doesn't change them.
    const bool canShowYouSureWindowByLevel = finished >= login->YouSureWarningStartLevel;
    const bool canShowYouSureWindowByTime = cloud->YouSureWarningTimeoutEnd() < now;
    // The level bound is inclusive and the time bound strict. With a start level of 10, 9 finished
    // levels show nothing and 10 are enough; a timeout that ends exactly now still blocks the
    // screen.
    if (finished < login->OnLaunchReminderStartLevel || !(cloud->LaunchReminderTimeoutEnd() < now)) co_return false;

    // Pushed back before the screen opens, so the pause counts from now however the player leaves
    // it.
    cloud->SetLaunchReminderTimeoutEnd(now + ToDuration(login->OnLaunchReminderTimeout));
    const QF::Utils::TimeDelta youSureTimeout = login->YouSureWarningTimeout;
    auto screen = Common::UI::CommonWindowsHelper::TryShowLoginScreen();
    const bool noLoginError = co_await screen;
    // The identity and the connection are tested again because the wait may have changed them: a
    // player who has just signed in must not be asked whether they are sure.
    if (!noLoginError || !canShowYouSureWindowByLevel || !canShowYouSureWindowByTime || !InternetAvailable() ||
        !HasNoProviderIdentity())
        co_return true;
    // The game state may have been rebuilt while the screen was open.
    if (auto* current = CloudController()) current->SetYouSureWarningTimeoutEnd(now + ToDuration(youSureTimeout));
    auto window = Common::UI::CommonWindowsHelper::TryShowLoginWindow(Common::UI::LoginWindowMode::AreYouSure);
    co_await window;
    co_return true;
}

// True stands for a session newly created here. An existing session, a disabled login and a
// failure all give false, so they add no cloud check of their own.
engine::Task<bool> LoginFlow::TryLoginAnonymous() {
    auto* cloud = CloudController();
    if (BrainCloudAuthService::IsAuthenticated() || !cloud || !cloud->IsAnonymousLoginEnabled()) co_return false;
    auto login = BrainCloudAuthService::AuthenticateAnonymous({});
    const auto result = co_await login;
    if (result.IsSuccess()) co_return true;
    LogError("Failed to authenticate anonymous user: " + std::string(ToString(result.ErrorType())));
    co_return false;
}

engine::Task<void> LoginFlow::HandleSuccessfulAuthentication() {
    auto check = BrainCloudAuthService::CheckRemoteState<Cloud::CloudStateData>(BrainCloudAuthService::MainEntityType, {});
    const auto result = co_await check;
    // There is no default branch, so a compiler that checks enum switches can point out a result
    // type added later.
    switch (result.ResultType()) {
        case CheckRemoteStateResultType::Success:
        case CheckRemoteStateResultType::NeedReplaceState: break;  // applied by HandleStateReplaceIfNecessary
        case CheckRemoteStateResultType::RemoteStateEntityVersionHigherButLocalStateIsPreferred:
            // The next upload overwrites the cloud copy.
            if (auto* cloud = CloudController()) cloud->SetNextEntityVersion(result.RemoteStateEntityVersion());
            break;
        case CheckRemoteStateResultType::RemoteStateClientVersionHigher:
            if (auto* state = GameState::Instance()) {
                state->Require<Core::Controller::VersionController>().SetForceDeprecatedFlag(true);
                state->Require<Core::Controller::VersionController>().ShowForceUpdateWindow(nullptr);
            }
            break;
        // These outcomes leave the save and its entity version alone; the failure is logged and
        // the flow goes on.
        case CheckRemoteStateResultType::Cancelled:
        case CheckRemoteStateResultType::NotAuthenticated:
        case CheckRemoteStateResultType::Fail:
            LogError("Failed to handle successful brainCloud authentication: " + std::string(Name(result.ResultType())));
            break;
    }
}

void LoginFlow::HandleStateResetIfNecessary() {
    if (!BrainCloudAuthService::NeedResetState()) return;
    if (auto* state = GameState::Instance()) state->ResetGame(false);
    // Cleared after the reset, so an exception from ResetGame leaves the request pending. Left
    // set, it would make each later call reset the game again.
    BrainCloudAuthService::ResetNeedResetState();
}

void LoginFlow::HandleStateReplaceIfNecessary() {
    const auto& pending = BrainCloudAuthService::StateDataToReplace();
    const auto found = pending.find(BrainCloudAuthService::MainEntityType);
    if (found == pending.end()) return;
    // Copied: the entry goes with ResetStateDataToReplace.
    const auto document = std::dynamic_pointer_cast<Core::State::StateData>(found->second.state);
    const int32_t entityVersion = found->second.entityVersion;
    // The cast above gives null for a state of another type, and the save is then not replaced.
    if (auto* state = GameState::Instance(); state && document) state->ReplaceSave(document);
    // Looked up after ReplaceSave, since the version has to reach the controller of the game state
    // now in use.
    if (auto* cloud = CloudController()) cloud->SetNextEntityVersion(entityVersion);
    // Removed last. If the entry stayed, the next flow would put the same cloud copy over progress
    // made since.
    BrainCloudAuthService::ResetStateDataToReplace(BrainCloudAuthService::MainEntityType);
}

}  // namespace Dozered::Account
