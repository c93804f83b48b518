#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "tests/auth/AuthTestSupport.h"
#include "tests/support/IdleConfigsPort.h"

namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}
namespace Dozered::Core::Config {
class FeaturesInfo;
class BrainCloudLoginInfo;
}  // namespace Dozered::Core::Config
namespace Dozered::Core::State {
class GameState;
}
namespace Dozered::Core::Controller {
class CloudController;
}
namespace Dozered::Core::Controller::State {
class ProgressControllerState;
class PurchasesControllerState;
}  // namespace Dozered::Core::Controller::State

namespace accounttest {

namespace C = Dozered::Core::Controller;
using Dozered::Core::State::GameState;

// A loader that serves the configurations the test built, by type.
using ConfigsPort = testkit::TypedConfigsPort;

// The simulated back-end and its client (as the program sets it up: the
// game's comparator and the cloud controller's next version), the whole game
// state over configurations made here, on an Android Google Play device whose
// network the test switches. The bodies are in AccountFixture.cpp, so a test
// parses only the parts it uses itself.
class AccountFixture : public authtest::AuthFixture {
protected:
    AccountFixture();
    ~AccountFixture() override;

    void SetUp() override;
    void TearDown() override;

    // The back-end client set up anew, with the game's rule and version getter.
    void InitializeAsTheGameDoes();

    GameState& State();
    C::CloudController& Cloud();
    C::State::ProgressControllerState& Progress();
    C::State::PurchasesControllerState& Purchases();
    // The finished linear levels of the running game.
    void SetLocalLevels(int linear);
    void SetLocalMoney(float spent);

    // A cloud copy as a save document: the records of a game with these values.
    static nlohmann::ordered_json CloudCopy(int linear, float spent, bool changedExternally = false,
                                            int64_t clientVersion = authtest::ClientVersion, int prestigeRound = 0,
                                            int prestigeLevels = 0);
    // Puts a document as the profile's cloud copy, written `uploads` times.
    void PutCloudCopy(const nlohmann::ordered_json& document, int uploads = 1);

    bool online = true;
    ConfigsPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<Dozered::Core::Config::FeaturesInfo> features;
    std::shared_ptr<Dozered::Core::Config::BrainCloudLoginInfo> login;
};

}  // namespace accounttest
