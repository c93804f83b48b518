/*
 * Drives the offerwall wrapper against a simulated SDK, frame by frame, and checks what a caller
 * gets when the SDK succeeds, fails or stays silent. The fixture shares one simulated SDK with the
 * wrapper, so a test scripts answers on it beforehand and reads its call counters afterwards. A
 * waiting task moves on as frames are stepped, and time limits are measured by counting those
 * frames. Several tests also check that no listener is left on the SDK's events once an operation
 * has ended.
 */
#include <memory>

#include "ads/offerwall/TapjoyWrapper.h"
#include "engine/async/CancellationTokenSource.h"
#include "platform/offerwall/TapjoySdk.h"
#include "tests/ads/OfferwallTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/util/LogRecorder.h"

namespace adstest {
namespace {

using Dozered::Core::Controller::Offerwall::StubTapjoyWrapper;
using Dozered::Core::Controller::Offerwall::TapjoyWrapper;
using platform::offerwall::SimulatedTapjoySdk;
using Answer = SimulatedTapjoySdk::Answer;

class TapjoyWrapperTest : public testkit::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        sdk = std::make_shared<SimulatedTapjoySdk>();
        TapjoyWrapper::Services services;
        services.sdk = sdk;
        services.sdkKey = [] { return std::string(60, 'k'); };
        services.isEditor = [] { return false; };
        // GDPR applies while consent is refused: the two flags differ, so a test that reads both
        // back would notice if they were swapped.
        services.isGdpr = [] { return true; };
        services.hasUserConsent = [] { return false; };
        wrapper = std::make_unique<TapjoyWrapper>(services);
    }
    void TearDown() override {
        // Undoes SetUp in reverse, so the wrapper goes while the SDK and the engine fixture are
        // still there.
        wrapper.reset();
        sdk.reset();
        EngineFixture::TearDown();
    }
    template <class T>
    T Run(engine::Task<T> task, int maxFrames = 2000) {
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and this
        // function has to return one.
        EXPECT_TRUE(Finish(task, [this] { Step(); }, maxFrames));
        return task.GetResult();
    }
    // Frames until the task ends, at most `max`.
    template <class T>
    int FramesUntilDone(engine::Task<T>& task, int max) {
        int frames = 0;
        // A return value equal to max does not tell whether the task ended, so callers check
        // IsCompleted before they read the result.
        while (!task.IsCompleted() && frames < max) {
            Step();
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<SimulatedTapjoySdk> sdk;
    std::unique_ptr<TapjoyWrapper> wrapper;
};

TEST_F(TapjoyWrapperTest, TwoConnectsAtOnceMakeOneSdkCallWithThePrivacyFlags) {
    // Both calls start before a frame is stepped, so the second finds the first still pending and
    // has to share its outcome.
    auto first = wrapper->Connect({});
    auto second = wrapper->Connect({});
    EXPECT_TRUE(Run(std::move(first)));
    EXPECT_TRUE(Run(std::move(second)));
    EXPECT_EQ(sdk->ConnectCalls, 1);
    EXPECT_EQ(sdk->SubjectToGdpr, platform::offerwall::TJStatus::True);
    EXPECT_EQ(sdk->UserConsent, platform::offerwall::TJStatus::False);
    // Connected: at once, without the SDK.
    auto again = wrapper->Connect({});
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(sdk->ConnectCalls, 1);
    EXPECT_EQ(sdk->OnConnectSuccess.Count(), 0u);
}

TEST_F(TapjoyWrapperTest, AConnectionWithoutAnswerEndsAfterItsBoundAndTheNextCallTriesAgain) {
    testkit::LogRecorder log;
    // Answers are used up in order: the first call hears nothing, the second fails, and the third
    // finds the list empty and succeeds.
    sdk->ConnectAnswers = {Answer::Silent, Answer::Fail};
    auto silent = wrapper->Connect({});
    const int frames = FramesUntilDone(silent, 3000);
    ASSERT_TRUE(silent.IsCompleted());
    EXPECT_FALSE(silent.GetResult());
    // Frames times FrameTime gives simulated seconds, so the 30-second bound is checked without a
    // real wait.
    EXPECT_NEAR(frames * FrameTime, TapjoyWrapper::ConnectTimeout, 0.1);
    EXPECT_TRUE(log.Has("TapjoyWrapper.Connect: No answer within 30 seconds"));

    EXPECT_FALSE(Run(wrapper->Connect({})));
    EXPECT_TRUE(log.Has("TapjoyWrapper.Connect: Simulated connection failure"));
    EXPECT_TRUE(Run(wrapper->Connect({})));
    EXPECT_EQ(sdk->ConnectCalls, 3);
}

TEST_F(TapjoyWrapperTest, TheOfferwallCountsAsShownOnlyOnceDismissed) {
    std::function<void()> dismiss;
    // The presenter keeps the callback instead of calling it, which leaves the moment of dismissal
    // to the test.
    sdk->SetPresenter([&](const std::string&, std::function<void()> dismissed) { dismiss = std::move(dismissed); });
    auto show = wrapper->ShowOfferwall("Shop", {});
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(dismiss); }));
    Step(30);
    EXPECT_FALSE(show.IsCompleted());
    dismiss();
    EXPECT_TRUE(Run(std::move(show)));
    EXPECT_EQ(sdk->RequestCalls, 1);
    // The counts are unsigned, so a sum of zero means that none of the three events has a listener
    // left.
    EXPECT_EQ(sdk->OnContentShow.Count() + sdk->OnContentDismiss.Count() + sdk->OnRequestSuccess.Count(), 0u);
}

