/*
 * Checks when the manager creates, keeps and destroys the ad window, depending on preloading and
 * caching. With both on, one hidden window exists from the start and comes back on each load; with
 * both off, a release destroys the window and the next load builds another. The tests tell the
 * cases apart by the held window and the log lines.
 */
#include <gtest/gtest.h>

#include "tests/ads/window/AdWindowFixture.h"

namespace adwindow_test {
namespace {

using AdWindowManagerTest = AdWindowFixture;

TEST_F(AdWindowManagerTest, TheWindowIsPreloadedHiddenAndLoadedOnce) {
    auto manager = MakeManager();
    ASSERT_TRUE(manager->HeldWindow());
    EXPECT_TRUE(log.Has(LogType::Log, "Quillfern.AdWindowManager.TryPreloadWindows: called"));
    EXPECT_FALSE(manager->HeldWindow()->IsShown());
    IAdWindow* first = manager->LoadAdWindow();
    EXPECT_EQ(manager->LoadAdWindow(), first);
    EXPECT_EQ(first, manager->HeldWindow());
    manager->ReleaseAdWindow();
    EXPECT_EQ(manager->LoadAdWindow(), first);  // cached
    for (const auto& [t, l] : log.lines) if (t == LogType::Error) ADD_FAILURE() << l;  // the template has every part
}

TEST_F(AdWindowManagerTest, WithoutCachingAReleaseGivesANewWindowNextTime) {
    auto manager = MakeManager(false, false);
    EXPECT_FALSE(manager->HeldWindow());
    auto* first = dynamic_cast<AdWindow*>(manager->LoadAdWindow());
    ASSERT_TRUE(first);
    // A handle notices the destruction. Comparing pointers would prove nothing, since the second
    // window could be given the address of the first.
    const auto firstHandle = first->HandleAs<AdWindow>();
    manager->ReleaseAdWindow();
    EXPECT_FALSE(manager->HeldWindow());
    // The destruction needs a frame to finish, so the handle is read only after a step.
    Step();
    EXPECT_FALSE(firstHandle);  // destroyed
    auto* second = dynamic_cast<AdWindow*>(manager->LoadAdWindow());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->HandleAs<AdWindow>());
}

TEST_F(AdWindowManagerTest, ReleasingNothingLogsAndAMissingTemplateGivesNone) {
    auto manager = MakeManager(false);
    // The Try form stays quiet when nothing is held. It has to be checked first, because the error
    // from ReleaseAdWindow stays in the log that both checks search.
    manager->TryReleaseAdWindow();
    EXPECT_FALSE(log.Has(LogType::Error, "no window assigned"));
    manager->ReleaseAdWindow();
    EXPECT_TRUE(log.Has(LogType::Error, "Quillfern.AdWindowManager.ReleaseWindow: no window assigned"));
    // Preloading is off in this test, so no window was made while the template was still there.
    AdWindowTemplates::Unregister(AdWindowSettings::Defaults::AdWindowTemplatePath);
    EXPECT_EQ(manager->LoadAdWindow(), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Resources/QuillfernAdCommon/AdWindow"));
}

TEST_F(AdWindowManagerTest, ADestroyedWindowIsLoadedAgainAndSettingsKeepTheirDefaults) {
    const AdWindowSettings defaults;
    EXPECT_EQ(defaults.AdWindowTemplatePath(), "QuillfernAdCommon/AdWindow");
    EXPECT_TRUE(defaults.PreloadWindows());
    EXPECT_TRUE(defaults.CacheWindows());
    EXPECT_FLOAT_EQ(defaults.VideoPrepareTimeOut(), 5.0f);
    auto manager = MakeManager();
    // Destroys the window without telling the manager, which must then report none held instead of
    // handing out a stale pointer.
    GetWorld().Destroy(*manager->HeldWindow()->Object());
    Step();
    EXPECT_FALSE(manager->HeldWindow());
    EXPECT_TRUE(manager->LoadAdWindow());
}

}  // namespace
}  // namespace adwindow_test
