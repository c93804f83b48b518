#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "auth/gamecenter/GameCenterAuthService.h"
#include "core/events/LevelEvents.h"
#include "core/events/ShopEvents.h"
#include "core/state/BaseStateController.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "foundation/events/EventManager.h"
#include "platform/backend/AuthenticationType.h"

namespace Dozered::Core::Controller::State {

class CloudControllerState : public BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CloudControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }

    int32_t NextEntityVersion = 0;
    bool LoginRewardReceived = false;
    // The smallest time point: not before anything.
    DateTime LaunchReminderTimeoutEnd = DateTime::min();
    DateTime RegularReminderTimeoutEnd = DateTime::min();
    DateTime YouSureWarningTimeoutEnd = DateTime::min();
    bool IsAnonymousStateUploadOverrideEnabled = false;
};

void to_json(nlohmann::ordered_json& json, const CloudControllerState& state);
void from_json(const nlohmann::ordered_json& json, CloudControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "cloud". Which sign-in providers the game offers here, the saved account
// settings (the next expected version of the cloud copy, the login reward, the
// reminder time-outs, the anonymous-upload override), whether the back-end
// profile still matches the providers signed in on the device, and the upload
// of the whole game state as the cloud copy "Main" (optimistic versions: every
// upload names the version it expects to overwrite).
class CloudController : public Core::State::BaseStateController<Core::Controller::State::CloudControllerState,
                                                                Core::Controller::State::BaseState> {
public:
    using AuthenticationType = platform::backend::AuthenticationType;
    using DateTime = std::chrono::system_clock::time_point;

    enum class LoginCheckResult : int32_t {
        FullLogin = 0,
        NotPresentedInBraincloudCache = 1,
        NotSupportedOnDevice = 2,
        NotAllowedByConfigs = 3,
        NotLoggedIntoExternalService = 4,
        CredentialsAreDifferentFromOneUsedInThisBraincloudAccount = 5,
        BraincloudIsNotAuthenticated = 6
    };

    explicit CloudController(Core::State::GameState& owner);
    ~CloudController() override;

    void Init() override;
    void PostLoad() override;
    void Reset() override;

    // Provider switches, read anew every time.
    static bool IsLoginSupportingPlatform();
    bool IsFacebookLoginEnabled() const;
    bool IsGoogleLoginEnabled() const;
    bool IsAppleLoginEnabled() const;
    bool IsGameCenterLoginEnabled() const;
    bool IsUniversalLoginEnabled() const;
    bool IsAnyAuthenticatedLoginEnabled() const;
    bool IsGpgsAutologinEnabled() const;
    bool IsGameCenterAutoLoginEnabled() const;
    bool IsAnonymousLoginEnabled() const;
    // Tests and debug tools force the answer of IsAnyAuthenticatedLoginEnabled.
    void SetAnyAuthenticatedLoginEnabled(bool enabled) { _anyLoginOverride = enabled; }

    // Account checks.
    bool IsLoginAllowed(AuthenticationType type) const;
    std::string GetCurrentExternalId(AuthenticationType type) const;
    LoginCheckResult CheckFullLogin(AuthenticationType type) const;
    bool IsFullyLoggedIn(AuthenticationType type) const { return CheckFullLogin(type) == LoginCheckResult::FullLogin; }
    std::vector<AuthenticationType> FullyLoggedInAuthTypes() const;
    bool IsForceLogoutNeeded() const;

    // Upload.
    bool IsStateUploadEnabled() const;
    bool IsStateUploadAllowed() const;
    bool IsStateUploadInProgress() const { return _uploadStateCancellationTokenSource != nullptr; }
    // Real seconds since the last successful upload of this process; the largest float before any.
    float TimeSinceLastUpload() const;
    void UploadState();
    engine::Task<void> UploadStateAsync(engine::CancellationToken externalCancellationToken = {});

    // Saved settings: a setter requests an unforced save only when the value changed.
    int32_t NextEntityVersion() const { return _state->NextEntityVersion; }
    void SetNextEntityVersion(int32_t value);
    bool LoginRewardReceived() const { return _state->LoginRewardReceived; }
    void SetLoginRewardReceived(bool value);
    DateTime LaunchReminderTimeoutEnd() const { return _state->LaunchReminderTimeoutEnd; }
    void SetLaunchReminderTimeoutEnd(DateTime value);
    DateTime RegularReminderTimeoutEnd() const { return _state->RegularReminderTimeoutEnd; }
    void SetRegularReminderTimeoutEnd(DateTime value);
    DateTime YouSureWarningTimeoutEnd() const { return _state->YouSureWarningTimeoutEnd; }
    void SetYouSureWarningTimeoutEnd(DateTime value);
    // Only stores the value: whoever sets it saves through GameState::SaveAndUpload.
    bool IsAnonymousStateUploadOverrideEnabled() const { return _state->IsAnonymousStateUploadOverrideEnabled; }
    void SetIsAnonymousStateUploadOverrideEnabled(bool value) { _state->IsAnonymousStateUploadOverrideEnabled = value; }

    // "progress_save_level" of the login settings: the levels after which an
    // anonymous player's state is uploaded.
    static int32_t LevelProgressToSendSaveAt();

private:
    static constexpr std::array<AuthenticationType, 5> _supportedTypes{
        AuthenticationType::Google, AuthenticationType::Apple, AuthenticationType::Facebook,
        AuthenticationType::Universal, AuthenticationType::GameCenter};

    template <class T>
    void SetSaved(T& field, T value);
    void OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& e);
    void OnLevelFinished(const Events::LevelFinished& e);
    void OnExternalGameCenterAccountChanged();
    void Unsubscribe();
    static float RealtimeSinceStartup();

    // Expires with the controller: a flow that outlived it (a reload replaced it) touches nothing.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    std::shared_ptr<engine::CancellationTokenSource> _uploadStateCancellationTokenSource;
    std::optional<float> _lastFinishedStateUploadTime;
    std::optional<bool> _anyLoginOverride;
    QF::Events::Action<Events::PurchaseStateUpdated> _onPurchase;
    QF::Events::Action<Events::LevelFinished> _onLevelFinished;
    QF::Events::Action<QF::Auth::GameCenter::ExternalGameCenterLoginHappened> _onGameCenterLogin;
    QF::Events::Action<QF::Auth::GameCenter::ExternalGameCenterLogoutHappened> _onGameCenterLogout;
    bool _subscribed = false;
};

}  // namespace Dozered::Core::Controller
