#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "platform/backend/AuthenticationType.h"
#include "ui/windows/WindowSetUps.h"

namespace engine {
class GameObject;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Account::Windows {

using ButtonHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;
using ObjectHandle = engine::Handle<engine::GameObject>;

// The account buttons of the login window and the login screen: per provider a
// login or a logout button, the delete-account and continue buttons where the
// host asks for them, the login-reward markers while no identity is attached,
// and a loading cover while a flow runs.
//
// Each click starts one flow and does not wait for it. While a flow runs
// (its confirmation dialogs included) further clicks that would start one are
// ignored, so two flows never overlap; continue still reaches the host. Each flow owns its cancellation source for as long as it
// runs; the panel only looks at it (to hand out its token, and to cancel it
// when the host closes), so nothing cancels a source after its flow is gone.
class AuthenticationButtonsContainer : public engine::Component {
public:
    using AuthenticationType = platform::backend::AuthenticationType;
    using Mode = Common::UI::LoginWindowMode;
    // Shows a dialog: the hide callback first, then the confirm callback.
    using ShowChoice = std::function<void(std::function<void()> hide, std::function<void()> confirm)>;
    using ShowNotice = std::function<void(std::function<void()> hide)>;

    ButtonHandle FacebookLoginButton, FacebookLogoutButton;
    ButtonHandle AppleLoginButton, AppleLogoutButton;
    ButtonHandle GameCenterLoginButton, GameCenterLogoutButton;
    ButtonHandle GoogleLoginButton, GoogleLogoutButton;
    ButtonHandle UniversalLoginButton, UniversalLogoutButton;
    ButtonHandle DeleteUserButton;
    ButtonHandle ContinueButton;
    std::vector<ObjectHandle> LoginRewardIndicators;
    ObjectHandle LoadingAnimationRoot;

    void Init(std::function<void(bool)> continueAction, std::function<void()> goToEntryPointAction, Mode mode,
              bool showDeleteUserButton, bool showContinueButton);
    void DeInit();

    // The token of the flow that runs now; the none-token while none does.
    engine::CancellationToken CancellationToken() const;
    // A flow runs: clicks are ignored until it ends.
    bool IsBusy() const { return _flowRunning; }

    // The click handlers.
    void OnFacebookLoginClick() { Start(&AuthenticationButtonsContainer::LoginAsync, AuthenticationType::Facebook); }
    void OnFacebookLogoutClick() { StartLogout(AuthenticationType::Facebook); }
    void OnAppleLoginClick() { Start(&AuthenticationButtonsContainer::LoginAsync, AuthenticationType::Apple); }
    void OnAppleLogoutClick() { StartLogout(AuthenticationType::Apple); }
    void OnGameCenterLoginClick() { Start(&AuthenticationButtonsContainer::LoginAsync, AuthenticationType::GameCenter); }
    void OnGameCenterLogoutClick() { StartLogout(AuthenticationType::GameCenter); }
    void OnGoogleLoginClick() { Start(&AuthenticationButtonsContainer::LoginAsync, AuthenticationType::Google); }
    void OnGoogleLogoutClick() { StartLogout(AuthenticationType::Google); }
    void OnUniversalLoginClick() { Start(&AuthenticationButtonsContainer::LoginAsync, AuthenticationType::Universal); }
    void OnUniversalLogoutClick() { StartLogout(AuthenticationType::Universal); }
    void OnDeleteUserClick();
    void OnContinueClick();

protected:
    void OnDestroy() override;

private:
    // Shows the loading cover while a step of a flow runs (a back-end call, an
    // upload, a closing notice); hides it again at its end unless the panel
    // is gone.
    class LoadingContext {
    public:
        explicit LoadingContext(AuthenticationButtonsContainer& owner);
        ~LoadingContext();
        LoadingContext(const LoadingContext&) = delete;
        LoadingContext& operator=(const LoadingContext&) = delete;

    private:
        engine::Handle<AuthenticationButtonsContainer> _owner;
    };

    void UpdateButtonsActive();
    void Start(engine::Task<void> (AuthenticationButtonsContainer::*flow)(AuthenticationType), AuthenticationType type);
    void StartLogout(AuthenticationType type);
    void RunFlow(std::function<engine::Task<void>()> flow);

    engine::Task<void> LoginAsync(AuthenticationType type);
    engine::Task<void> TryLogoutAsync(AuthenticationType type, bool repeat);
    engine::Task<bool> TryUpdateIdentitiesAsync();
    engine::Task<void> FinalizeFullLogoutAsync(AuthenticationType type);
    engine::Task<void> FinalizePartialLogoutAsync(AuthenticationType type);
    engine::Task<bool> DetachIdentityAsync(AuthenticationType type);
    engine::Task<void> DeleteUserAsync();
    engine::Task<bool> RequestConfirmation(ShowChoice showWindowAction);
    engine::Task<void> ShowInformationWindow(ShowNotice showWindowAction);

    std::shared_ptr<engine::CancellationTokenSource> CreateCancellationTokenSource();
    // Cancels the running flow's source, if a flow still runs.
    void CancelRunningFlow();
    void LogQuit(AuthenticationType type, bool result);
    void GoToEntryPoint();
    void Unsubscribe();

    std::function<void(bool)> _continueAction;
    std::function<void()> _goToEntryPointAction;
    Mode _loginWindowMode = Mode::Launch;
    bool _showDeleteUserButton = false;
    bool _showContinueButton = false;
    // The running flow's source; the flow owns it (see RunFlow).
    std::weak_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    int _loadingScopes = 0;
    bool _flowRunning = false;
    bool _subscribed = false;
    QF::Events::Action<> _onCachedAuthTypesChanged;
};

}  // namespace Dozered::Account::Windows
