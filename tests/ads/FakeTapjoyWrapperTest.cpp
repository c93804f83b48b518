#include <memory>

#include "ads/offerwall/FakeTapjoyWindow.h"
#include "ads/offerwall/FakeTapjoyWrapper.h"
#include "engine/async/CancellationTokenSource.h"
#include "foundation/files/InMemoryStorage.h"
#include "tests/ads/OfferwallTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/util/LogRecorder.h"

namespace adstest {
namespace {

using namespace std::chrono_literals;
using Dozered::Core::Controller::Offerwall::FakeTapjoyWindow;
using Dozered::Core::Controller::Offerwall::FakeTapjoyWrapper;
using DateTime = std::chrono::system_clock::time_point;

class FakeTapjoyWrapperTest : public testkit::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        storage = std::make_shared<QF::Storage::InMemoryStorage>();
        wrapper = Make();
    }
    void TearDown() override {
        // Dropped by hand because as a member it would outlive the base fixture's teardown.
        wrapper.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<FakeTapjoyWrapper> Make() {
        FakeTapjoyWrapper::Services services;
        services.now = [this] { return now; };
        services.storage = storage;
        services.random = [this](double from, double to) { return from + (to - from) * draw; };
        // Adds coins to the wrapper while ShowOfferwall is still waiting for this task, so a show
        // that held back other calls until the window closed would never finish.
        services.showWindow = [this](engine::CancellationToken) -> engine::Task<void> {
            ++windows;
            auto add = wrapper->AddCurrencyBalance(0s, 25, {});
            co_await add;
        };
        return std::make_unique<FakeTapjoyWrapper>(services);
    }
    template <class T>
    T Run(engine::Task<T> task) {
        EXPECT_TRUE(Finish(task, [this] { Step(); }, 3000));
        return task.GetResult();
    }
    std::string Stored() { return storage->GetString(FakeTapjoyWrapper::BalanceStateKey); }

    DateTime now = DateTime(std::chrono::hours(24 * 365 * 56));
    double draw = 0.5;
    int windows = 0;
    std::shared_ptr<QF::Storage::InMemoryStorage> storage;
    std::unique_ptr<FakeTapjoyWrapper> wrapper;
};

TEST_F(FakeTapjoyWrapperTest, TheFirstConnectionTakesItsDrawnWhileLaterOnesNone) {
    draw = 0.5;  // 3.5 s between 1 and 6
    auto first = wrapper->Connect({});
    auto second = wrapper->Connect({});
    int frames = 0;
    while (!first.IsCompleted() && frames < 1000) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * FrameTime, 3.5, 0.05);
    EXPECT_TRUE(first.GetResult());
    EXPECT_TRUE(Run(std::move(second)));
    auto later = wrapper->Connect({});
    // No frame runs between the call and this check, so a connected wrapper has to answer at once.
    EXPECT_TRUE(later.IsCompleted());

    // A cancelled first connection fails with its line; the next one starts anew.
    testkit::LogRecorder log;
    // The fixture's wrapper is connected by now and would have nothing to cancel.
    auto fresh = Make();
    engine::CancellationTokenSource source;
    auto cancelled = fresh->Connect(source.Token());
    Step(3);
    source.Cancel();
    EXPECT_FALSE(Run(std::move(cancelled)));
    EXPECT_TRUE(log.Has("FakeTapjoyWrapper.Connect: Cancelled"));
    EXPECT_TRUE(Run(fresh->Connect({})));
}

TEST_F(FakeTapjoyWrapperTest, ScheduledCoinsArriveAfterTheirDelayAndSurviveANewWrapper) {
    EXPECT_EQ(Run(wrapper->GetCurrencyBalance({})), 0);
    Run(wrapper->AddCurrencyBalance(30s, 25, {}));
    EXPECT_EQ(Run(wrapper->GetCurrencyBalance({})), 0);
    // Coins on their way are already in storage, with the amount as Item2, though the balance
    // still reads 0.
    EXPECT_NE(Stored().find("\"Item2\":25"), std::string::npos);
    EXPECT_NE(wrapper->LogBalance().find("   DeliveryTime: "), std::string::npos);

    // A restart: the account comes back from the device storage.
    now += 30s;
    auto restarted = Make();
    EXPECT_EQ(Run(restarted->GetCurrencyBalance({})), 25);
    // The 30 s are up, so the 25 coins have moved from the delivery list into the balance and the
    // change is written back.
    EXPECT_EQ(Stored(), R"({"CoinsDeliveryTimes":[],"Balance":25})");

    // A spend larger than the balance leaves 0.
    EXPECT_TRUE(Run(restarted->SpendCurrency(40, {})));
    EXPECT_EQ(Run(restarted->GetCurrencyBalance({})), 0);
}

TEST_F(FakeTapjoyWrapperTest, TheDeliveryFieldReadsWholeNumbersOnly) {
    // Spaces around the number and a single sign are accepted; text that fails to parse gives 0.
    // The largest int passes, and one more gives 0 instead of wrapping to a negative number.
    const std::vector<std::pair<std::string, int>> cases{
        {"30", 30}, {"", 0},     {"abc", 0}, {"12s", 0}, {" 5", 5},  {"7 ", 7},   {"+4", 4}, {"-3", -3},
        {"0", 0},   {"   ", 0},  {"+", 0},   {"+-2", 0}, {"1 2", 0}, {"2147483648", 0}, {"2147483647", 2147483647}};
    for (const auto& [text, seconds] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FakeTapjoyWindow::ParseDeliveryDuration(text), std::chrono::seconds(seconds));
    }
    // Due now: the coins are there at the next read.
    Run(wrapper->AddCurrencyBalance(FakeTapjoyWindow::ParseDeliveryDuration("soon"), 25, {}));
    EXPECT_EQ(Run(wrapper->GetCurrencyBalance({})), 25);
}

TEST_F(FakeTapjoyWrapperTest, AnUnreadableStoredAccountIsLoggedAndANewOneStarts) {
    // Broken JSON, a string for a number, an object for a list, and 71680 spaces with no value in
    // them.
    const std::vector<std::string> bad{"{", R"({"Balance":"many"})", R"({"CoinsDeliveryTimes":{}})",
                                       std::string(70 * 1024, ' ')};
    for (const auto& text : bad) {
        SCOPED_TRACE(text.substr(0, 30));
        testkit::LogRecorder log;
        storage->SetString(FakeTapjoyWrapper::BalanceStateKey, text);
        auto fresh = Make();
        // Only the balance is asked for, yet the log line expected next carries Connect's name:
        // the read connects first.
        EXPECT_EQ(Run(fresh->GetCurrencyBalance({})), 0);
        EXPECT_TRUE(log.Has("FakeTapjoyWrapper.Connect: the stored account is unreadable"));
    }
}

TEST_F(FakeTapjoyWrapperTest, ShowingOpensTheWindowAndIsDoneWhenItCloses) {
    EXPECT_TRUE(Run(wrapper->ShowOfferwall("Shop", {})));
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(Run(wrapper->GetCurrencyBalance({})), 25);
    EXPECT_TRUE(Run(wrapper->RequestContent("Shop", {})));
}

}  // namespace
}  // namespace adstest
