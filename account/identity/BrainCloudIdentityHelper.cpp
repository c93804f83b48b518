/*
 * Runs the login of a player through an external identity and what follows it at the back end.
 * LoginAsync picks the helper for the type, attaches or authenticates, and passes the result on: a
 * failure may lead to a switch to another profile, a success leads to the check of the remote
 * state. That check decides whether the login ends early or goes on to the upload, the one-time
 * reward and the continue action. Detaching and the external service's own login use the same
 * helpers but skip these stages.
 */
#include "account/identity/BrainCloudIdentityHelper.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "account/cloud/CloudStateData.h"
#include "account/controller/CloudController.h"
#include "account/identity/AppleIdentityHelper.h"
#include "account/identity/FacebookIdentityHelper.h"
#include "account/identity/GameCenterIdentityHelper.h"
#include "account/identity/GoogleIdentityHelper.h"
#include "account/identity/UniversalIdentityHelper.h"
#include "account/identity/UnsupportedIdentityHelper.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/codecs/CurrencyType.h"
#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "config/model/RewardItemInfo.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Account::Identity {

using Core::State::GameState;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::BrainCloud::CheckRemoteStateResultType;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

namespace {

std::string ErrorName(BrainCloudAuthServiceErrorType type) {
    return "BrainCloudAuthServiceErrorType." + std::string(QF::Auth::BrainCloud::ToString(type));
}

// Unknown values by number, as the back-end client may hand on any.
std::string ResultTypeName(CheckRemoteStateResultType type) {
    // The text "Unknown" would hide which value came in, so the number is given in its place for
    // the log and the error window.
    const std::string_view name = QF::Auth::BrainCloud::ToString(type);
    return name == "Unknown" ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

// Refreshes the client's cached identity types and ids; nothing waits for it.
void RefreshIdentities() {
    // Takes no token from the caller, so cancelling a login does not stop the refresh.
    auto refresh = BrainCloudAuthService::GetIdentities({});
    std::move(refresh).Forget();
}

}  // namespace

BrainCloudIdentityHelper::BrainCloudIdentityHelper(ContinueAction continueAction,
                                                   bool showErrorWindowOnBrainCloudAuthFailure)
    : _continueAction(std::move(continueAction)),
      _showErrorWindowOnBrainCloudAuthFailure(showErrorWindowOnBrainCloudAuthFailure) {
    _identityHelpers[AuthenticationType::Universal] = std::make_shared<UniversalIdentityHelper>();
    _identityHelpers[AuthenticationType::Facebook] = std::make_shared<FacebookIdentityHelper>();
    _identityHelpers[AuthenticationType::Google] = std::make_shared<GoogleIdentityHelper>();
    _identityHelpers[AuthenticationType::Apple] = std::make_shared<AppleIdentityHelper>();
    _identityHelpers[AuthenticationType::GameCenter] = std::make_shared<GameCenterIdentityHelper>();
}

// The result is never null, so callers use it without a check. For a type not in the map it logs
// an error and returns a fresh unsupported helper, also when the caller only asks whether the type
// is supported.
std::shared_ptr<IServiceIdentityHelper> BrainCloudIdentityHelper::GetIdentityHelper(AuthenticationType type) const {
    if (const auto found = _identityHelpers.find(type); found != _identityHelpers.end()) return found->second;
    Log::TraceError(LogTag::BrainCloud, "BrainCloudIdentityHelper.GetIdentityHelper: unsupported authentication type: '" +
                                            std::string(platform::backend::ToString(type)) + "'");
    return std::make_shared<UnsupportedIdentityHelper>();
}

bool BrainCloudIdentityHelper::IsAuthenticationTypeSupportedOnPlatform(AuthenticationType type) const {
    return GetIdentityHelper(type)->IsSupportedPlatform();
}

engine::Task<bool> BrainCloudIdentityHelper::IsExternalServiceLoggedIn(AuthenticationType type,
                                                                       engine::CancellationToken ct) {
    // Held in a local across the await: for an unsupported type this pointer is the helper's only
    // owner, and the helper must outlive its own task.
    const auto helper = GetIdentityHelper(type);
    auto query = helper->IsExternalServiceLoggedIn(std::move(ct));
    co_return co_await query;
}

engine::Task<BrainCloudLoginResult> BrainCloudIdentityHelper::LoginAsync(AuthenticationType type,
                                                                         AuthenticationParameters parameters) {
    const auto helper = GetIdentityHelper(type);
    std::optional<BrainCloudAuthServiceResult> login;
    // With a back-end session the identity is added to the current profile; without one the
    // identity itself opens the session. One of the two branches always fills the result, so it
    // can be read below.
    if (BrainCloudAuthService::IsAuthenticated()) {
        auto attach = helper->AttachIdentity(parameters.LoginType, parameters.CancellationToken);
        login = co_await attach;
    } else {
        auto authenticate = helper->Authenticate(parameters);
        login = co_await authenticate;
    }
    auto handle = HandleBrainCloudAuthenticationResult(*login, type, parameters);
    co_return co_await handle;
}

engine::Task<BrainCloudLoginResult> BrainCloudIdentityHelper::HandleBrainCloudAuthenticationResult(
    BrainCloudAuthServiceResult result, AuthenticationType type, AuthenticationParameters parameters) {
    // Everything but None goes down the failure path, including MergeProfiles, which can still end
    // as a successful login there.
    if (result.ErrorType() == BrainCloudAuthServiceErrorType::None) {
        auto success = HandleSuccessfulBrainCloudAuthentication(parameters);
        co_return co_await success;
    }
    auto failure = HandleFailedBrainCloudAuthentication(result, type, parameters);
    co_return co_await failure;
}

engine::Task<BrainCloudLoginResult> BrainCloudIdentityHelper::HandleFailedBrainCloudAuthentication(
    BrainCloudAuthServiceResult result, AuthenticationType type, AuthenticationParameters parameters) {
    // The identity belongs to another profile and this one has none: move over to that profile.
    if (result.ErrorType() == BrainCloudAuthServiceErrorType::MergeProfiles &&
        BrainCloudAuthService::CachedAuthTypes().empty()) {
        const auto helper = GetIdentityHelper(type);
        auto smartSwitch = helper->SmartSwitchAuthenticate(parameters.CancellationToken);
        const BrainCloudAuthServiceResult switched = co_await smartSwitch;
        auto handle = HandleSmartSwitchAuthenticationResult(switched, type, parameters);
        co_return co_await handle;
    }
    // With the flag off neither a window is shown nor the continue action called here; the caller
    // learns of the failure only from the returned value.
    if (_showErrorWindowOnBrainCloudAuthFailure) {
        if (result.ErrorType() == BrainCloudAuthServiceErrorType::ExternalCredentialsNotAvailable &&
            type == AuthenticationType::GameCenter) {
            auto shown = Common::UI::CommonWindowsHelper::ShowLoginInformationWindow(type);
            co_await shown;
            // This window is not given the continue action, so it is called here once the window's
            // task is done. The error window in the other branch carries the action itself, and a
            // second call there would report the failure twice.
            Continue(false);
        } else {
            ShowErrorWindow("BrainCloudIdentityHelper.HandleFailedBrainCloudAuthentication: " +
                            ErrorName(result.ErrorType()));
        }
    }
    co_return BrainCloudLoginResult::Fail;
}

engine::Task<BrainCloudLoginResult> BrainCloudIdentityHelper::HandleSmartSwitchAuthenticationResult(
    BrainCloudAuthServiceResult result, AuthenticationType, AuthenticationParameters parameters) {
    // A failed switch is logged and shown whatever the constructor's flag says; the flag covers
    // only failures that did not get as far as a switch.
    if (!result.IsSuccess()) {
        Log::TraceException(std::runtime_error("BrainCloudIdentityHelper.HandleSmartSwitchAuthenticationResult: Smart "
                                               "switch authentication error: " +
                                               std::string(QF::Auth::BrainCloud::ToString(result.ErrorType()))),
                            true);
        ShowErrorWindow("BrainCloudIdentityHelper.HandleSmartSwitchAuthenticationResult: " +
                        ErrorName(result.ErrorType()));
        co_return BrainCloudLoginResult::Fail;
    }
    // After the switch the login continues just like a direct one, with the same check of the
    // remote state.
    auto success = HandleSuccessfulBrainCloudAuthentication(parameters);
    co_return co_await success;
}

engine::Task<BrainCloudLoginResult> BrainCloudIdentityHelper::HandleSuccessfulBrainCloudAuthentication(
    AuthenticationParameters parameters) {
    RefreshIdentities();
    auto check = BrainCloudAuthService::CheckRemoteState<Cloud::CloudStateData>(BrainCloudAuthService::MainEntityType,
                                                                                parameters.CancellationToken);
    const auto checked = co_await check;
    // Fetched after the check has been awaited, and last used to start the upload, with no await
    // in between, so the pointer is not carried over a suspension.
    auto* state = GameState::Instance();
    const std::string checkFailed = "BrainCloudIdentityHelper.HandleSuccessfulBrainCloudAuthentication: LoginResultType.Fail";
    // Only Success and the case that prefers the local state leave the switch by break and reach
    // the upload and reward below. Every other case returns from within it.
    switch (checked.ResultType()) {
        case CheckRemoteStateResultType::Success: break;
        case CheckRemoteStateResultType::Cancelled:
            // A cancelled check shows the same window as a failed one, but the caller can tell
            // them apart by the result.
            ShowErrorWindow(checkFailed);
            co_return BrainCloudLoginResult::Cancelled;
        case CheckRemoteStateResultType::NotAuthenticated:
        case CheckRemoteStateResultType::Fail:
            ShowErrorWindow(checkFailed);
            co_return BrainCloudLoginResult::Fail;
        // Returns without a window and without the continue action: the local state is not touched
        // here, and the caller has to act on the result.
        case CheckRemoteStateResultType::NeedReplaceState: co_return BrainCloudLoginResult::NeedReplaceState;
        case CheckRemoteStateResultType::RemoteStateEntityVersionHigherButLocalStateIsPreferred:
            // The local state stays in use, and the cloud controller is given the remote entity
            // version before any upload below starts.
            if (state)
                state->Require<Core::Controller::CloudController>().SetNextEntityVersion(
                    checked.RemoteStateEntityVersion());
            break;
        case CheckRemoteStateResultType::RemoteStateClientVersionHigher:
            // The remote state comes from a newer client, so the version is flagged as deprecated
            // and the update window is opened. The login ends here without calling the continue
            // action.
            if (auto* version = GameState::TryGet<Core::Controller::VersionController>()) {
                version->SetForceDeprecatedFlag(true);
                version->ShowForceUpdateWindow({});
            }
            co_return BrainCloudLoginResult::RemoteStateClientVersionHigher;
        default:
            Log::TraceError(LogTag::BrainCloud,
                            "BrainCloudIdentityHelper.HandleSuccessfulBrainCloudAuthentication: unexpected result type: " +
                                ResultTypeName(checked.ResultType()));
            ShowErrorWindow("BrainCloudIdentityHelper.HandleSuccessfulBrainCloudAuthentication: LoginResultType." +
                            ResultTypeName(checked.ResultType()));
            co_return BrainCloudLoginResult::Fail;
    }
    // The success path: a profile with exactly one identity takes the local state as its cloud copy.
    if (state && BrainCloudAuthService::CachedAuthTypes().size() == 1) {
        auto upload = state->Require<Core::Controller::CloudController>().UploadStateAsync(parameters.CancellationToken);
        co_await upload;
    }
    // Looked up again, because the upload may have suspended this coroutine and the earlier
    // pointer could be out of date.
    auto* cloud = GameState::TryGet<Core::Controller::CloudController>();
    // An automatic login neither grants the reward nor marks it as received, so the player still
    // gets it at the first login of their own.
    if (!parameters.IsAutoLogin && cloud && !cloud->LoginRewardReceived()) {
        auto reward = GrantLoginReward();
        co_await reward;
        // Marked only after the reward task has ended, with another fresh lookup since the wait
        // for the window can be long.
        if (auto* after = GameState::TryGet<Core::Controller::CloudController>()) after->SetLoginRewardReceived(true);
    }
    // The only place that reports true. It comes last, so whatever continues from it runs after
    // the upload and the reward window.
    Continue(true);
    co_return BrainCloudLoginResult::Success;
}

engine::Task<void> BrainCloudIdentityHelper::GrantLoginReward() {
    auto* defs = GameState::TryGet<Core::Controller::DefsController>();
    // A missing controller or config does not stop the grant; the single soft-currency item is
    // then built with an amount of 0. With a configured reward of 100 the item holds 100.
    const auto info = defs ? defs->BrainCloudLoginInfo() : nullptr;
    Core::Config::RewardItemInfoList rewards{std::make_shared<Core::Config::RewardItemInfo>(
        ::Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(::Dozered::Common::Enum::CurrencyType::Soft),
        Core::Config::RewardItemType::Currency, info ? info->SoftCurrencyLoginReward : 0)};
    // The reward is queued before the window is opened, since the window shows what is pending on
    // the same track. The window gets a token of its own, so cancelling the login does not reach
    // it.
    if (auto* state = GameState::Instance())
        state->Require<Core::Controller::RewardsController>().AddPendingRewards(rewards, "braincloud_login",
                                                                               Core::Rewards::RewardsTrack::General);
    // The general track's reward window; at once with nothing to show.
    auto window = Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, {},
                                                                              Core::Rewards::RewardsTrack::General);
    co_await window;
}

