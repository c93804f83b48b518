#include "auth/signinwithapple/SignInWithAppleAuthService.h"

#include "auth/common/SignInFacade.h"
#include "auth/signinwithapple/IosSignInWithAppleAuthServiceImpl.h"
#include "foundation/util/PlatformDetector.h"

namespace QF::Auth::SignInWithApple {

namespace {
using Facade = SignInFacade<ISignInWithAppleAuthServiceImpl, SignInWithAppleAuthServiceException>;
Facade& State() {
    static Facade facade("SignInWithAppleAuthService");
    return facade;
}
}  // namespace

bool SignInWithAppleAuthService::IsInitialized() { return State().IsInitialized(); }

std::optional<std::string> SignInWithAppleAuthService::AuthUserId() {
    const auto* impl = State().ServiceImpl();
    return impl ? impl->AuthUserId() : std::nullopt;
}

std::optional<std::string> SignInWithAppleAuthService::AuthToken() {
    const auto* impl = State().ServiceImpl();
    return impl ? impl->AuthToken() : std::nullopt;
}

engine::Task<bool> SignInWithAppleAuthService::IsLoggedIn(engine::CancellationToken cancellationToken) {
    auto* impl = State().ImplFor("IsLoggedIn");
    if (!impl) co_return false;
    co_return co_await impl->IsLoggedIn(std::move(cancellationToken));
}

void SignInWithAppleAuthService::TryInitialize(bool isFeatureEnabled) {
    if (State().IsInitialized()) return;
    if (isFeatureEnabled && QF::Utils::PlatformDetector::GetPlatform() == engine::RuntimePlatform::IPhonePlayer) {
        State().TryInitialize(std::make_unique<IosSignInWithAppleAuthServiceImpl>());
    } else {
        State().TryInitialize(std::make_unique<DisabledSignInWithAppleAuthServiceImpl>());
    }
}

engine::Task<bool> SignInWithAppleAuthService::Login(engine::CancellationToken cancellationToken) {
    auto* impl = State().ImplFor("Login");
    if (!impl) co_return false;
    co_return co_await impl->Login(std::move(cancellationToken));
}

void SignInWithAppleAuthService::Logout() {
    if (auto* impl = State().ImplFor("Logout")) impl->Logout();
}

void SignInWithAppleAuthService::ResetForTests() { State().Reset(); }

}  // namespace QF::Auth::SignInWithApple
