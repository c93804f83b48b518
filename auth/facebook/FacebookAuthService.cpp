/*
 * Forwards static sign-in calls to one process-wide implementation held by the facade in State().
 * TryInitialize picks that implementation and has to run before the other calls can reach one;
 * until then they answer false or none. Operations log the missing implementation under their own
 * name, then finish without touching Facebook.
 */
#include "auth/facebook/FacebookAuthService.h"

#include "auth/common/SignInFacade.h"
#include "auth/facebook/FacebookAuthServiceException.h"
#include "auth/facebook/FacebookAuthServiceImpl.h"

namespace QF::Auth::Facebook {

namespace {
using Facade = SignInFacade<IFacebookAuthServiceImpl, FacebookAuthServiceException>;
Facade& State() {
    static Facade facade("FacebookAuthService");
    return facade;
}
}  // namespace

bool FacebookAuthService::IsInitialized() { return State().IsInitialized(); }

// Asks quietly, so a check made before TryInitialize gives false without a log entry.
bool FacebookAuthService::IsLoggedIn() {
    const auto* impl = State().ImplQuietly();
    return impl && impl->IsLoggedIn();
}

// Before initialisation this logs "FacebookAuthService.ServiceImpl: not initialized", not the
// getter's own name, and gives none.
std::optional<std::string> FacebookAuthService::AuthUserId() {
    const auto* impl = State().ServiceImpl();
    return impl ? impl->AuthUserId() : std::nullopt;
}

std::optional<std::string> FacebookAuthService::AuthToken() {
    const auto* impl = State().ServiceImpl();
    return impl ? impl->AuthToken() : std::nullopt;
}

void FacebookAuthService::TryInitialize(bool isFeatureEnabled) {
    // The first call decides: false followed by true keeps the disabled implementation. Returning
    // early also avoids building an object the facade would drop.
    if (State().IsInitialized()) return;
    if (isFeatureEnabled) {
        State().TryInitialize(std::make_unique<FacebookAuthServiceImpl>());
    } else {
        State().TryInitialize(std::make_unique<DisabledFacebookAuthServiceImpl>());
    }
}

engine::Task<bool> FacebookAuthService::Login(engine::CancellationToken cancellationToken) {
    auto* impl = State().ImplFor("Login");
    if (!impl) co_return false;
    co_return co_await impl->Login(std::move(cancellationToken));
}

void FacebookAuthService::Logout() {
    if (auto* impl = State().ImplFor("Logout")) impl->Logout();
}

engine::Task<std::optional<UserAvatar>> FacebookAuthService::LoadUserAvatar(engine::CancellationToken cancellationToken) {
    auto* impl = State().ImplFor("LoadUserAvatar");
    if (!impl) co_return std::nullopt;
    co_return co_await impl->LoadUserAvatar(std::move(cancellationToken));
}

engine::Task<bool> FacebookAuthService::TryRestoreSession(engine::CancellationToken cancellationToken) {
    auto* impl = State().ImplFor("TryRestoreSession");
    if (!impl) co_return false;
    co_return co_await impl->TryRestoreSession(std::move(cancellationToken));
}

void FacebookAuthService::ResetForTests() { State().Reset(); }

}  // namespace QF::Auth::Facebook
