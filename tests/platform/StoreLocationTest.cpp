/*
 * Drives the store location service through its mock and its store bridge, and compares one
 * ordered trace of what came out. The signal handlers and the log callback write into the same
 * vector, so the expectations also fix the order of log lines against signals. The mock answers
 * inside Initialize, while the bridge answers only once the engine has been stepped, so the bridge
 * tests call Step before they look for a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/StoreLocationWrapper.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::StoreLocationLogType;
using platform::StoreLocationWrapper;

// What subscribers and the log callback saw, in order.
class StoreLocation : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& wrapper = StoreLocationWrapper::Create("FR");
        wrapper.OnInitializationSuccess.Connect([this] { seen.push_back("success"); });
        wrapper.OnInitializationFailed.Connect([this] { seen.push_back("failed"); });
        wrapper.OnCountryReceived.Connect([this](const std::string& code) { seen.push_back("country '" + code + "'"); });
    }
    // The handlers hold a pointer to this fixture, so the wrapper goes before the rest is torn
    // down. Destroy also runs here after a test that has already called it.
    void TearDown() override {
        StoreLocationWrapper::Destroy();
        EngineFixture::TearDown();
    }
    StoreLocationWrapper::LogCallback Log() {
        return [this](StoreLocationLogType type, std::string_view message) {
            const char* name = type == StoreLocationLogType::Error ? "error" : type == StoreLocationLogType::Warning ? "warning" : "log";
            // The message is a view, so it is copied into an owned string that outlives the call.
            seen.push_back(std::string(name) + ": " + std::string(message));
        };
    }

    std::vector<std::string> seen;
};

TEST_F(StoreLocation, TheMockAnswersTheEmptyCodeDuringInitialize) {
    StoreLocationWrapper::Instance()->Initialize(true, Log());
    EXPECT_EQ(seen, (std::vector<std::string>{"log: StoreLocationMockProvider.Initialize: Init started",
                                              "log: StoreLocationWrapper.OnCountryCodeReceived: Country code: ",
                                              "country ''"}));
    // The steps give a late signal its chance to arrive; the trace must still hold just the three
    // entries from Initialize.
    Step(2);
    EXPECT_EQ(seen.size(), 3u);  // never success or failure
}

TEST_F(StoreLocation, TheStoreBridgeReportsItsStartAndThenTheCountry) {
    StoreLocationWrapper::Instance()->Initialize(false, Log());
    EXPECT_EQ(seen, (std::vector<std::string>{"log: StoreLocationAndroidProvider.Initialize: Init started"}));
    Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"log: StoreLocationAndroidProvider.Initialize: Init started",
                                              "log: StoreLocationWrapper.Initialize: Init completed", "success",
                                              "log: StoreLocationWrapper.OnCountryCodeReceived: Country code: FR",
                                              "country 'FR'"}));
}

TEST_F(StoreLocation, AFailedStoreBridgeBringsNoCountry) {
    StoreLocationWrapper::Instance()->SetStoreBridgeFails(true);
    StoreLocationWrapper::Instance()->Initialize(false, Log());
    Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"log: StoreLocationAndroidProvider.Initialize: Init started",
                                              "error: StoreLocationWrapper.Initialize: Init failed", "failed"}));
}

TEST_F(StoreLocation, AnAnswerAfterTheServiceIsGoneReachesNobody) {
    StoreLocationWrapper::Instance()->Initialize(false, Log());
    StoreLocationWrapper::Destroy();
    // Dropping the start line after Destroy leaves an empty trace, so a single entry would show an
    // answer that still got through.
    seen.clear();
    Step(2);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
