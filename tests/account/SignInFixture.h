#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "auth/facebook/FacebookAuthService.h"
#include "auth/gamecenter/GameCenterAuthService.h"
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"
#include "config/model/FeaturesConfig.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"
#include "platform/signin/FacebookSdk.h"
#include "platform/signin/GameCenterPlatform.h"
#include "platform/signin/PlayGamesPlatform.h"
#include "tests/account/AccountFixture.h"
#include "tests/account/AccountWindowsPlayer.h"

namespace accounttest {

// The account fixture with the simulated Facebook, Play Games and Game Center
// sign-ins, and the real windows, which a player answers while a flow runs.
class SignInFixture : public AccountWindowsPlayer {
protected:
    void SetUp() override {
        // The settings of the fixture's device (an Android phone of the Play store), not of an earlier test's.
        Dozered::Context::Configs::ResetForTests(
            engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::Production});
        AccountWindowsPlayer::SetUp();
        features->FacebookLogin = true;
        features->GoogleLogin = true;
        ResetFacades();
        platform::signin::FacebookSdk::SetInstance(facebook);
        platform::signin::PlayGamesPlatform::SetInstance(playGames);
        platform::signin::GameCenterPlatform::SetInstance(gameCenter);
        QF::Auth::Facebook::FacebookAuthService::TryInitialize(true);
        QF::Auth::GooglePlayGames::GooglePlayGamesAuthService::TryInitialize(true);
        QF::Auth::GameCenter::GameCenterAuthService::TryInitialize(true);
    }
    void TearDown() override {
        ResetFacades();
        platform::signin::FacebookSdk::SetInstance(nullptr);
        platform::signin::PlayGamesPlatform::SetInstance(nullptr);
        platform::signin::GameCenterPlatform::SetInstance(nullptr);
        AccountWindowsPlayer::TearDown();
        Dozered::Context::Configs::ResetForTests();
    }
    static void ResetFacades() {
        QF::Auth::Facebook::FacebookAuthService::ResetForTests();
        QF::Auth::GooglePlayGames::GooglePlayGamesAuthService::ResetForTests();
        QF::Auth::GameCenter::GameCenterAuthService::ResetForTests();
    }
    // A profile that owns the Facebook player "fb-user-1", with a cloud copy of
    // `levels` finished levels; the session ends logged out.
    void MakeFacebookOwner(int levels) {
        ASSERT_TRUE(Run(Service::AuthenticateFacebook("fb-user-1", "fb-token-1", {})).IsSuccess());
        PutCloudCopy(CloudCopy(levels, 0));
        ASSERT_TRUE(Run(Service::Logout({})).IsSuccess());
        Service::ResetNeedResetState();
        Server().ClearRequests();
    }

    std::shared_ptr<platform::signin::SimulatedFacebookSdk> facebook =
        std::make_shared<platform::signin::SimulatedFacebookSdk>();
    std::shared_ptr<platform::signin::SimulatedPlayGamesPlatform> playGames =
        std::make_shared<platform::signin::SimulatedPlayGamesPlatform>();
    std::shared_ptr<platform::signin::SimulatedGameCenterPlatform> gameCenter =
        std::make_shared<platform::signin::SimulatedGameCenterPlatform>();
};

}  // namespace accounttest
