#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "account/cloud/CloudStateData.h"
#include "account/cloud/StateDataComparator.h"
#include "account/controller/CloudController.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "foundation/util/TypeProvider.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "shop/controller/PurchasesController.h"
#include "shop/purchases/PurchasesControllerState.h"
#include "tests/auth/AuthTestSupport.h"
#include "tests/support/IdleConfigsPort.h"

namespace accounttest {

namespace C = Dozered::Core::Controller;
using Dozered::Core::State::GameState;

// A loader that serves the configurations the test built, by type.
class ConfigsPort final : public testkit::IdleConfigsPort {
public:
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> configs;
    template <class T>
    std::shared_ptr<T> Set(std::shared_ptr<T> config) {
        configs[QF::Core::ConfigSerializer::TypeRef::Of<T>().ShortName()] = config;
        return config;
    }
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string&) override {
        const auto found = configs.find(type.ShortName());
        return found == configs.end() ? nullptr : found->second;
    }
};

// The simulated back-end and its client (as the program sets it up: the
// game's comparator and the cloud controller's next version), the whole game
// state over configurations made here, on an Android Google Play device whose
// network the test switches.
class AccountFixture : public authtest::AuthFixture {
protected:
    void SetUp() override {
        UseIdentity({engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::Production});
        AuthFixture::SetUp();
        // The program's own version (the back-end client's): save documents of it are no documents from the future.
        QF::Utils::Reflection::TypeProvider::Reset();
        Dozered::Context::HearthmereContext::RegisterProjectContext();
        Dozered::Common::InternetWatcher::SetReachabilitySource([this] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
        auto owned = std::make_unique<ConfigsPort>();
        port = owned.get();
        facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
        auto featuresConfig = port->Set(std::make_shared<Dozered::Core::Config::FeaturesConfig>());
        features = featuresConfig->Features = std::make_shared<Dozered::Core::Config::FeaturesInfo>();
        features->AnonymousLogin = true;
        features->BraincloudCompensations = true;
        auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
        login = defs->BrainCloudLogin = std::make_shared<Dozered::Core::Config::BrainCloudLoginInfo>();
        login->ProgressSaveLevel = 3;
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        InitializeAsTheGameDoes();
    }
    void TearDown() override {
        QF::Events::EventManager::Instance().ClearEventHandlers();
        GameState::DestroyInstanceForTests();
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        QF::Utils::Reflection::TypeProvider::Reset();
        AuthFixture::TearDown();
    }

    // The back-end client set up anew, with the game's rule and version getter.
    void InitializeAsTheGameDoes() {
        Service::ResetForTests();
        auto d = ValidDependencies();
        d.StateDataComparator = std::make_shared<Dozered::Account::Cloud::StateDataComparator>();
        d.NextEntityVersionGetter = [](const std::string&) {
            auto* state = GameState::Instance();
            return state ? state->Require<::Dozered::Core::Controller::CloudController>().NextEntityVersion() : -1;
        };
        Service::TryInitialize(d);
        ASSERT_TRUE(Service::IsInitialized());
    }

    GameState& State() { return *GameState::Instance(); }
    C::CloudController& Cloud() { return State().Require<::Dozered::Core::Controller::CloudController>(); }
    C::State::ProgressControllerState& Progress() {
        return *std::dynamic_pointer_cast<C::State::ProgressControllerState>(
            State().Require<::Dozered::Core::Controller::ProgressController>().Save());
    }
    C::State::PurchasesControllerState& Purchases() {
        return *std::dynamic_pointer_cast<C::State::PurchasesControllerState>(
            State().Require<::Dozered::Core::Controller::PurchasesController>().Save());
    }
    // The finished linear levels of the running game.
    void SetLocalLevels(int linear) { Progress().Episodes.Set("TestRestaurant", {}).CompletedLevelsCount = linear; }
    void SetLocalMoney(float spent) {
        Purchases().PlayerInfo = {};
        if (spent > 0) Purchases().PlayerInfo.AddPurchase("pack", "pack", spent, std::chrono::system_clock::now());
    }

    // A cloud copy as a save document: the records of a game with these values.
    static nlohmann::ordered_json CloudCopy(int linear, float spent, bool changedExternally = false,
                                            int64_t clientVersion = authtest::ClientVersion, int prestigeRound = 0,
                                            int prestigeLevels = 0) {
        C::State::ProgressControllerState progress;
        if (linear > 0) progress.Episodes.Set("TestRestaurant", {}).CompletedLevelsCount = linear;
        progress.Prestige.PrestigeRound = prestigeRound;
        progress.Prestige.IsPrestigeRunning = prestigeRound > 0;
        if (prestigeLevels > 0) progress.Prestige.Episodes.Set("TestRestaurant", {}).CompletedLevelsCount = prestigeLevels;
        C::State::PurchasesControllerState purchases;
        if (spent > 0) purchases.PlayerInfo.AddPurchase("pack", "pack", spent, std::chrono::system_clock::now());
        Dozered::Core::State::StateData document;
        document.ClientVersion = clientVersion;
        document.ChangedExternally = changedExternally;
        document.ControllerStates.Add("progress", std::make_shared<C::State::ProgressControllerState>(progress));
        document.ControllerStates.Add("purchases", std::make_shared<C::State::PurchasesControllerState>(purchases));
        return nlohmann::ordered_json::parse(document.CreateJson());
    }
    // Puts a document as the profile's cloud copy, written `uploads` times.
    void PutCloudCopy(const nlohmann::ordered_json& document, int uploads = 1) {
        for (int i = 0; i < uploads; ++i)
            ASSERT_TRUE(Run(Service::UploadState("Main", document.dump(), -1, {})).first.IsSuccess());
    }

    bool online = true;
    ConfigsPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<Dozered::Core::Config::FeaturesInfo> features;
    std::shared_ptr<Dozered::Core::Config::BrainCloudLoginInfo> login;
};

}  // namespace accounttest
