#pragma once

#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "platform/backend/AuthenticationType.h"

namespace Dozered::Core::Controller {
class CloudController;
}

namespace Dozered::Account {

// The start-up login and the background re-login: they bring the back-end
// session and the platform sign-ins into a consistent state and apply what the
// back-end client asks of the local game state (a reset, or the cloud copy in
// its place). Main thread only; neither flow raises its caller's cancellation:
// the token is looked at right after the reconnect only.
class LoginFlow {
public:
    using AuthenticationType = platform::backend::AuthenticationType;

    // Flows ended by their time-out after which the background re-login stops for the process.
    static constexpr int MaxFailedLoginAttempts = 3;

    static engine::Task<void> RunLoginFlow(engine::CancellationToken ct);
    static engine::Task<void> RunSilentLoginFlow(engine::CancellationToken ct);

    static int FailedReconnectAttemptsByTimeoutCount() { return _failedReconnectAttemptsByTimeoutCount; }
    static void ResetForTests() {
        _failedReconnectAttemptsByTimeoutCount = 0;
    }

    // The steps.
    static engine::Task<void> RestoreExternalServiceSessions();
    static engine::Task<bool> TryReconnect(engine::CancellationToken ct);
    static engine::Task<void> FullLogout();
    static engine::Task<bool> HandleExternalGpgsAccountChanges();
    static engine::Task<bool> HandleExternalGameCenterAccountChange();
    static engine::Task<std::string> GetBraincloudExternalId(AuthenticationType type);
    static engine::Task<void> TryDisconnectService(AuthenticationType type);
    static engine::Task<bool> TryAttachExternalAccount(bool allowCreateNewAcc, AuthenticationType type, bool isAutologin);
    static engine::Task<bool> TryShowLoginScreen();
    static engine::Task<bool> TryLoginAnonymous();
    static engine::Task<void> HandleSuccessfulAuthentication();
    static void HandleStateResetIfNecessary();
    static void HandleStateReplaceIfNecessary();
    // The running game state's; none before it exists.
    static Core::Controller::CloudController* CloudController();

private:
    // Both account-change steps after the provider's silent sign-in.
    static engine::Task<bool> HandleExternalAccountChange(AuthenticationType type, std::string currentExternalId,
                                                          bool autologinEnabled);
    static bool HasNoProviderIdentity();

    static inline int _failedReconnectAttemptsByTimeoutCount = 0;
};

}  // namespace Dozered::Account
