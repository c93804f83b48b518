/*
 * Checks the vibration switch through the controller of a real game state, with a counter in place
 * of the device's vibrator. SetUp makes a new state, installs the counter and subscribes to the
 * change event, so the test sees vibrations in one member and announcements in another. It then
 * turns the switch off and follows the value into the local save and back out of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/events/SettingsEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"
#include "util/controller/VibrationController.h"

namespace {

using Dozered::Core::State::GameState;
using Dozered::Events::SettingsVibrationChanged;

// The switch on a real game state, saved on this device.
class VibrationControllerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
        // An instance left from before is dropped first, so the test starts from a state of its
        // own.
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        GameState::Instance()->Require<Dozered::Core::Controller::VibrationController>().SetVibrator([this] { ++vibrations; });
        // Kept in a member because TearDown needs the same action to unsubscribe.
        _events = QF::Events::Action<SettingsVibrationChanged>(
            [this](const SettingsVibrationChanged& e) { fired.push_back(e.Enabled); });
        QF::Events::EventManager::Subscribe<SettingsVibrationChanged>(this, _events);
    }
    void TearDown() override {
        // The handler and the vibrator both capture this test, so the subscription and the state
        // must go before it does. The base fixture is taken down last, as it was set up first.
        QF::Events::EventManager::Unsubscribe<SettingsVibrationChanged>(_events);
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
    Dozered::Core::Controller::VibrationController& Vibration() {
        return GameState::Instance()->Require<::Dozered::Core::Controller::VibrationController>();
    }

    int vibrations = 0;
    std::vector<bool> fired;
    QF::Events::Action<SettingsVibrationChanged> _events;
};

TEST_F(VibrationControllerTest, AFreshInstallVibratesAndTheSwitchIsKeptOnTheDevice) {
    EXPECT_TRUE(Vibration().Enabled());
    Vibration().Vibrate();
    EXPECT_EQ(vibrations, 1);

    Vibration().SetEnabled(false);
    Vibration().SetEnabled(false);  // unchanged: still announced and saved
    EXPECT_EQ(fired, (std::vector<bool>{false, false}));
    // Switched off, the call must not reach the vibrator, so the count stays at 1.
    Vibration().Vibrate();
    EXPECT_EQ(vibrations, 1);
    // LocalSave hands out a base pointer; the cast recovers the concrete state type, which the
    // conversion to JSON needs.
    nlohmann::ordered_json json = *std::dynamic_pointer_cast<
        Dozered::Core::Controller::State::VibrationControllerState>(Vibration().LocalSave());
    EXPECT_EQ(json["Enabled"], false);
    // And it reads back the same.
    Dozered::Core::Controller::State::VibrationControllerState read;
    from_json(json, read);
    EXPECT_FALSE(read.Enabled);
}

}  // namespace
