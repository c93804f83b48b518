#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "account/identity/IServiceIdentityHelper.h"
#include "platform/backend/AuthenticationType.h"

namespace Dozered::Account::Identity {

enum class BrainCloudLoginResult : int32_t {
    Success = 0,
    NeedReplaceState = 1,
    RemoteStateClientVersionHigher = 2,
    Fail = 3,
    Cancelled = 4
};

// The identity frame: every account operation that reaches a sign-in provider
// goes through one, made anew per operation. It keeps the registry of the
// provider implementations and answers which types the platform supports.
//
// A login attaches the identity while a session exists (else logs in with it),
// moves an anonymous profile to the one owning the identity on a merge
// conflict, checks the cloud copy and acts on it: the one-identity upload, the
// one-time login reward, the forced update, the error windows.
class BrainCloudIdentityHelper {
public:
    using AuthenticationType = platform::backend::AuthenticationType;
    using ContinueAction = std::function<void(bool)>;

    // continueAction: true after a login that ends in Success; false once an error
    // window of this frame (or the Game Center sign-in instructions) closed. May be empty.
    // showErrorWindowOnBrainCloudAuthFailure: false keeps a failed login or attach silent.
    explicit BrainCloudIdentityHelper(ContinueAction continueAction = {},
                                      bool showErrorWindowOnBrainCloudAuthFailure = true);

    // The implementation of the type; for a type without one, the error is
    // logged and a new unsupported stand-in answers.
    std::shared_ptr<IServiceIdentityHelper> GetIdentityHelper(AuthenticationType type) const;
    bool IsAuthenticationTypeSupportedOnPlatform(AuthenticationType type) const;

    engine::Task<BrainCloudLoginResult> LoginAsync(AuthenticationType type, AuthenticationParameters parameters);
    engine::Task<bool> LoginExternalService(LoginType loginType, AuthenticationType type, engine::CancellationToken ct);
    void LogoutExternalService(AuthenticationType type);
    engine::Task<BrainCloudAuthServiceResult> DetachIdentityAsync(AuthenticationType type, engine::CancellationToken ct);

    engine::Task<bool> IsExternalServiceLoggedIn(AuthenticationType type, engine::CancellationToken ct);

    bool ShowsErrorWindows() const { return _showErrorWindowOnBrainCloudAuthFailure; }

private:
    engine::Task<BrainCloudLoginResult> HandleBrainCloudAuthenticationResult(BrainCloudAuthServiceResult result,
                                                                             AuthenticationType type,
                                                                             AuthenticationParameters parameters);
    engine::Task<BrainCloudLoginResult> HandleSuccessfulBrainCloudAuthentication(AuthenticationParameters parameters);
    engine::Task<BrainCloudLoginResult> HandleFailedBrainCloudAuthentication(BrainCloudAuthServiceResult result,
                                                                             AuthenticationType type,
                                                                             AuthenticationParameters parameters);
    engine::Task<BrainCloudLoginResult> HandleSmartSwitchAuthenticationResult(BrainCloudAuthServiceResult result,
                                                                              AuthenticationType type,
                                                                              AuthenticationParameters parameters);
    void HandleBrainCloudDetachIdentityResult(const BrainCloudAuthServiceResult& result);
    engine::Task<void> GrantLoginReward();
    // The game error window; closing it calls the continue action with false.
    void ShowErrorWindow(const std::string& devErrorText);
    void Continue(bool success) const;

    ContinueAction _continueAction;
    bool _showErrorWindowOnBrainCloudAuthFailure;
    std::map<AuthenticationType, std::shared_ptr<IServiceIdentityHelper>> _identityHelpers;
};

}  // namespace Dozered::Account::Identity
