/*
 * Checks who belongs to a partial configuration rollout and how that answer changes the pack
 * links. The first tests call static rules directly with made-up ids and pack names. The others
 * put a rollout configuration into the test world, start the game and then change the country or
 * the configuration, asking the controller again after each change.
 */
#include <gtest/gtest.h>

#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/controller/GeoInformationController.h"
#include "config/controller/PartialConfigRolloutController.h"
#include "tests/config/AbTestWorld.h"

namespace {

using Dozered::Core::Controller::PartialConfigRolloutController;
using Dozered::Core::Controller::UserCountrySource;

// Pads with zeros to 32 characters. The prefix may have at most 32, since the unsigned subtraction
// would wrap beyond that.
std::string IdStartingWith(const std::string& prefix) { return prefix + std::string(32 - prefix.size(), '0'); }

TEST(PartialRolloutPart, TheFirstFourDigitsOfTheIdDecide) {
    struct Case {
        const char* prefix;
        float part;
        bool in;
    };
    // The cases fit the digits read as hex, divided by 65536 and compared strictly with the part.
    // 7fff is 32767, just below 0.5, so it is in; 8000 is exactly 0.5, so it is out. For 0.1 the
    // border lies between 1999 (6553, about 0.09999) and 199a (6554, about 0.10001). Id 0000 is
    // out at part 0 but in at any part above it.
    for (const Case& c : std::vector<Case>{{"0000", 0.0f, false},
                                           {"ffff", 1.0f, true},
                                           {"0000", 1.0f, true},
                                           {"7fff", 0.5f, true},
                                           {"8000", 0.5f, false},
                                           {"1999", 0.1f, true},
                                           {"199a", 0.1f, false},
                                           {"0000", 0.0000001f, true}})
        EXPECT_EQ(PartialConfigRolloutController::IsIdInRollout(IdStartingWith(c.prefix), c.part), c.in)
            << c.prefix << " " << c.part;
}

// The second argument is the rollout answer. The pack named PartialRollout ignores it, so its
// place does not depend on that answer.
TEST(PartialRolloutPart, TheRolloutPackItselfNeverUsesThePartialFolder) {
    EXPECT_FALSE(PartialConfigRolloutController::UsesPartialReleaseFolder("PartialRollout", true));
    EXPECT_TRUE(PartialConfigRolloutController::UsesPartialReleaseFolder("Main", true));
    EXPECT_FALSE(PartialConfigRolloutController::UsesPartialReleaseFolder("Main", false));
}

class PartialRollout : public abtesttest::AbTestWorld {
protected:
    PartialConfigRolloutController& Rollout() { return Game().Require<PartialConfigRolloutController>(); }
};

TEST_F(PartialRollout, EverybodyInTheCountriesOfTheListAtPartOne) {
    // Part 1 takes in every id, which leaves the country as the only thing that can change the
    // result.
    configs.Put("PartialConfigRolloutConfig", "", R"(<root rollout_part="1" rollout_countries="tier1"/>)");
    StartGame();
    EXPECT_FALSE(Rollout().IsPartialRolloutEnabled());  // no country yet
    Game().Require<::Dozered::Core::Controller::GeoInformationController>().TrySetCountryCode(
        "GB", UserCountrySource::ManualOverride);
    EXPECT_TRUE(Rollout().IsPartialRolloutEnabled());
    // No refresh comes between the calls: a new country alone has to turn the answer.
    Game().Require<::Dozered::Core::Controller::GeoInformationController>().TrySetCountryCode(
        "BR", UserCountrySource::ManualOverride);
    EXPECT_FALSE(Rollout().IsPartialRolloutEnabled());
}

TEST_F(PartialRollout, NobodyWithoutAConfigurationOrAtPartZero) {
    StartGame();
    EXPECT_FALSE(Rollout().IsPartialRolloutEnabled());
    configs.Put("PartialConfigRolloutConfig", "", R"(<root rollout_part="0"/>)");
    // The game already runs, so the configuration put above is picked up through this refresh.
    Game().TryRefreshConfigs();
    EXPECT_FALSE(Rollout().IsDeviceInRollout());
    // No country has been set and the configuration lists none: an empty list shuts nobody out,
    // and the part alone keeps the device out.
    EXPECT_TRUE(Rollout().IsCountryInRollout());
}

TEST_F(PartialRollout, TheDebugTextShowsThePercent) {
    configs.Put("PartialConfigRolloutConfig", "", R"(<root rollout_part="0.25"/>)");
    StartGame();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The text after it is left open. A part of 0.25 shows as 25, and the missing list as nothing
    // before the full stop.
    EXPECT_EQ(Rollout().GetPartialRolloutDebugInfo().rfind("percent: 25. Countries: . Is in rollout: ", 0), 0u);
}

// The pack links follow the running game state's answer on every call.
TEST_F(PartialRollout, PackLinksFollowTheRolloutAnswer) {
    using Dozered::Core::Common::ConfigPack;
    using Dozered::Core::Configs::ConfigsLoaderInitializer;
    configs.Put("PartialConfigRolloutConfig", "", R"(<root rollout_part="1" rollout_countries="tier1"/>)");
    StartGame();
    // Created once and used for all checks below, so a link that kept its first answer would fail
    // them.
    const auto utils = ConfigsLoaderInitializer::CreateUtils(nullptr, QF::Context::VersionInfo(1, 19, 1, 37));
    const auto partial = [&](ConfigPack pack) {
        return utils->GetConfigsPackLink(pack).find("/partial_config_release/") != std::string::npos;
    };
    EXPECT_FALSE(partial(ConfigPack::Main));  // no country yet
    Game().Require<::Dozered::Core::Controller::GeoInformationController>().TrySetCountryCode(
        "US", UserCountrySource::ManualOverride);
    EXPECT_TRUE(partial(ConfigPack::Main));
    EXPECT_TRUE(partial(ConfigPack::Events));
    // The device is in the rollout at this point, yet this pack keeps its normal link, with its
    // name in lower case.
    EXPECT_FALSE(partial(ConfigPack::PartialRollout));
    EXPECT_TRUE(utils->GetConfigsPackLink(ConfigPack::PartialRollout).ends_with("/partialrollout.zip"));
    Game().Require<::Dozered::Core::Controller::GeoInformationController>().TrySetCountryCode(
        "BR", UserCountrySource::ManualOverride);
    EXPECT_FALSE(partial(ConfigPack::Main));
}

}  // namespace