TEST_F(TapjoyWrapperTest, ContentThatNeverAppearsEndsTheShowAfterTenSeconds) {
    testkit::LogRecorder log;
    sdk->ShowAnswers = {Answer::Silent};
    auto show = wrapper->ShowOfferwall("Shop", {});
    // Counting starts once ShowContent has been called, so the frames spent on connecting and
    // requesting stay out of the ten seconds.
    ASSERT_TRUE(RunUntil([&] { return sdk->ShowCalls == 1; }));
    const int frames = FramesUntilDone(show, 2000);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_FALSE(show.GetResult());
    EXPECT_NEAR(frames * FrameTime, TapjoyWrapper::ShowContentTimeout, 0.1);
    EXPECT_TRUE(log.Has("TapjoyWrapper.ShowOfferwall: Content did not appear within 10 seconds after ShowContent()."));
}

TEST_F(TapjoyWrapperTest, ContentRequestsShareOneCallAndAFailureLetsTheNextOneCallAgain) {
    testkit::LogRecorder log;
    ASSERT_TRUE(Run(wrapper->Connect({})));
    sdk->RequestAnswers = {Answer::Fail};
    auto first = wrapper->RequestContent("Shop", {});
    auto shared = wrapper->RequestContent("Shop", {});
    EXPECT_FALSE(Run(std::move(first)));
    EXPECT_FALSE(Run(std::move(shared)));
    EXPECT_EQ(sdk->RequestCalls, 1);
    EXPECT_TRUE(log.Has("TapjoyWrapper.RequestContent: Placement: 'Shop', Error: Simulated request failure"));

    EXPECT_TRUE(Run(wrapper->RequestContent("Shop", {})));
    EXPECT_EQ(sdk->RequestCalls, 2);
    // Ready content: no call at all.
    EXPECT_TRUE(Run(wrapper->RequestContent("Shop", {})));
    EXPECT_EQ(sdk->RequestCalls, 2);
}

TEST_F(TapjoyWrapperTest, BalanceSpendTagsAndCancellation) {
    testkit::LogRecorder log;
    sdk->Credit(250);
    EXPECT_EQ(Run(wrapper->GetCurrencyBalance({})), 250);
    EXPECT_TRUE(Run(wrapper->SpendCurrency(250, {})));
    EXPECT_EQ(Run(wrapper->GetCurrencyBalance({})), 0);
    EXPECT_FALSE(Run(wrapper->SpendCurrency(10, {})));
    EXPECT_TRUE(log.Has("TapjoyWrapper.SpendCurrency: Simulated spend failure"));

    wrapper->SetupTags({"", "whales"});
    EXPECT_EQ(sdk->UserTags, std::vector<std::string>{"whales"});
    // A second call replaces the tags of the first instead of adding to them.
    wrapper->SetupTags({""});
    EXPECT_TRUE(sdk->UserTags.empty());

    sdk->BalanceAnswers = {Answer::Silent};
    engine::CancellationTokenSource source;
    auto balance = wrapper->GetCurrencyBalance(source.Token());
    // A few frames let the request get under way; cancelling then ends it with 0 and removes the
    // listener.
    Step(5);
    source.Cancel();
    EXPECT_EQ(Run(std::move(balance)), 0);
    EXPECT_TRUE(log.Has("TapjoyWrapper.GetCurrencyBalance: Cancelled"));
    EXPECT_EQ(sdk->OnGetCurrencyBalanceResponse.Count(), 0u);
}

TEST_F(TapjoyWrapperTest, WithoutAKeyOrOnTheStubNothingConnects) {
    TapjoyWrapper::Services services;
    services.sdk = sdk;
    services.sdkKey = [] { return std::string(); };
    // Shares the fixture's SDK so that its counter can show that no connection was tried.
    TapjoyWrapper keyless(services);
    EXPECT_FALSE(Run(keyless.Connect({})));
    EXPECT_EQ(Run(keyless.GetCurrencyBalance({})), 0);
    EXPECT_EQ(sdk->ConnectCalls, 0);

    StubTapjoyWrapper stub;
    EXPECT_FALSE(Run(stub.Connect({})));
    EXPECT_EQ(Run(stub.GetCurrencyBalance({})), 0);
    EXPECT_FALSE(Run(stub.SpendCurrency(1, {})));
    EXPECT_FALSE(Run(stub.ShowOfferwall("Shop", {})));
    EXPECT_FALSE(Run(stub.RequestContent("Shop", {})));
}

}  // namespace
}  // namespace adstest
