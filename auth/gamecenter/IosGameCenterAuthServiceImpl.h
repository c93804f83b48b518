#pragma once

#include "auth/gamecenter/GameCenterAuthService.h"

namespace QF::Auth::GameCenter {

// Over the device's Game Center (iOS builds).
class IosGameCenterAuthServiceImpl final : public IGameCenterAuthServiceImpl {
public:
    std::string GameCenterId() const override;
    bool IsLoggedIn() const override;
    engine::Task<bool> Login(engine::CancellationToken cancellationToken) override;
    void Logout() override;
};

}  // namespace QF::Auth::GameCenter
