/*
 * Turns the Game Center platform's singleton calls into the sign-in interface, keeping no state of
 * its own. Login awaits the platform's callback through a shared slot.
 */
#include "auth/gamecenter/IosGameCenterAuthServiceImpl.h"

#include "auth/common/CallbackWait.h"
#include "platform/signin/GameCenterPlatform.h"

namespace QF::Auth::GameCenter {

using platform::signin::GameCenterPlatform;

std::string IosGameCenterAuthServiceImpl::GameCenterId() const { return GameCenterPlatform::Instance().PlayerId(); }

bool IosGameCenterAuthServiceImpl::IsLoggedIn() const { return GameCenterPlatform::Instance().IsAuthenticated(); }

engine::Task<bool> IosGameCenterAuthServiceImpl::Login(engine::CancellationToken cancellationToken) {
    auto result = MakeCallbackResult<bool>();
    GameCenterPlatform::Instance().Authenticate([result](bool success) { *result = success; });
    const auto signedIn = co_await WaitForCallback(result, cancellationToken);
    // A refused sign-in stores false and cancellation gives none; both come out as false.
    co_return signedIn.value_or(false);
}

void IosGameCenterAuthServiceImpl::Logout() { GameCenterPlatform::Instance().SignOut(); }

}  // namespace QF::Auth::GameCenter
