/*
 * Checks how client versions are compared and when the player is asked to update. The version
 * tests compare against a current version set for the test. The controller tests replace its
 * services with lambdas: one supplies the configuration, one the store link, and one records the
 * window instead of opening it. A test sets a configuration, refreshes the state so the controller
 * takes it in, and then looks at the recorded windows or announced events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/controller/VersionController.h"
#include "core/events/AppEvents.h"
#include "core/utils/VersionUtility.h"
#include "foundation/events/EventManager.h"
#include "tests/core/SaveTestSupport.h"

namespace {
using namespace savetest;
using Dozered::Common::ForceUpdateReason;
using Dozered::Core::Controller::VersionController;
using Dozered::Utils::VersionUtility;
using QF::Context::VersionInfo;

int64_t Unique(int major, int minor, int revision, int qa) {
    return VersionInfo(major, minor, revision, qa).ClientUniqueVer();
}

TEST(VersionUtility, OnlyMajorAndMinorMakeAVersionNewerOrOlder) {
    // The utility compares with this process-wide version, 1.4.2.0. There is no fixture here, so
    // the test itself must forget it at the end.
    VersionContext::Use(1, 4, 2, 0);
    struct Case {
        int64_t other;
        bool fromFuture;
        bool fromPast;
    };
    const Case cases[] = {
        {Unique(1, 5, 0, 0), true, false},  {Unique(1, 5, 9, 9), true, false}, {Unique(2, 0, 0, 0), true, false},
        {Unique(1, 4, 9, 0), false, false}, {Unique(1, 4, 0, 5), false, false}, {Unique(1, 3, 9, 9), false, true},
        {Unique(0, 9, 0, 0), false, true},  {0, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionUtility::IsVersionFromFuture(c.other), c.fromFuture) << c.other;
        EXPECT_EQ(VersionUtility::IsVersionFromPast(c.other), c.fromPast) << c.other;
    }
    // By default IsMore does look at the revision: 3 beats 2, and the lower last number no longer
    // matters. With the last two flags off, both sides are 1.4 and neither is more.
    EXPECT_TRUE(VersionUtility::IsMore(VersionInfo(1, 4, 3, 0), VersionInfo(1, 4, 2, 9)));
    EXPECT_FALSE(VersionUtility::IsMore(VersionInfo(1, 4, 3, 0), VersionInfo(1, 4, 2, 9), true, true, false, false));
    EXPECT_TRUE(VersionUtility::IsLess(VersionInfo(1, 4, 9, 9), VersionInfo(1, 5, 0, 0)));
    EXPECT_FALSE(VersionUtility::IsLess(VersionInfo(1, 4, 0, 0), VersionInfo(1, 4, 9, 0)));
    VersionContext::Forget();
}

class VersionControllerTest : public SaveFixture {
protected:
    struct Shown {
        std::string link;
        ForceUpdateReason reason;
        // True when the controller passed a close callback, which is how it tells the window that
        // the player may dismiss it.
        bool closable;
    };
    void SetUp() override {
        SaveFixture::SetUp();
        // Installed before Start, so the controller finds these services from its first use. The
        // configuration is read through the fixture at each call, so a test can swap it later.
        VersionController::SetServices({
            [this] { return _config; },
            [] { return std::string("market://hearthmere"); },
            [this](const std::string& link, ForceUpdateReason reason, VersionController::CloseCallback onClose) {
                // The callback is tested before the next line moves it away.
                _shown.push_back({link, reason, static_cast<bool>(onClose)});
                _onClose = std::move(onClose);
            },
        });
        Start();
    }
    void TearDown() override {
        // The services capture this fixture, and a test's event handler may capture its local
        // variables; both must go before those objects do.
        VersionController::SetServices({});
        QF::Events::EventManager::Instance().ClearEventHandlers();
        SaveFixture::TearDown();
    }
    // Builds a new object instead of changing the old one. The controller takes it in at the next
    // TryRefreshConfigs.
    void UseConfig(std::string version, bool deprecated, bool recommended) {
        auto config = std::make_shared<VersionController::VersionConfig>();
        config->Version = std::move(version);
        config->Info = VersionController::VersionConfig::VersionConfigInfo{deprecated, recommended, false};
        _config = config;
    }
    VersionController& Version() { return State().Require<VersionController>(); }

    std::shared_ptr<const VersionController::VersionConfig> _config;
    std::vector<Shown> _shown;
    VersionController::CloseCallback _onClose;
};

TEST_F(VersionControllerTest, WithoutConfigurationOnlyANewerSaveAsksForTheWindow) {
    EXPECT_FALSE(Version().NeedShowForceUpdateWindow());
    EXPECT_EQ(Version().Version(), "");
    Version().SetForceDeprecatedFlag(true);
    EXPECT_TRUE(Version().NeedShowForceUpdateWindow());
    // A callback is passed, yet the window must not be closable: a save from a newer version
    // leaves no way round the update.
    Version().ShowForceUpdateWindow([] {});
    ASSERT_EQ(_shown.size(), 1u);
    EXPECT_EQ(_shown[0].reason, ForceUpdateReason::SaveFromFuture);
    EXPECT_FALSE(_shown[0].closable);
    EXPECT_EQ(_shown[0].link, "market://hearthmere");
}

TEST_F(VersionControllerTest, ARecommendedUpdateShowsOncePerRun) {
    UseConfig("7", false, true);
    State().TryRefreshConfigs();
    ASSERT_TRUE(Version().NeedShowForceUpdateWindow());
    bool closed = false;
    Version().ShowForceUpdateWindow([&closed] { closed = true; });
    ASSERT_EQ(_shown.size(), 1u);
    EXPECT_EQ(_shown[0].reason, ForceUpdateReason::NewerVersionRecommended);
    EXPECT_TRUE(_shown[0].closable);
    // Plays the player's dismissal; the caller's own callback must run through the one handed to
    // the window.
    _onClose();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Version().NeedShowForceUpdateWindow());
    Version().Reset();  // a reset keeps the notice shown
    EXPECT_FALSE(Version().NeedShowForceUpdateWindow());
}

TEST_F(VersionControllerTest, ADeprecatedClientCantDismissTheWindow) {
    // Both flags are set, to show that deprecation wins over the recommendation.
    UseConfig("7", true, true);
    State().TryRefreshConfigs();
    // Showing the window once doesn't settle the matter, so a second scene asks again.
    for (int scene = 0; scene < 2; ++scene) {
        ASSERT_TRUE(Version().NeedShowForceUpdateWindow());
        Version().ShowForceUpdateWindow([] {});
    }
    ASSERT_EQ(_shown.size(), 2u);
    for (const Shown& shown : _shown) {
        EXPECT_EQ(shown.reason, ForceUpdateReason::DeprecatedClientVersion);
        EXPECT_FALSE(shown.closable);
    }
}

TEST_F(VersionControllerTest, AChangedConfigurationVersionIsAnnouncedOnce) {
    std::vector<std::string> announced;
    QF::Events::EventManager::Subscribe<Dozered::Events::ConfigVersionUpdated>(
        this, QF::Events::Action<Dozered::Events::ConfigVersionUpdated>(
                  [&announced](const Dozered::Events::ConfigVersionUpdated& e) { announced.push_back(e.NewVersion); }));
    UseConfig("7", false, false);
    State().TryRefreshConfigs();  // the first version: nothing to announce
    State().TryRefreshConfigs();
    EXPECT_TRUE(announced.empty());
    UseConfig("8", false, false);
    State().TryRefreshConfigs();
    State().TryRefreshConfigs();
    // Four refreshes give one event: 7 is the first version, its repeat changes nothing, 8 is
    // announced, and its repeat is silent.
    EXPECT_EQ(announced, std::vector<std::string>{"8"});
}

}  // namespace
