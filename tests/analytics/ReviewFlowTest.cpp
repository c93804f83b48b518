/*
 * Drives the review flows against a simulated review service and checks the result they give, the
 * calls that reach the service and the log they leave. The fixture installs the simulated service
 * as the shared platform instance before each test and takes it away afterwards, while Open runs
 * one asynchronous flow to its end. The service counts calls for the length of a test, so a test
 * that opens several flows compares differences in the counters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/platform/ReviewFlows.h"
#include "platform/device/ReviewPlatform.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Analytics::Review::GoogleReviewFlow;
using Dozered::Analytics::Review::IosStoreReviewFlow;
using platform::device::ReviewErrorCode;

class ReviewFlow : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::device::ReviewPlatform::SetInstance(_service);
    }
    void TearDown() override {
        platform::device::ReviewPlatform::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
    // Runs the engine until the flow has completed, with 20 as the limit given to RunUntil, and
    // then reads its result. The flow object stays in scope for the whole wait.
    bool Open() {
        GoogleReviewFlow flow;
        auto opened = flow.OpenAsync();
        EXPECT_TRUE(RunUntil([&] { return opened.IsCompleted(); }, 20));
        return opened.GetResult();
    }

    std::shared_ptr<platform::device::SimulatedReviewPlatform> _service =
        std::make_shared<platform::device::SimulatedReviewPlatform>();
};

TEST_F(ReviewFlow, ALaunchedFlowIsASuccess) {
    testlog::LogCapture log;
    EXPECT_TRUE(Open());
    EXPECT_EQ(_service->Requests(), 1);
    EXPECT_EQ(_service->Launches(), 1);
    EXPECT_EQ(_service->LastLaunchedInfo(), 1);  // launched with the info the request gave
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ReviewFlow, AFailedStepGivesFalseAndOneExceptionNamingTheCode) {
    struct Case {
        ReviewErrorCode request, launch;
        std::string name;
        int launches;
    };
    // A failed request ends the flow before the launch, so the launch count grows by 0; in the
    // second case the request passes and the launch itself fails, so it grows by 1.
    for (const Case& c : {Case{ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, "ErrorRequestingFlow", 0},
                          Case{ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, "ErrorLaunchingFlow", 1}}) {
        _service->script = {c.request, c.launch};
        const int launchesBefore = _service->Launches();
        testlog::LogCapture log;
        EXPECT_FALSE(Open()) << c.name;
        EXPECT_EQ(log.Count("[Exception!]"), 1) << log.Text();
        EXPECT_TRUE(log.Contains(": " + c.name)) << log.Text();
        EXPECT_EQ(_service->Launches() - launchesBefore, c.launches);  // nothing retried
    }
}

TEST_F(ReviewFlow, TheAppStoreRequestIsNotOffered) {
    testlog::LogCapture log;
    EXPECT_FALSE(IosStoreReviewFlow().Open());
    EXPECT_EQ(log.Count("[Exception!]"), 1);
    EXPECT_TRUE(log.Contains("IosStoreNativeReview not supported by the platform.")) << log.Text();
}

}  // namespace
