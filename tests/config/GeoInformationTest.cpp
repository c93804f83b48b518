/*
 * Pins which country code wins when the store, the web, a manual override and the save disagree,
 * and what an unusable web answer does. The controller tests create the simulated store before the
 * game starts, because the start itself triggers a lookup, and then read the code back from the
 * controller. The last two tests drive StoreCountryDetector directly, with no game started.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "config/controller/GeoInformationController.h"
#include "engine/io/InputLimits.h"
#include "tests/config/GeoInformationFixture.h"

namespace {

using abtesttest::GeoInformation;
using Dozered::Core::Controller::GeoInformationController;
using Dozered::Core::Controller::StoreCountryDetector;
using Dozered::Core::Controller::UserCountrySource;

TEST_F(GeoInformation, TheStoreOutranksTheWebAndAManualOverrideOutranksBoth) {
    platform::StoreLocationWrapper::Create("FR");
    StartGame();
    WaitForSources();
    EXPECT_EQ(Geo().UserCountryCode(), "FR");
    EXPECT_EQ(Geo().Source(), UserCountrySource::FromStoreInfo);

    // Another start: the web's DE does not replace the store's FR; a new store answer does.
    platform::StoreLocationWrapper::Instance()->SetStoreCountry("CH");
    Geo().RequestUserCountryCodeFromExternalSources();
    // The count is cumulative: one request from the start of the game and one from the line above.
    WaitForSources(2);
    EXPECT_EQ(Geo().UserCountryCode(), "FR");  // the store detector keeps its first answer

    // The override is set first and the store code after it, so JP surviving shows that the rank
    // of the source decides, not the order of the calls.
    Geo().TrySetCountryCode("JP", UserCountrySource::ManualOverride);
    Geo().TrySetCountryCode("DE", UserCountrySource::FromStoreInfo);
    Geo().RequestUserCountryCodeFromExternalSources();
    WaitForSources(3);
    EXPECT_EQ(Geo().UserCountryCode(), "JP");

    // Reset drops a manual override together with its source. With the source back at None the
    // web's DE is accepted below, and the second Reset keeps it because it is no override.
    Geo().Reset();
    EXPECT_EQ(Geo().UserCountryCode(), "");
    EXPECT_EQ(Geo().Source(), UserCountrySource::None);
    Geo().TrySetCountryCode("DE", UserCountrySource::FromWebInfo);
    Geo().Reset();
    EXPECT_EQ(Geo().UserCountryCode(), "DE");
}

// The code and its source live in the device-local save: on the next start the
// web's DE does not replace the saved store code.
TEST_F(GeoInformation, ASavedStoreCodeOutranksTheWebOnTheNextStart) {
    platform::StoreLocationWrapper::Create("FR");
    StartGame();
    WaitForSources();
    ASSERT_EQ(Geo().UserCountryCode(), "FR");
    // The store's country is changed before the restart, so the FR below has to come from the
    // save.
    platform::StoreLocationWrapper::Instance()->SetStoreCountry("");
    RestartGame();
    EXPECT_EQ(Geo().UserCountryCode(), "FR");  // known before any source answers
    WaitForSources(2);
    EXPECT_EQ(Geo().UserCountryCode(), "FR");
    EXPECT_EQ(Geo().Source(), UserCountrySource::FromStoreInfo);
}

TEST_F(GeoInformation, AnAnswerThatIsNoJsonOrHasNoCodeLeavesTheCode) {
    platform::StoreLocationWrapper::Create("");
    // An answer longer than a geo-IP answer may be is cut at its bound, so even a
    // code in it is not taken; so is one nested deeper than any JSON we read.
    const std::string overLong = R"({"country_code":"DE","pad":")" +
                                 std::string(engine::InputLimits::MaxGeoIpAnswerBytes, 'x') + R"("})";
    const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
    for (const std::string& body : {std::string("not json"), std::string(R"({"country":"DE"})"), std::string("[1,2]"),
                                    overLong, deep}) {
        SCOPED_TRACE(body.substr(0, 40));
        answer = body;
        // Zeroed for each body, so that the wait below needs a request made for this body and is
        // not satisfied by an earlier one.
        hits = 0;
        // The first body is served to the lookup made as the game starts, the later ones to an
        // explicit request. Either way answer has to be set before this line.
        if (!Dozered::Core::State::GameState::Instance()) StartGame();
        else Geo().RequestUserCountryCodeFromExternalSources();
        WaitForSources();
        EXPECT_EQ(Geo().UserCountryCode(), "");
    }
    EXPECT_TRUE(Logged("GeoInformationController.UpdateUserCountryCode: cannot parse json, exception: "));
}

TEST_F(GeoInformation, AChangedCodeFiresTheBusAndAnEqualOneDoesNot) {
    platform::StoreLocationWrapper::Create("");
    // SetUp filled in this URL. Clearing it before the start keeps the web's DE out, so fired
    // counts just the changes made below.
    Dozered::Core::Controller::AbTestServices::Current().GeoIpUrl.clear();
    StartGame();
    int fired = 0;
    Geo().OnUserCountryCodeChanged.Subscribe(this, QF::Events::Action<>([&] { ++fired; }));
    Geo().TrySetCountryCode("US", UserCountrySource::FromWebInfo);
    Geo().TrySetCountryCode("US", UserCountrySource::FromWebInfo);
    EXPECT_EQ(fired, 1);
    // A leading ! inverts the limitation: US belongs to tier1, so "tier1" holds and "!tier1" does
    // not.
    EXPECT_TRUE(Geo().IsUserCountryInCurrentLimitations("tier1"));
    EXPECT_FALSE(Geo().IsUserCountryInCurrentLimitations("!tier1"));
    // Clearing a set code is a change as well, which takes fired from 1 to 2.
    Geo().ClearCountryCode();
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(Geo().HasUserCode());
}

TEST_F(GeoInformation, ASecondStoreRequestWaitsForTheFirstAndSharesItsCode) {
    platform::StoreLocationWrapper::Create("FR");
    StoreCountryDetector detector;
    engine::Task<std::string> first = detector.RequestCountryCode({});
    // Requested before RunUntil gets to run, so that the first request is still pending.
    engine::Task<std::string> second = detector.RequestCountryCode({});
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    EXPECT_EQ(first.GetResult(), "FR");
    EXPECT_EQ(second.GetResult(), "FR");
}

TEST_F(GeoInformation, TheMockStoreOfTheAmazonFlavourAnswersNothing) {
    // The runtime identity is switched before the detector is built; under it the FR given to the
    // wrapper does not come through.
    Dozered::Context::Configs::ResetForTests(engine::RuntimeIdentity{
        engine::RuntimePlatform::Android, engine::StoreFlavour::Amazon, engine::BuildType::QA});
    platform::StoreLocationWrapper::Create("FR");
    StoreCountryDetector detector;
    engine::Task<std::string> request = detector.RequestCountryCode({});
    ASSERT_TRUE(RunUntil([&] { return request.IsCompleted(); }));
    EXPECT_EQ(request.GetResult(), "");
}

}  // namespace
