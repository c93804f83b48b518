#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/cloud/AccountGameServices.h"
#include "auth/facebook/FacebookAuthService.h"
#include "auth/gamecenter/GameCenterAuthService.h"
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"
#include "config/model/RewardItemInfo.h"
#include "platform/signin/FacebookSdk.h"
#include "core/context/Configs.h"
#include "platform/signin/GameCenterPlatform.h"
#include "platform/signin/PlayGamesPlatform.h"
#include "tests/account/AccountFixture.h"

namespace accounttest {

// The account fixture with the simulated Facebook, Play Games and Game Center
// sign-ins, and the account's window and reward hooks recorded instead of shown.
class SignInFixture : public AccountFixture {
protected:
    void SetUp() override {
        // The settings of the fixture's device (an Android phone of the Play store), not of an earlier test's.
        Dozered::Context::Configs::ResetForTests(
            engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::Production});
        AccountFixture::SetUp();
        features->FacebookLogin = true;
        features->GoogleLogin = true;
        ResetFacades();
        platform::signin::FacebookSdk::SetInstance(facebook);
        platform::signin::PlayGamesPlatform::SetInstance(playGames);
        platform::signin::GameCenterPlatform::SetInstance(gameCenter);
        QF::Auth::Facebook::FacebookAuthService::TryInitialize(true);
        QF::Auth::GooglePlayGames::GooglePlayGamesAuthService::TryInitialize(true);
        QF::Auth::GameCenter::GameCenterAuthService::TryInitialize(true);
        saved = Dozered::Account::AccountGameServices::Current();
        RecordWindows();
    }
    void TearDown() override {
        Dozered::Account::AccountGameServices::Current() = saved;
        ResetFacades();
        platform::signin::FacebookSdk::SetInstance(nullptr);
        platform::signin::PlayGamesPlatform::SetInstance(nullptr);
        platform::signin::GameCenterPlatform::SetInstance(nullptr);
        AccountFixture::TearDown();
        Dozered::Context::Configs::ResetForTests();
    }
    static void ResetFacades() {
        QF::Auth::Facebook::FacebookAuthService::ResetForTests();
        QF::Auth::GooglePlayGames::GooglePlayGamesAuthService::ResetForTests();
        QF::Auth::GameCenter::GameCenterAuthService::ResetForTests();
    }
    void RecordWindows() {
        auto& services = Dozered::Account::AccountGameServices::Current();
        services.showGameErrorWindow = [this](const std::string& text, std::function<void()> onHide) {
            errorWindows.push_back(text);
            errorWindowHides.push_back(std::move(onHide));
        };
        services.showLoginInstructions = [this](platform::backend::AuthenticationType type) -> engine::Task<void> {
            instructions.push_back(std::string(platform::backend::ToString(type)));
            co_return;
        };
        services.addGeneralRewards = [this](const Dozered::Core::Config::RewardItemInfoList& rewards,
                                            const std::string& source) {
            for (const auto& reward : rewards) this->rewards.push_back(source + " " + reward->Name + " " + std::to_string(reward->Value));
        };
        services.showGeneralRewardWindow = [this]() -> engine::Task<void> {
            ++rewardWindows;
            co_return;
        };
    }
    // Closes every error window shown so far, as the player would.
    void CloseErrorWindows() {
        auto hides = std::move(errorWindowHides);
        errorWindowHides.clear();
        for (auto& hide : hides)
            if (hide) hide();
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
    Dozered::Account::AccountGameServices saved;
    std::vector<std::string> errorWindows;
    std::vector<std::function<void()>> errorWindowHides;
    std::vector<std::string> instructions;
    std::vector<std::string> rewards;
    int rewardWindows = 0;
};

}  // namespace accounttest
