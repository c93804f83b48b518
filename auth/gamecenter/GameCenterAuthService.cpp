/*
 * Passes static Game Center calls to the implementation chosen once by TryInitialize and kept in
 * State(). Before that call, queries answer false or none, Logout does nothing, and apart from
 * IsInitialized these calls log the missing implementation.
 */
#include "auth/gamecenter/GameCenterAuthService.h"

#include "auth/common/SignInFacade.h"
#include "auth/gamecenter/IosGameCenterAuthServiceImpl.h"
#include "foundation/util/PlatformDetector.h"

namespace QF::Auth::GameCenter {

namespace {
using Facade = SignInFacade<IGameCenterAuthServiceImpl, GameCenterAuthServiceException>;
Facade& State() {
    static Facade facade("GameCenterAuthService");
    return facade;
}
}  // namespace

bool GameCenterAuthService::IsInitialized() { return State().IsInitialized(); }

// None means not initialised. Afterwards the optional is set even when signed out, and the
// disabled implementation gives an empty id, so callers must check for empty too.
std::optional<std::string> GameCenterAuthService::AuthUserId() {
    const auto* impl = State().ServiceImpl();
    if (!impl) return std::nullopt;
    return impl->GameCenterId();
}

bool GameCenterAuthService::IsLoggedIn() {
    const auto* impl = State().ImplFor("IsLoggedIn");
    return impl && impl->IsLoggedIn();
}

void GameCenterAuthService::TryInitialize(bool isFeatureEnabled) {
    if (State().IsInitialized()) return;
    // Both conditions must hold: on another platform, an enabled feature still gets the disabled
    // implementation.
    if (isFeatureEnabled && QF::Utils::PlatformDetector::GetPlatform() == engine::RuntimePlatform::IPhonePlayer) {
        State().TryInitialize(std::make_unique<IosGameCenterAuthServiceImpl>());
    } else {
        State().TryInitialize(std::make_unique<DisabledGameCenterAuthServiceImpl>());
    }
}

engine::Task<bool> GameCenterAuthService::Login(engine::CancellationToken cancellationToken) {
    auto* impl = State().ImplFor("Login");
    if (!impl) co_return false;
    co_return co_await impl->Login(std::move(cancellationToken));
}

void GameCenterAuthService::Logout() {
    if (auto* impl = State().ImplFor("Logout")) impl->Logout();
}

void GameCenterAuthService::ResetForTests() { State().Reset(); }

}  // namespace QF::Auth::GameCenter
