/*
 * Gives the game static access to Play Games sign-in through one shared facade. TryInitialize
 * fills it with the Android or the disabled implementation, and the other calls go to that object.
 * Without it, operations and id or token queries log an exception and give false or none, while
 * IsLoggedIn gives false quietly.
 */
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"

#include "auth/common/SignInFacade.h"
#include "auth/googleplaygames/AndroidGooglePlayGamesAuthServiceImpl.h"
#include "auth/googleplaygames/GooglePlayGamesExceptions.h"

namespace QF::Auth::GooglePlayGames {

namespace {
using Facade = SignInFacade<IGooglePlayGamesAuthServiceImpl, GooglePlayGamesAuthServiceException>;
// Built on first use and kept for the process, so its construction does not depend on the order of
// other statics.
Facade& State() {
    static Facade facade("GooglePlayGamesAuthService");
    return facade;
}
}  // namespace

bool GooglePlayGamesAuthService::IsInitialized() { return State().IsInitialized(); }

bool GooglePlayGamesAuthService::IsLoggedIn() {
    const auto* impl = State().ImplQuietly();
    return impl && impl->IsLoggedIn();
}

std::optional<std::string> GooglePlayGamesAuthService::AuthUserId() {
    const auto* impl = State().ServiceImpl();
    return impl ? impl->AuthUserId() : std::nullopt;
}

std::optional<std::string> GooglePlayGamesAuthService::AuthToken() {
    const auto* impl = State().ServiceImpl();
    return impl ? impl->AuthToken() : std::nullopt;
}

void GooglePlayGamesAuthService::TryInitialize(bool isFeatureEnabled) {
    if (State().IsInitialized()) return;
    // The flag alone decides here. Creating the Android implementation does not touch the
    // platform; activation waits for its first operation.
    if (isFeatureEnabled) {
        State().TryInitialize(std::make_unique<AndroidGooglePlayGamesAuthServiceImpl>());
    } else {
        State().TryInitialize(std::make_unique<DisabledGooglePlayGamesAuthServiceImpl>());
    }
}

engine::Task<bool> GooglePlayGamesAuthService::Login(LoginType loginType, engine::CancellationToken cancellationToken) {
    auto* impl = State().ImplFor("Login");
    if (!impl) co_return false;
    co_return co_await impl->Login(loginType, std::move(cancellationToken));
}

void GooglePlayGamesAuthService::Logout() {
    if (auto* impl = State().ImplFor("Logout")) impl->Logout();
}

engine::Task<std::optional<std::string>> GooglePlayGamesAuthService::GetNewAuthToken(
    engine::CancellationToken cancellationToken) {
    auto* impl = State().ImplFor("GetNewAuthToken");
    if (!impl) co_return std::nullopt;
    co_return co_await impl->GetNewAuthToken(std::move(cancellationToken));
}

engine::Task<bool> GooglePlayGamesAuthService::TryRestoreSession(engine::CancellationToken cancellationToken) {
    auto* impl = State().ImplFor("TryRestoreSession");
    if (!impl) co_return false;
    co_return co_await impl->TryRestoreSession(std::move(cancellationToken));
}

// Destroys the implementation, so no flow may be in progress: a suspended one still uses that
// object. A later TryInitialize can choose again.
void GooglePlayGamesAuthService::ResetForTests() { State().Reset(); }

}  // namespace QF::Auth::GooglePlayGames
