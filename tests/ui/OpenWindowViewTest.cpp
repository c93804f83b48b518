/*
 * Checks the panel that shows the top window of a window manager as a line of text with a tap to
 * dismiss it. The view watches a manager owned by the fixture, and the tests step the engine after
 * each change before they read the panel again. A separate test checks the titles alone, which
 * need no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/OpenWindowView.h"
#include "ui/windows/WindowManager.h"

namespace {

using Dozered::Common::UI::CommonWindowsHelper;
using Dozered::Common::UI::OpenWindowView;
using Dozered::Common::UI::WindowManager;

class OpenWindowViewTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        view = &GetWorld().CreateObject("[Windows]").AddComponent<OpenWindowView>();
        view->Watch(windows);
        Step();
    }
    std::string Label() const { return view->ShownTitle(); }
    void Tap() { view->Panel()->GetComponent<engine::ui::Button>()->Click(); }

    std::shared_ptr<WindowManager> windows = std::make_shared<WindowManager>();
    OpenWindowView* view = nullptr;
};

TEST_F(OpenWindowViewTest, TheTopWindowShowsUntilATapHidesItAndRunsItsHideAction) {
    ASSERT_NE(view->Panel(), nullptr);
    // The panel exists after the first step but stays inactive while no window is open.
    EXPECT_FALSE(view->Panel()->ActiveSelf());

    int retries = 0;
    windows->ShowWindow("ErrorWindow: first", [&] { ++retries; });
    // The two actions add 1 and 10, so the total tells which of them ran: 10 after the first tap,
    // 11 after the second.
    windows->ShowWindow(CommonWindowsHelper::NoInternetWindow, [&] { retries += 10; });
    Step();
    EXPECT_TRUE(view->Panel()->ActiveSelf());
    EXPECT_EQ(view->ShownWindow(), CommonWindowsHelper::NoInternetWindow);
    EXPECT_EQ(Label(), OpenWindowView::TitleOf(CommonWindowsHelper::NoInternetWindow));

    Tap();
    // Checked before the next step, since the hide action runs within the tap itself; the panel's
    // content is read only after stepping.
    EXPECT_EQ(retries, 10);
    Step();
    EXPECT_EQ(view->ShownWindow(), "ErrorWindow: first");
    // The part of the window type after the colon becomes the detail in the title.
    EXPECT_EQ(Label(), "Loading error: first. Tap to retry");

    Tap();
    EXPECT_EQ(retries, 11);
    Step();
    EXPECT_FALSE(view->Panel()->ActiveSelf());
    EXPECT_EQ(view->ShownWindow(), "");
    Tap();  // nothing open: nothing happens
    EXPECT_EQ(retries, 11);
}

TEST(OpenWindowViewTitleTest, EachLoadingWindowNamesItsTrouble) {
    const struct {
        std::string type, title;
    } cases[] = {
        {CommonWindowsHelper::NoInternetWindow, "No connection. Check your internet connection. Tap to retry"},
        {"NoDiskSpaceErrorWindow", "Not enough free space. Free some space and tap to retry"},
        {"ErrorWindow: Can't load scene Kitchen", "Loading error: Can't load scene Kitchen. Tap to retry"},
        {"SettingsWindow", "SettingsWindow"},
    };
    // A type without a message of its own, such as SettingsWindow, comes back unchanged as its
    // title.
    for (const auto& c : cases) EXPECT_EQ(OpenWindowView::TitleOf(c.type), c.title) << c.type;
}

}  // namespace
