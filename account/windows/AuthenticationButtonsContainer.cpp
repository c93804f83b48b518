/*
 * Runs the login, logout and account deletion flows behind a set of account buttons. A click goes
 * through RunFlow, which admits one coroutine at a time, gives it a cancellation source and cleans
 * up when it ends; the continue button calls the host directly. The flows share the panel's
 * callbacks, busy flag and weak reference to the source, and check a handle to the panel after a
 * wait before they touch it again. Init must come before the buttons are used, and DeInit or
 * OnDestroy drops the subscription and cancels what still runs.
 */
#include "account/windows/AuthenticationButtonsContainer.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "account/controller/CloudController.h"
#include "account/identity/BrainCloudIdentityHelper.h"
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/state/GameState.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "foundation/logging/Log.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Account::Windows {

using Common::UI::CommonWindowsHelper;
using Core::State::GameState;
using Identity::AuthenticationParameters;
using Identity::BrainCloudIdentityHelper;
using Identity::BrainCloudLoginResult;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::BrainCloud::BrainCloudAuthServiceErrorType;
using QF::Auth::BrainCloud::LoginType;
using QF::Utils::Logger::Log;

namespace {

// A handle that resolves to nothing is skipped, so a host may leave out buttons it has no place
// for.
void SetShown(const ButtonHandle& button, bool shown) {
    if (auto* wrapper = button.Get()) wrapper->Object()->SetActive(shown);
}

void SetShown(const ObjectHandle& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

std::string TypeName(platform::backend::AuthenticationType type) { return std::string(platform::backend::ToString(type)); }


// Null while no cloud controller is registered; callers must check the pointer before using it.
Core::Controller::CloudController* Cloud() { return GameState::TryGet<Core::Controller::CloudController>(); }

bool IsCached(platform::backend::AuthenticationType type) {
    const auto& types = BrainCloudAuthService::CachedAuthTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

void LogError(const std::string& message) { Log::TraceError(DarividIvuDov::Behaviour, message); }

}  // namespace

// ---- loading scope

AuthenticationButtonsContainer::LoadingContext::LoadingContext(AuthenticationButtonsContainer& owner)
    : _owner(owner.HandleAs<AuthenticationButtonsContainer>()) {
    // Scopes are counted, so overlapping ones keep the cover up until the last ends: 1, 2, 1, 0
    // hides it only at 0.
    ++owner._loadingScopes;
    SetShown(owner.LoadingAnimationRoot, true);
}

AuthenticationButtonsContainer::LoadingContext::~LoadingContext() {
    // The scope lives in a coroutine frame that can outlast the panel, so the panel is looked up
    // again through its handle here.
    auto* owner = _owner.Get();
    if (!owner) return;
    if (--owner->_loadingScopes <= 0) {
        owner->_loadingScopes = 0;
        SetShown(owner->LoadingAnimationRoot, false);
    }
}

// ---- set-up

void AuthenticationButtonsContainer::Init(std::function<void(bool)> continueAction,
                                          std::function<void()> goToEntryPointAction, Mode mode,
                                          bool showDeleteUserButton, bool showContinueButton) {
    // Init may be called again on the same panel: callbacks and options are replaced, click
    // listeners are swapped and the event subscription is kept.
    _continueAction = std::move(continueAction);
    _goToEntryPointAction = std::move(goToEntryPointAction);
    _loginWindowMode = mode;
    _showDeleteUserButton = showDeleteUserButton;
    _showContinueButton = showContinueButton;
    UpdateButtonsActive();
    const auto self = HandleAs<AuthenticationButtonsContainer>();
    // Listeners hold a handle and not a raw pointer, so a click that arrives after the panel is
    // destroyed does nothing.
    const auto bind = [&self](const ButtonHandle& button, void (AuthenticationButtonsContainer::*handler)()) {
        if (auto* wrapper = button.Get())
            wrapper->RemoveAllAndAddListener([self, handler] {
                if (auto* panel = self.Get()) (panel->*handler)();
            });
    };
    bind(FacebookLoginButton, &AuthenticationButtonsContainer::OnFacebookLoginClick);
    bind(FacebookLogoutButton, &AuthenticationButtonsContainer::OnFacebookLogoutClick);
    bind(AppleLoginButton, &AuthenticationButtonsContainer::OnAppleLoginClick);
    bind(AppleLogoutButton, &AuthenticationButtonsContainer::OnAppleLogoutClick);
    bind(GameCenterLoginButton, &AuthenticationButtonsContainer::OnGameCenterLoginClick);
    bind(GameCenterLogoutButton, &AuthenticationButtonsContainer::OnGameCenterLogoutClick);
    bind(GoogleLoginButton, &AuthenticationButtonsContainer::OnGoogleLoginClick);
    bind(GoogleLogoutButton, &AuthenticationButtonsContainer::OnGoogleLogoutClick);
    bind(UniversalLoginButton, &AuthenticationButtonsContainer::OnUniversalLoginClick);
    bind(UniversalLogoutButton, &AuthenticationButtonsContainer::OnUniversalLogoutClick);
    bind(DeleteUserButton, &AuthenticationButtonsContainer::OnDeleteUserClick);
    bind(ContinueButton, &AuthenticationButtonsContainer::OnContinueClick);
    // This action captures the raw panel pointer, so it must be unsubscribed before the panel
    // dies. The flag keeps a repeated Init from subscribing twice.
    if (!_subscribed) {
        _onCachedAuthTypesChanged = QF::Events::Action<>([this] { UpdateButtonsActive(); });
        BrainCloudAuthService::OnCachedAuthTypesChanged().Subscribe(this, _onCachedAuthTypesChanged);
        _subscribed = true;
    }
    SetShown(LoadingAnimationRoot, false);
}

void AuthenticationButtonsContainer::DeInit() {
    // The callbacks are emptied before the cancel, so a flow that resumes because of it finds no
    // entry point action to call. The panel stays busy until that flow has really ended.
    _continueAction = {};
    _goToEntryPointAction = {};
    Unsubscribe();
    CancelRunningFlow();
}

void AuthenticationButtonsContainer::OnDestroy() {
    // Covers a panel destroyed without DeInit. After a DeInit both calls are harmless: the flag
    // stops the first, and cancelling again changes nothing.
    Unsubscribe();
    CancelRunningFlow();
    engine::Component::OnDestroy();
}

void AuthenticationButtonsContainer::Unsubscribe() {
    if (!_subscribed) return;
    BrainCloudAuthService::OnCachedAuthTypesChanged().Unsubscribe(_onCachedAuthTypesChanged);
    _subscribed = false;
}

engine::CancellationToken AuthenticationButtonsContainer::CancellationToken() const {
    // A cancelled flow still yields its own, already cancelled token here, because cancelling does
    // not clear the weak reference.
    const auto source = _cancellationTokenSource.lock();
    return source ? source->Token() : engine::CancellationToken();
}

// Recomputes the visibility of all buttons and markers from the current state. Init calls it once
// and the cached-types event calls it after that, so no flow has to refresh the buttons itself.
void AuthenticationButtonsContainer::UpdateButtonsActive() {
    auto* cloud = Cloud();
    struct Pair {
        const ButtonHandle& login;
        const ButtonHandle& logout;
        bool enabled;
        bool loggedIn;
    };
    // Without a cloud controller this is false for every type, and the enabled flags below are
    // false as well, which hides the provider buttons.
    const auto full = [cloud](AuthenticationType type) { return cloud && cloud->IsFullyLoggedIn(type); };
    const Pair pairs[] = {
        {FacebookLoginButton, FacebookLogoutButton, cloud && cloud->IsFacebookLoginEnabled(), full(AuthenticationType::Facebook)},
        {AppleLoginButton, AppleLogoutButton, cloud && cloud->IsAppleLoginEnabled(), full(AuthenticationType::Apple)},
        {GoogleLoginButton, GoogleLogoutButton, cloud && cloud->IsGoogleLoginEnabled(), full(AuthenticationType::Google)},
        {UniversalLoginButton, UniversalLogoutButton, cloud && cloud->IsUniversalLoginEnabled(),
         full(AuthenticationType::Universal)},
        // Game Center counts by the cached identities alone, not by the platform's player.
        {GameCenterLoginButton, GameCenterLogoutButton, cloud && cloud->IsGameCenterLoginEnabled(),
         IsCached(AuthenticationType::GameCenter)},
    };
    // An enabled provider shows exactly one of its two buttons, a disabled one shows neither.
    // Enabled and logged in gives login hidden, logout shown.
    for (const auto& pair : pairs) {
        SetShown(pair.login, pair.enabled && !pair.loggedIn);
        SetShown(pair.logout, pair.enabled && pair.loggedIn);
    }
    const bool noIdentity = BrainCloudAuthService::CachedAuthTypes().empty();
    // Deletion is offered only if the host asked for it, the session is authenticated and at least
    // one identity is cached.
    SetShown(DeleteUserButton, _showDeleteUserButton && BrainCloudAuthService::IsAuthenticated() && !noIdentity);
    SetShown(ContinueButton, _showContinueButton);
    for (const auto& marker : LoginRewardIndicators) SetShown(marker, noIdentity);
}

// ---- clicks

void AuthenticationButtonsContainer::Start(engine::Task<void> (AuthenticationButtonsContainer::*flow)(AuthenticationType),
                                           AuthenticationType type) {
    // The lambda only calls the member coroutine and hands back its task. The coroutine keeps its
    // own copy of the arguments, so the captures need not outlive RunFlow.
    RunFlow([this, flow, type] { return (this->*flow)(type); });
}

void AuthenticationButtonsContainer::StartLogout(AuthenticationType type) {
    // False marks the first attempt; TryLogoutAsync passes true when it calls itself again after
    // refreshing the identities.
    RunFlow([this, type] { return TryLogoutAsync(type, false); });
}

void AuthenticationButtonsContainer::OnDeleteUserClick() {
    RunFlow([this] { return DeleteUserAsync(); });
}

void AuthenticationButtonsContainer::OnContinueClick() {
    // Starts no flow, so it also works while one runs: the host's closing cancels that one.
    // A copy: the host's closing clears the field while it runs.
    if (auto continueAction = _continueAction) continueAction(true);
}

void AuthenticationButtonsContainer::RunFlow(std::function<engine::Task<void>()> flow) {
    // One flow at a time: a second one would cancel the first one's logout or deletion half-way.
    if (_flowRunning) return;
    // Set before flow() is called, so the panel already counts as busy when the flow's first step
    // runs.
    _flowRunning = true;
    // The flow's source lives in this coroutine's frame until the flow has
    // ended: the panel's tokens and its cancel on closing always reach a live
    // source, and nothing touches it once the flow is gone.
    auto source = CreateCancellationTokenSource();
    // The wrapper captures nothing and takes its arguments by value. They move into the coroutine
    // frame, so they remain valid after RunFlow has returned and its local lambda is gone.
    auto run = [](engine::Handle<AuthenticationButtonsContainer> self, std::shared_ptr<engine::CancellationTokenSource> source,
                  engine::Task<void> task) -> engine::Task<void> {
        // The exception is kept aside so that the cleanup below runs after a failure too. Without
        // that, one throwing flow would leave the panel busy for good.
        std::exception_ptr failure;
        try {
            co_await task;
        } catch (...) {
            failure = std::current_exception();
        }
        // Whatever still listens to the flow's token stops with it.
        source->Cancel();
        if (auto* panel = self.Get()) {
            panel->_flowRunning = false;
            // The frame still holds the source at this point, so the weak reference would not yet
            // count as expired. Clearing it lets the next flow create its source without a false
            // report, and the comparison leaves a source of another flow alone.
            if (panel->_cancellationTokenSource.lock() == source) panel->_cancellationTokenSource.reset();
        }
        // Rethrown only after the panel is free again, so the failure still reaches the forgotten
        // task.
        if (failure) std::rethrow_exception(failure);
    };
    // The source exists before flow() is called, so CancellationToken() already gives the new
    // token to a flow that asks for it in its first step.
    auto running = run(HandleAs<AuthenticationButtonsContainer>(), std::move(source), flow());
    std::move(running).Forget();
}

// ---- flows

engine::Task<void> AuthenticationButtonsContainer::LoginAsync(AuthenticationType type) {
    // Taken before the first wait: the panel may be destroyed while the login is pending, and the
    // raw pointer cannot tell.
    const auto self = HandleAs<AuthenticationButtonsContainer>();
    LoadingContext loading(*this);
    BrainCloudIdentityHelper helper(_continueAction, true);
    auto login = helper.LoginAsync(type, AuthenticationParameters(LoginType::Manual, false, CancellationToken(), false));
    const BrainCloudLoginResult result = co_await login;
    if (!self.Get()) co_return;
    // Only Success is logged as true. NeedReplaceState counts as false here although it goes on to
    // the entry point below.
    Analytics::GameAnalytics::Instance().LogEvent(
        Analytics::BrainCloudLoginEvent(TypeName(type), result == BrainCloudLoginResult::Success, Common::UI::ToString(_loginWindowMode)));
    if (result == BrainCloudLoginResult::NeedReplaceState) GoToEntryPoint();
}

// Picks the kind of logout by the number of fully logged-in identities. For Facebook: Facebook
// alone leads to a full logout, Facebook with Apple detaches just Facebook, Apple alone is logged
// as an error, and none leads to one refresh and a second attempt.
engine::Task<void> AuthenticationButtonsContainer::TryLogoutAsync(AuthenticationType type, bool repeat) {
    const auto self = HandleAs<AuthenticationButtonsContainer>();
    if (!BrainCloudAuthService::IsAuthenticated()) {
        LogError("AuthenticationButtonsContainer.TryLogout: not authenticated");
        LogQuit(type, false);
        co_return;
    }
    // These are signed out on the platform; the window tells how.
    if (type == AuthenticationType::Google || type == AuthenticationType::GameCenter) {
        // The window is not awaited, so the flow ends at once and the buttons react again while it
        // is open. No quit event is logged on this path.
        auto instructions = CommonWindowsHelper::ShowLogoutInformationWindow(type);
        std::move(instructions).Forget();
        co_return;
    }
    // Narrows the cached identities to those the cloud controller reports as fully logged in.
    // Without a controller the list stays empty and the retry branch below is taken.
    std::vector<AuthenticationType> active;
    auto* cloud = Cloud();
    for (const auto cached : BrainCloudAuthService::CachedAuthTypes())
        if (cloud && cloud->IsFullyLoggedIn(cached)) active.push_back(cached);
    if (active.empty()) {
        // The flag limits the recursion to one level: an empty list on the second attempt ends in
        // an error and a failed quit event.
        if (repeat) {
            LogError("AuthenticationButtonsContainer.TryLogout: no cached auth types after retry");
            LogQuit(type, false);
            co_return;
        }
        auto update = TryUpdateIdentitiesAsync();
        const bool updated = co_await update;
        // A failed refresh has already been logged by TryUpdateIdentitiesAsync, so the flow just
        // ends.
        if (!updated || !self.Get()) co_return;
        // Awaited, so the panel stays busy through the second attempt.
        auto again = TryLogoutAsync(type, true);
        co_await again;
        co_return;
    }
    const auto logoutChoice = [type](std::function<void()> hide, std::function<void()> confirm) {
        CommonWindowsHelper::TryShowLoginInformationWindowLogoutChoice(std::move(hide), std::move(confirm), TypeName(type));
    };
    if (active.size() == 1) {
        // With a single identity the mismatch is caught before the player is asked anything.
        if (active.front() != type) {
            LogError("AuthenticationButtonsContainer.TryLogout: cached auth type '" + TypeName(active.front()) +
                     "' does not match '" + TypeName(type) + "'");
            LogQuit(type, false);
            co_return;
        }
        auto confirmation = RequestConfirmation(logoutChoice);
        const bool confirmed = co_await confirmation;
        // A refusal ends the flow without a quit event. The handle must be checked too, since the
        // dialog can stay open for long.
        if (!confirmed || !self.Get()) co_return;
        auto logout = FinalizeFullLogoutAsync(type);
        co_await logout;
        co_return;
    }
    auto confirmation = RequestConfirmation(logoutChoice);
    const bool confirmed = co_await confirmation;
    if (!confirmed || !self.Get()) co_return;
    // Works on the list gathered before the dialog, so a change of identities while it was open is
    // not seen here.
    if (std::find(active.begin(), active.end(), type) == active.end()) {
        LogError("AuthenticationButtonsContainer.TryLogout: cached auth types do not contain '" + TypeName(type) + "'");
        LogQuit(type, false);
        co_return;
    }
    // At least one other identity remains, so the session goes on and only this provider is
    // detached.
    auto logout = FinalizePartialLogoutAsync(type);
    co_await logout;
}

engine::Task<bool> AuthenticationButtonsContainer::TryUpdateIdentitiesAsync() {
    // The cover spans just this call. It is gone before the second logout attempt opens its
    // dialog.
    LoadingContext loading(*this);
    auto identities = BrainCloudAuthService::GetIdentities(CancellationToken());
    const auto answer = co_await identities;
    if (answer.first.IsSuccess()) co_return true;
    LogError("AuthenticationButtonsContainer.TryUpdateIdentities: Get identities error: " +
             std::string(QF::Auth::BrainCloud::ToString(answer.first.ErrorType())));
    co_return false;
}

// Ends the whole session in a fixed order: save and upload, back-end logout, provider sign-out,
// notice, entry point. The loading scope spans all of it, the notice included.
engine::Task<void> AuthenticationButtonsContainer::FinalizeFullLogoutAsync(AuthenticationType type) {
    const auto self = HandleAs<AuthenticationButtonsContainer>();
    LoadingContext loading(*this);
    // The cloud holds this account's progress before the session ends.
    if (auto* state = GameState::Instance()) {
        // Must come before Logout, while the session that the upload belongs to still exists.
        auto upload = state->SaveAndUploadAsync(true, CancellationToken());
        co_await upload;
    }
    if (!self.Get()) co_return;
    BrainCloudAuthService::ResetStateDataToReplace(BrainCloudAuthService::MainEntityType);
    auto logout = BrainCloudAuthService::Logout(CancellationToken());
    const auto result = co_await logout;
    if (!self.Get()) co_return;
    // Logged before the early return, so failed logouts are recorded too.
    LogQuit(type, result.IsSuccess());
    if (!result.IsSuccess()) co_return;
    // Reached only after the back-end accepted the logout; a failure leaves the provider signed
    // in. The helper gets an empty callback, as no continue step follows.
    BrainCloudIdentityHelper({}, true).LogoutExternalService(type);
    auto notice = ShowInformationWindow([type](std::function<void()> hide) {
        CommonWindowsHelper::TryShowLoginInformationWindowLogoutInformation(std::move(hide), TypeName(type));
    });
    co_await notice;
    // The wait also ends when the panel is destroyed, so the handle decides whether there is still
    // a host to send on.
    if (self.Get()) GoToEntryPoint();
}

// Detaches one provider and stays on the panel, since the session continues. Unlike the full
// logout it does not go to the entry point, and the cover is already hidden when the notice
// appears.
engine::Task<void> AuthenticationButtonsContainer::FinalizePartialLogoutAsync(AuthenticationType type) {
    const auto self = HandleAs<AuthenticationButtonsContainer>();
    auto detach = DetachIdentityAsync(type);
    const bool detached = co_await detach;
    if (!self.Get()) co_return;
    LogQuit(type, detached);
    if (!detached) co_return;
    auto notice = ShowInformationWindow([type](std::function<void()> hide) {
        CommonWindowsHelper::TryShowLoginInformationWindowLogoutInformation(std::move(hide), TypeName(type));
    });
    co_await notice;
}

engine::Task<bool> AuthenticationButtonsContainer::DetachIdentityAsync(AuthenticationType type) {
    // After the wait nothing here touches the panel directly, and the scope's destructor goes
    // through its own handle, so no check of the panel is needed.
    LoadingContext loading(*this);
    BrainCloudIdentityHelper helper(_continueAction, true);
    auto detach = helper.DetachIdentityAsync(type, CancellationToken());
    const auto result = co_await detach;
    co_return result.IsSuccess();
}

// Asks for confirmation, deletes the user on the back-end, signs out of the attached providers,
// shows a notice and goes to the entry point. A failed deletion leaves the providers untouched.
engine::Task<void> AuthenticationButtonsContainer::DeleteUserAsync() {
    const auto self = HandleAs<AuthenticationButtonsContainer>();
    if (!BrainCloudAuthService::IsAuthenticated()) {
        LogError("AuthenticationButtonsContainer.DeleteUserAsync: not authenticated");
        co_return;
    }
    auto confirmation = RequestConfirmation([](std::function<void()> hide, std::function<void()> confirm) {
        CommonWindowsHelper::TryShowLoginInformationWindowDeleteUserChoice(std::move(hide), std::move(confirm));
    });
    const bool confirmed = co_await confirmation;
    if (!confirmed || !self.Get()) co_return;
    // Opened after the confirmation, so the cover does not appear while the player is still
    // choosing.
    LoadingContext loading(*this);
    // A copy taken before the deletion: the cached list may change with the account, and each
    // provider in it still has to be signed out afterwards.
    const std::vector<AuthenticationType> attached = BrainCloudAuthService::CachedAuthTypes();
    auto deletion = BrainCloudAuthService::DeleteUser(CancellationToken());
    const auto result = co_await deletion;
    if (!self.Get()) co_return;
    // Cancelled is what closing the host leads to, so it ends quietly and shows no error window.
    if (result.ErrorType() == BrainCloudAuthServiceErrorType::Cancelled) co_return;
    if (!result.IsSuccess()) {
        const std::string error(QF::Auth::BrainCloud::ToString(result.ErrorType()));
        Log::TraceException(std::runtime_error("AuthenticationButtonsContainer.DeleteUserAsync: Delete user error: " + error),
                            true);
        CommonWindowsHelper::ShowErrorWindow(Common::UI::ErrorWindowType::GameError,
                                             "AuthenticationButtonsContainer.DeleteUserAsync: BrainCloudAuthServiceErrorType." +
                                                 error,
                                             false, [self] {
                                                 // The error window can outlive this flow and the
                                                 // panel, so its callback looks the panel up again.
                                                 // It passes false to the host, where the continue
                                                 // button passes true.
                                                 auto* panel = self.Get();
                                                 if (!panel) return;
                                                 if (auto continueAction = panel->_continueAction) continueAction(false);
                                             });
        co_return;
    }
    BrainCloudIdentityHelper helper({}, true);
    for (const auto type : attached) helper.LogoutExternalService(type);
    auto notice = ShowInformationWindow([](std::function<void()> hide) {
        CommonWindowsHelper::TryShowLoginInformationWindowDeleteUserInformation(std::move(hide));
    });
    co_await notice;
    if (self.Get()) GoToEntryPoint();
}

// Turns a dialog with two callbacks into an awaitable answer. Confirm followed by hide gives true,
// hide alone gives false.
engine::Task<bool> AuthenticationButtonsContainer::RequestConfirmation(ShowChoice showWindowAction) {
    const auto self = HandleAs<AuthenticationButtonsContainer>();
    // Shared ownership, because the dialog's callbacks may still fire after this coroutine has
    // ended with a destroyed panel.
    auto hidden = std::make_shared<bool>(false);
    auto confirmed = std::make_shared<bool>(false);
    showWindowAction([hidden] { *hidden = true; }, [confirmed] { *confirmed = true; });
    // Once per frame until the dialog has closed; a destroyed panel counts as a refusal.
    auto wait = engine::WaitWhile([hidden, self] { return !*hidden && self.Get(); });
    // Only hide ends the wait; confirm just sets its flag. The next step therefore starts once the
    // dialog has reported its close, and cancelling the flow's token does not cut this short.
    co_await wait;
    co_return self.Get() && *confirmed;
}

engine::Task<void> AuthenticationButtonsContainer::ShowInformationWindow(ShowNotice showWindowAction) {
    const auto self = HandleAs<AuthenticationButtonsContainer>();
    // The dialog before it reports its close while it still fades out; the
    // notice, of the same window type, waits for it to go.
    const Common::UI::WindowType dialog{CommonWindowsHelper::LoginInformationWindow};
    auto gone = engine::WaitWhile([dialog, self] { return CommonWindowsHelper::IsShowIgnored(dialog) && self.Get(); });
    co_await gone;
    if (!self.Get()) co_return;
    auto hidden = std::make_shared<bool>(false);
    // The action must see to it that hide is called in the end: until then the flow, and with it
    // the panel, stays busy.
    showWindowAction([hidden] { *hidden = true; });
    auto wait = engine::WaitWhile([hidden, self] { return !*hidden && self.Get(); });
    co_await wait;
}

// ---- bookkeeping

std::shared_ptr<engine::CancellationTokenSource> AuthenticationButtonsContainer::CreateCancellationTokenSource() {
    // RunFlow clears the reference at the end of each flow, so a live source here is unexpected.
    // It is reported and cancelled, and the new one then takes its place.
    if (!_cancellationTokenSource.expired()) {
        Log::TraceException(
            std::runtime_error("AuthenticationButtonsContainer.CreateCancellationTokenSource: CancellationTokenSource already exists"),
            true);
        CancelRunningFlow();
    }
    auto source = std::make_shared<engine::CancellationTokenSource>();
    // Only a weak reference stays in the panel. The caller must hold the returned pointer, or the
    // source is destroyed at once and CancellationToken() falls back to the none-token.
    _cancellationTokenSource = source;
    return source;
}

// Leaves the busy flag alone: the flow clears it itself when it ends, so no new flow can start in
// between.
void AuthenticationButtonsContainer::CancelRunningFlow() {
    // Held here only while it is cancelled; the flow keeps it alive till its
    // end, and its later steps get the cancelled token too.
    if (const auto source = _cancellationTokenSource.lock()) source->Cancel();
}

void AuthenticationButtonsContainer::GoToEntryPoint() {
    // A copy: the host's closing clears the field while it runs.
    if (auto goToEntryPoint = _goToEntryPointAction) goToEntryPoint();
}

// Records the outcome of a logout attempt. Refused confirmations, sign-out instructions and
// account deletions do not pass through here.
void AuthenticationButtonsContainer::LogQuit(AuthenticationType type, bool result) {
    Analytics::GameAnalytics::Instance().LogEvent(Analytics::BrainCloudQuitEvent(TypeName(type), result));
}

}  // namespace Dozered::Account::Windows
