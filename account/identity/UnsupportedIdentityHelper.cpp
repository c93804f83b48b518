/*
 * Answers the back-end operations with one shared error result and the provider sign-in questions
 * with false, without contacting any service. A caller that works through the common interface
 * therefore gets an ordinary failed result, not an exception.
 */
#include "account/identity/UnsupportedIdentityHelper.h"

namespace Dozered::Account::Identity {

namespace {
// Keeps the choice of error in one place, so that the five operations below report the same
// failure and a change here reaches them together.
BrainCloudAuthServiceResult Unsupported() {
    return BrainCloudAuthServiceResult(BrainCloudAuthServiceErrorType::UnknownInternalError);
}
}  // namespace

engine::Task<BrainCloudAuthServiceResult> UnsupportedIdentityHelper::AttachIdentity(LoginType, engine::CancellationToken) {
    co_return Unsupported();
}
engine::Task<BrainCloudAuthServiceResult> UnsupportedIdentityHelper::Authenticate(AuthenticationParameters) {
    co_return Unsupported();
}
engine::Task<BrainCloudAuthServiceResult> UnsupportedIdentityHelper::SmartSwitchAuthenticate(engine::CancellationToken) {
    co_return Unsupported();
}
engine::Task<BrainCloudAuthServiceResult> UnsupportedIdentityHelper::DetachIdentity(engine::CancellationToken) {
    co_return Unsupported();
}
engine::Task<BrainCloudAuthServiceResult> UnsupportedIdentityHelper::MergeIdentity(engine::CancellationToken) {
    co_return Unsupported();
}
engine::Task<bool> UnsupportedIdentityHelper::IsExternalServiceLoggedIn(engine::CancellationToken) { co_return false; }
engine::Task<bool> UnsupportedIdentityHelper::LoginExternalService(LoginType, engine::CancellationToken) {
    co_return false;
}

}  // namespace Dozered::Account::Identity
