/*
 * Draws debug-menu elements through the shared menu controller and checks the GUI calls recorded
 * in the last pass. A test hands a root element to Draw, which installs it and steps once; later
 * steps draw the same root again. Presses, typed text and grid choices are given to the recording
 * backend first and take effect in the following step. The fixture resets the GUI helpers before
 * and after each test and fixes the screen at 1080 x 1920, on which the expected sizes depend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "debug/gui/BaseDebugGroup.h"
#include "debug/gui/DebugElements.h"
#include "debug/gui/DebugGuiController.h"
#include "debug/gui/DebugGuiUtils.h"
#include "debug/gui/FoldableGroupHolder.h"
#include "engine/device/Screen.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::Cheats::DebugGUI;
using namespace Modules::Cheats::DebugGUI::Elements;
using engine::gui::GuiCall;

// A menu drawn by the debug-menu controller, pass by pass, into the recording GUI.
class DebugMenuToolkitTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DebugGuiUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        engine::gui::GuiSystem::Current().SetBackend(nullptr);
    }
    void TearDown() override {
        DebugGuiUtils::ResetForTests();
        EngineFixture::TearDown();
    }
    static engine::gui::RecordingGuiBackend& Gui() { return *engine::gui::GuiSystem::Current().Recording(); }
    // The controller shares ownership of the root, so an element made inside the call lives on for
    // later steps.
    void Draw(std::shared_ptr<IDebugElement> root) {
        DebugGuiController::Instance().SetDrawable(std::move(root));
        Step();
    }
    static std::vector<GuiCall::Kind> Kinds() {
        std::vector<GuiCall::Kind> kinds;
        for (const auto& call : Gui().LastPass()) kinds.push_back(call.kind);
        return kinds;
    }
};

class Invisible : public BaseDebugGroup {
public:
    bool IsVisible() const override { return false; }
};

TEST_F(DebugMenuToolkitTest, AHolderWithoutTitleFallsBackAndOpensOnItsNextPass) {
    auto child = std::make_shared<BaseDebugGroup>();
    child->ChildElements().push_back(std::make_shared<DebugTextField>(std::string("inside")));
    // The empty getter makes the title fall back to "no text". The marks around it tell the state:
    // V for closed, ^ for open.
    auto holder = std::make_shared<FoldableGroupHolder>(TextGetter{}, child);
    Draw(holder);
    EXPECT_EQ(Gui().Texts(), (std::vector<std::string>{"V no text V"}));
    Gui().PressButton("V no text V");
    Step();
    EXPECT_TRUE(holder->IsExpanded());
    // The pass of the press still draws the holder closed.
    EXPECT_EQ(Gui().Texts(), (std::vector<std::string>{"V no text V"}));
    Step();
    EXPECT_EQ(Gui().Texts(), (std::vector<std::string>{"^ no text ^", "inside"}));

    // An open holder whose child is invisible draws only its title, with no spacing.
    auto hidden = std::make_shared<FoldableGroupHolder>("Hidden", std::make_shared<Invisible>());
    // Opens the holder without a press, so its first pass already draws the open title.
    hidden->ChangeGroupVisibility();
    Draw(hidden);
    EXPECT_EQ(Kinds(), (std::vector<GuiCall::Kind>{GuiCall::Kind::Button}));
    EXPECT_EQ(Gui().Texts(), (std::vector<std::string>{"^ Hidden ^"}));
}

TEST_F(DebugMenuToolkitTest, ASelectionGridStartsWithoutAMissingItemAndActsOnlyOnAChange) {
    std::vector<std::string> chosen;
    // "x" is not in the list, so nothing is selected at first. Three items at two a row round up
    // to two rows, which gives the height 2 x 80 = 160 checked at the end.
    auto grid = std::make_shared<DebugSelectionGrid>(std::vector<std::string>{"a", "b", "c"}, "x", 2,
                                                     [&](const std::string& item) { chosen.push_back(item); });
    EXPECT_EQ(grid->SelectedItemIndex(), -1);
    Draw(grid);
    Gui().ChooseGridItem("b");
    Step();
    // The choice equals the current selection, so the callback must not run a second time.
    Gui().ChooseGridItem("b");  // already selected
    Step();
    EXPECT_EQ(chosen, (std::vector<std::string>{"b"}));
    EXPECT_EQ(grid->SelectedItemIndex(), 1);
    // Two rows, two items a row, one row of the GUI each.
    EXPECT_EQ(Gui().LastPass()[0].options.height, 160.0f);
}

TEST_F(DebugMenuToolkitTest, AButtonRowPutsHalfItsButtonsBeforeTheCentreText) {
    struct Case {
        int buttons;
        std::string center;
        std::vector<std::string> drawn;
    };
    // The number of buttons before the text is halved and rounded down: 3 / 2 = 1 goes before it,
    // and 1 / 2 = 0 puts the text first. An empty text leaves just the buttons.
    const std::vector<Case> cases{
        {4, "mid", {"1", "2", "mid", "3", "4"}},
        {3, "mid", {"1", "mid", "2", "3"}},
        {1, "mid", {"mid", "1"}},
        {0, "mid", {"mid"}},
        {3, "", {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        DebugHorizontalButtons::Buttons buttons;
        for (int i = 1; i <= c.buttons; ++i) buttons.emplace_back(std::to_string(i), [] {});
        // The getter captures this copy by value, because the controller keeps the element after
        // this round of the loop has ended.
        const std::string center = c.center;
        Draw(std::make_shared<DebugHorizontalButtons>(buttons, [center]() -> std::optional<std::string> { return center; }));
        EXPECT_EQ(Gui().Texts(), c.drawn) << c.buttons << " buttons, centre '" << c.center << "'";
        for (const auto& call : Gui().LastPass()) {
            // An empty centre must produce no label call at all, not even one with an empty text.
            if (call.kind == GuiCall::Kind::Label) {
                EXPECT_FALSE(c.center.empty());
            }
        }
    }
}

TEST_F(DebugMenuToolkitTest, AnEmptyAlignedListDrawsNothingAndAFullOneAlignsItsColumns) {
    DebugAlignedList::Items items;
    // The getter reads the local list by reference on each pass, so filling it later is enough to
    // change what the next step draws.
    auto list = std::make_shared<DebugAlignedList>([&]() -> std::optional<DebugAlignedList::Items> { return items; },
                                                   TextAnchor::MiddleLeft, TextAnchor::MiddleRight);
    Draw(list);
    // Not even the surrounding box is drawn for an empty list.
    EXPECT_TRUE(Gui().LastPass().empty());
    items = {{"coins", "100"}, {"lives", "5"}};
    Step();
    EXPECT_EQ(Gui().Texts(), (std::vector<std::string>{"coins", " -> ", "100", "lives", " -> ", "5"}));
    EXPECT_EQ(Gui().LastPass()[0].kind, GuiCall::Kind::BeginVertical);
    ASSERT_TRUE(Gui().LastPass()[0].style);
    EXPECT_EQ(Gui().LastPass()[0].style->kind, engine::gui::GuiStyle::Kind::Box);
    EXPECT_EQ(DebugAlignedList::NameLabelStyle().fontSize, 24);  // 1920 / 24 x 0.3
    // The styles belong to the class, not to one list, so the check after this goes through the
    // type.
    list->Deinit();
    EXPECT_FALSE(DebugAlignedList::StylesInitialized());
}

TEST_F(DebugMenuToolkitTest, IsActiveRaisesItsEventEvenUnchangedAndStopsDrawing) {
    auto& controller = DebugGuiController::Instance();
    std::vector<bool> raised;
    QF::Events::EventBus<bool>::Callback watch([&](const bool& v) { raised.push_back(v); });
    controller.OnIsActiveChanged.Subscribe(this, watch);
    // The controller is already active here, so the first recorded value shows that setting the
    // same state still raises the event.
    controller.SetIsActive(true);
    controller.SetIsActive(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    Draw(std::make_shared<DebugButton>("Press", [] {}));
    // While inactive, the controller keeps its root but draws nothing; it appears once the
    // controller is active again.
    EXPECT_TRUE(Gui().LastPass().empty());
    controller.SetIsActive(true);
    Step();
    EXPECT_EQ(Gui().Texts(), (std::vector<std::string>{"Press"}));
    // The controller outlives this test, while the callback and the vector it writes to are
    // locals, so it must be unsubscribed before they go.
    controller.OnIsActiveChanged.Unsubscribe(watch);
}

TEST_F(DebugMenuToolkitTest, SizesFollowAScreen1920PixelsHigh) {
    // One row is 1920 / 24 = 80 pixels. The font sizes below are shares of it: 0.4 gives 32, 0.5
    // gives 40, 0.3 gives 24 and 0.7 gives 56.
    EXPECT_FLOAT_EQ(DebugGuiUtils::RelativeHeight(1), 80);
    EXPECT_EQ(DebugGuiUtils::ButtonStyle().fontSize, 32);
    EXPECT_EQ(DebugGuiUtils::BoldButtonStyle().fontSize, 40);
    EXPECT_EQ(DebugGuiUtils::LabelStyle().fontSize, 24);
    EXPECT_EQ(DebugGuiUtils::TextFieldStyle().fontSize, 56);
    // A button 0.75 rows high across the width; missing texts fall back.
    Draw(std::make_shared<DebugButton>(TextGetter([]() -> std::optional<std::string> { return std::nullopt; }), nullptr));
    // The button has no action, which does not matter here because it is drawn but not pressed.
    ASSERT_EQ(Gui().LastPass().size(), 1u);
    EXPECT_EQ(Gui().LastPass()[0].text, "no name button");
    EXPECT_EQ(Gui().LastPass()[0].options.height, 60.0f);
    EXPECT_TRUE(Gui().LastPass()[0].options.expandWidth);
}

TEST_F(DebugMenuToolkitTest, ATextFieldWithButtonKeepsItsTextAndHandsItOver) {
    std::vector<std::string> given;
    auto field = std::make_shared<DebugTextFieldWithButton>("Go", [&](const std::string& t) { given.push_back(t); }, "start");
    Draw(field);
    // Text and press are handed over before the same step, so the callback must receive the new
    // text, not "start".
    Gui().TypeIntoField(0, "typed");
    Gui().PressButton("Go");
    Step();
    EXPECT_EQ(given, (std::vector<std::string>{"typed"}));
    // Another pass shows that handing the text over does not clear the field.
    Step();
    EXPECT_EQ(field->FieldValue(), "typed");
}

}  // namespace
