#include "account/identity/BrainCloudIdentityHelper.h"

#include <optional>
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
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Account::Identity {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::BrainCloud::CheckRemoteStateResultType;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

BrainCloudIdentityHelper::BrainCloudIdentityHelper(bool showErrorWindows) : _showErrorWindows(showErrorWindows) {
    _identityHelpers[AuthenticationType::Universal] = std::make_shared<UniversalIdentityHelper>();
    _identityHelpers[AuthenticationType::Facebook] = std::make_shared<FacebookIdentityHelper>();
    _identityHelpers[AuthenticationType::Google] = std::make_shared<GoogleIdentityHelper>();
    _identityHelpers[AuthenticationType::Apple] = std::make_shared<AppleIdentityHelper>();
    _identityHelpers[AuthenticationType::GameCenter] = std::make_shared<GameCenterIdentityHelper>();
}

std::shared_ptr<IServiceIdentityHelper> BrainCloudIdentityHelper::GetIdentityHelper(AuthenticationType type) const {
    if (const auto found = _identityHelpers.find(type); found != _identityHelpers.end()) return found->second;
    Log::TraceError(LogTag::BrainCloud, "BrainCloudIdentityHelper.GetIdentityHelper: unsupported authentication type: '" +
                                            std::string(platform::backend::ToString(type)) + "'");
    return std::make_shared<UnsupportedIdentityHelper>();
}

bool BrainCloudIdentityHelper::IsAuthenticationTypeSupportedOnPlatform(AuthenticationType type) const {
    return GetIdentityHelper(type)->IsSupportedPlatform();
}

engine::Task<BrainCloudLoginResult> BrainCloudIdentityHelper::LoginAsync(AuthenticationType type,
                                                                         AuthenticationParameters parameters) {
    const auto helper = GetIdentityHelper(type);
    const engine::CancellationToken ct = parameters.CancellationToken;
    std::optional<BrainCloudAuthServiceResult> login;
    if (BrainCloudAuthService::IsAuthenticated()) {
        login = co_await helper->AttachIdentity(parameters.LoginType, ct);
    } else {
        login = co_await helper->Authenticate(parameters);
    }
    const BrainCloudAuthServiceResult result = *login;
    if (result.ErrorType() == BrainCloudAuthServiceErrorType::Cancelled) co_return BrainCloudLoginResult::Cancelled;
    if (!result.IsSuccess()) co_return BrainCloudLoginResult::Fail;
    BrainCloudAuthService::GetIdentities({}).Forget();
    const auto check = co_await BrainCloudAuthService::CheckRemoteState<Cloud::CloudStateData>(
        BrainCloudAuthService::MainEntityType, ct);
    switch (check.ResultType()) {
        case CheckRemoteStateResultType::Success: co_return BrainCloudLoginResult::Success;
        case CheckRemoteStateResultType::RemoteStateEntityVersionHigherButLocalStateIsPreferred:
            if (auto* state = Core::State::GameState::Instance())
                state->Require<Core::Controller::CloudController>().SetNextEntityVersion(
                    check.RemoteStateEntityVersion());
            co_return BrainCloudLoginResult::Success;
        case CheckRemoteStateResultType::NeedReplaceState: co_return BrainCloudLoginResult::NeedReplaceState;
        case CheckRemoteStateResultType::RemoteStateClientVersionHigher:
            co_return BrainCloudLoginResult::RemoteStateClientVersionHigher;
        case CheckRemoteStateResultType::Cancelled: co_return BrainCloudLoginResult::Cancelled;
        case CheckRemoteStateResultType::NotAuthenticated:
        case CheckRemoteStateResultType::Fail: break;
    }
    co_return BrainCloudLoginResult::Fail;
}

engine::Task<bool> BrainCloudIdentityHelper::LoginExternalService(LoginType loginType, AuthenticationType type,
                                                                  engine::CancellationToken ct) {
    const auto helper = GetIdentityHelper(type);
    co_return co_await helper->LoginExternalService(loginType, ct);
}

void BrainCloudIdentityHelper::LogoutExternalService(AuthenticationType type) { GetIdentityHelper(type)->LogoutExternalService(); }

engine::Task<BrainCloudAuthServiceResult> BrainCloudIdentityHelper::DetachIdentityAsync(AuthenticationType type,
                                                                                        engine::CancellationToken ct) {
    const auto helper = GetIdentityHelper(type);
    co_return co_await helper->DetachIdentity(ct);
}

}  // namespace Dozered::Account::Identity
