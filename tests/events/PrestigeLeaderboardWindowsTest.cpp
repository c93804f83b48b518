#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/ui/PrestigeLeaderboardViews.h"
#include "tests/ui/MetaSceneFixture.h"
#include "core/manager/BaseManager.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/windows/IMetaPopupFlow.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "util/wrappers/ButtonWrapper.h"
#include "engine/ui/Button.h"

namespace {

using Dozered::Events::UI::PrestigeLeaderboardStartWindow;
using Dozered::Events::UI::PrestigeLeaderboardViewTypes;

// The scene's popup queue, as far as the windows see it.
class PopupQueue : public Dozered::Core::Manager::BaseManager<PopupQueue>, public Dozered::Common::UI::IMetaPopupFlow {
public:
    void PausePopupFlow() override { paused = true; }
    void ResumePopupFlow() override { paused = false; }
    bool IsFlowPaused() const override { return paused; }
    bool paused = false;
};

// The start-level window's template with nothing of the kitchen behind it.
class StartLevelStandIn : public Dozered::Common::UI::BaseWindow {
public:
    std::string WindowTypeName() const override { return Dozered::Meta::MetaWindowsHelper::StartLevelWindow; }
    void DeInit() override {}
};

class PrestigeLeaderboardWindowsTest : public metatest::MetaSceneFixture {
protected:
    void SetUp() override {
        PrestigeLeaderboardViewTypes::Register();
        auto& registry = engine::ComponentRegistry::Instance();
        if (!registry.Has(Dozered::Meta::MetaWindowsHelper::StartLevelWindow))
            registry.Register<StartLevelStandIn>(Dozered::Meta::MetaWindowsHelper::StartLevelWindow);
        MetaSceneFixture::SetUp();
    }
    void TearDown() override {
        popups.reset();
        MetaSceneFixture::TearDown();
    }
    PrestigeLeaderboardStartWindow& OpenStartWindow() {
        Open(PrestigeLeaderboardStartWindow::ComponentName);
        return *dynamic_cast<PrestigeLeaderboardStartWindow*>(Top()->Window());
    }
    std::shared_ptr<PopupQueue> popups;
};

// Continuing from the start window holds the meta popups back for as long as
// the start-level window it opens stays up, and lets them go once it closes.
TEST_F(PrestigeLeaderboardWindowsTest, ContinueHoldsThePopupsWhileTheStartLevelWindowIsUp) {
    AddManager(std::make_shared<Dozered::Common::UI::WindowHelperHolder>(std::make_shared<Dozered::Meta::MetaWindowsHelper>(),
                                                                         nullptr));
    popups = AddManager(std::make_shared<PopupQueue>());
    auto& window = OpenStartWindow();
    window.ContinueButton->Button()->Click();
    EXPECT_TRUE(popups->IsFlowPaused());
    ASSERT_TRUE(WaitForTop(Dozered::Meta::MetaWindowsHelper::StartLevelWindow));
    Step(10);
    EXPECT_TRUE(popups->IsFlowPaused());
    CloseTop();
    Step(3);
    EXPECT_FALSE(popups->IsFlowPaused());
}

// The start-level window the start window hands over to opens even when another
// window is up with one queued behind it, and the wait on it ends only once it
// has closed, not when the window before it hid.
TEST_F(PrestigeLeaderboardWindowsTest, TheStartLevelWaitEndsOnlyAfterThatWindowClosedEvenOverAQueue) {
    using Dozered::Meta::MetaWindowsHelper;
    Dozered::Meta::MetaWindowsHelper helper;
    OpenStartWindow();
    Windows().ShowOrEnqueueSingleWindow(Dozered::Common::UI::WindowType{PrestigeLeaderboardStartWindow::ComponentName});
    ASSERT_FALSE(Windows().IsQueueEmpty());
    auto shown = helper.ShowStartLevelWindowAsync();
    ASSERT_TRUE(WaitForTop(MetaWindowsHelper::StartLevelWindow));
    Step(10);
    EXPECT_FALSE(shown.IsCompleted());
    CloseTop();
    EXPECT_TRUE(shown.IsCompleted());
    for (int i = 0; i < 3 && Top(); ++i) CloseTop();
}

// Without a popup queue in the scene, continuing does nothing at all.
TEST_F(PrestigeLeaderboardWindowsTest, WithoutAPopupQueueContinueLeavesTheWindowUp) {
    auto& window = OpenStartWindow();
    window.ContinueButton->Button()->Click();
    Step(5);
    EXPECT_EQ(TopType(), PrestigeLeaderboardStartWindow::ComponentName);
}

}  // namespace
