#include <gtest/gtest.h>

#include "tests/config/GeoInformationFixture.h"

// The country lookup as the analytics client of the game reports it.
namespace {

using abtesttest::GeoInformation;
using Dozered::Core::Controller::UserCountrySource;

TEST_F(GeoInformation, AWebAnswerSetsTheCountryWhenTheStoreIsSilent) {
    platform::StoreLocationWrapper::Create("");
    StartGame();
    WaitForSources();
    EXPECT_EQ(Geo().UserCountryCode(), "DE");
    EXPECT_EQ(Geo().Source(), UserCountrySource::FromWebInfo);
    const auto detected = LastEvent("country_detected");
    ASSERT_TRUE(detected);
    EXPECT_EQ(detected->EventProperties.at("country_name"), "DE");
    EXPECT_EQ(UserProperty("ingame_country_code"), "DE");
}

}  // namespace