engine::Task<bool> BrainCloudIdentityHelper::LoginExternalService(LoginType loginType, AuthenticationType type,
                                                                  engine::CancellationToken ct) {
    // Signs in to the external service only; the back-end session and the continue action are not
    // involved.
    const auto helper = GetIdentityHelper(type);
    auto login = helper->LoginExternalService(loginType, std::move(ct));
    co_return co_await login;
}

void BrainCloudIdentityHelper::LogoutExternalService(AuthenticationType type) { GetIdentityHelper(type)->LogoutExternalService(); }

engine::Task<BrainCloudAuthServiceResult> BrainCloudIdentityHelper::DetachIdentityAsync(AuthenticationType type,
                                                                                        engine::CancellationToken ct) {
    const auto helper = GetIdentityHelper(type);
    auto detach = helper->DetachIdentity(std::move(ct));
    BrainCloudAuthServiceResult result = co_await detach;
    // Handled before returning, so on failure the caller receives a result that has already been
    // logged and shown to the player.
    HandleBrainCloudDetachIdentityResult(result);
    co_return result;
}

void BrainCloudIdentityHelper::HandleBrainCloudDetachIdentityResult(const BrainCloudAuthServiceResult& result) {
    if (result.IsSuccess()) {
        // The detached identity may still be in the client's cache, which the login's decisions
        // read, so a refresh is started. Success does not call the continue action.
        RefreshIdentities();
        return;
    }
    Log::TraceException(std::runtime_error("BrainCloudIdentityHelper.HandleDetachIdentityResult: Detach identity error: " +
                                           std::string(QF::Auth::BrainCloud::ToString(result.ErrorType()))),
                        true);
    // Shown whatever the constructor's flag says; through this window the continue action can
    // receive false.
    ShowErrorWindow("BrainCloudIdentityHelper.HandleDetachIdentityResult: " + ErrorName(result.ErrorType()));
}

void BrainCloudIdentityHelper::ShowErrorWindow(const std::string& devErrorText) {
    // The window outlives this frame: it keeps its own copy of the continue action.
    Common::UI::CommonWindowsHelper::ShowErrorWindow(Common::UI::ErrorWindowType::GameError, devErrorText, false,
                                                     [continueAction = _continueAction] {
                                                         // An error window can only report failure, and an
                                                         // empty action is allowed and skipped.
                                                         if (continueAction) continueAction(false);
                                                     });
}

void BrainCloudIdentityHelper::Continue(bool success) const {
    // Callers that need no continuation may pass an empty action; calling an empty std::function
    // would throw.
    if (_continueAction) _continueAction(success);
}

}  // namespace Dozered::Account::Identity
