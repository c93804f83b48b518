/*
 * Forwards the static Apple sign-in calls to a single implementation held by one facade.
 * TryInitialize picks that implementation, and the other calls look it up afresh, answering false
 * or an empty optional when the lookup gives null. So initialization has to come before a sign-in
 * can succeed.
 */
#include "auth/signinwithapple/SignInWithAppleAuthService.h"

#include "auth/common/SignInFacade.h"
#include "auth/signinwithapple/IosSignInWithAppleAuthServiceImpl.h"
#include "foundation/util/PlatformDetector.h"

namespace QF::Auth::SignInWithApple {

namespace {
using AppleFacade = SignInFacade<ISignInWithAppleAuthServiceImpl, SignInWithAppleAuthServiceException>;
// Built at the first call rather than at program start, so the order of static initialization does
// not matter.
AppleFacade& AppleState() {
    static AppleFacade facade("SignInWithAppleAuthService");
    return facade;
}
}  // namespace

bool SignInWithAppleAuthService::IsInitialized() { return AppleState().IsInitialized(); }

std::optional<std::string> SignInWithAppleAuthService::AuthUserId() {
    const auto* impl = AppleState().ServiceImpl();
    return impl ? impl->AuthUserId() : std::nullopt;
}

std::optional<std::string> SignInWithAppleAuthService::AuthToken() {
    const auto* impl = AppleState().ServiceImpl();
    return impl ? impl->AuthToken() : std::nullopt;
}

engine::Task<bool> SignInWithAppleAuthService::IsLoggedIn(engine::CancellationToken cancellationToken) {
    auto* impl = AppleState().ImplFor("IsLoggedIn");
    if (!impl) co_return false;
    co_return co_await impl->IsLoggedIn(std::move(cancellationToken));
}

void SignInWithAppleAuthService::TryInitialize(bool isFeatureEnabled) {
    // The first choice stands until ResetForTests: a later call with another flag changes nothing.
    if (AppleState().IsInitialized()) return;
    // Both conditions must hold: an enabled feature on Android still gets the disabled
    // implementation, and so does an iPhone with the feature off.
    if (isFeatureEnabled && QF::Utils::PlatformDetector::GetPlatform() == engine::RuntimePlatform::IPhonePlayer) {
        AppleState().TryInitialize(std::make_unique<IosSignInWithAppleAuthServiceImpl>());
    } else {
        AppleState().TryInitialize(std::make_unique<DisabledSignInWithAppleAuthServiceImpl>());
    }
}

engine::Task<bool> SignInWithAppleAuthService::Login(engine::CancellationToken cancellationToken) {
    auto* impl = AppleState().ImplFor("Login");
    if (!impl) co_return false;
    co_return co_await impl->Login(std::move(cancellationToken));
}

void SignInWithAppleAuthService::Logout() {
    if (auto* impl = AppleState().ImplFor("Logout")) impl->Logout();
}

void SignInWithAppleAuthService::ResetForTests() { AppleState().Reset(); }

}  // namespace QF::Auth::SignInWithApple
