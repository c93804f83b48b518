/*
 * Checks how the win window's reward block and total block bring their lines in and out. The
 * fixture builds one block with three lines, each with its own canvas group and counter; a test
 * gives the lines values, asks the block for an animation and steps to chosen moments. Line alphas
 * at those moments show the order and the overlap. The total block's test puts a second block over
 * the same three lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/win/blocks/WinWindowRewardLines.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Dozered::Kitchen::Windows;

class WinWindowRewardLinesTest : public testkit::EngineFixture {
protected:
    WinWindowRewardBlock* block = nullptr;
    // The same lines as in block->RewardLines, in the same order, but as their own type so that
    // tests can reach Setup and the counter.
    std::vector<WinWindowRewardItem*> lines;

    void SetUp() override {
        EngineFixture::SetUp();
        auto& object = GetWorld().CreateObject("Block");
        block = &object.AddComponent<WinWindowRewardBlock>();
        block->MainBlockCanvasGroup = object.AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
        for (int i = 0; i < 3; ++i) {
            auto& lineObject = GetWorld().CreateObject("Line");
            lineObject.SetParent(&object);
            // The lines start at x = 100, 200 and 300, so a move to 0 can be told apart from a
            // line that never moved.
            lineObject.GetTransform().SetLocalPosition({100.0f * static_cast<float>(i + 1), 5, 0});
            auto& line = lineObject.AddComponent<WinWindowRewardItem>();
            line.CanvasGroup = lineObject.AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
            auto& text = lineObject.AddComponent<engine::ui::Text>();
            auto& counter = lineObject.AddComponent<Dozered::Common::UI::AnimatedCounter>();
            counter.Text = text.HandleAs<engine::ui::Text>();
            line.AnimatedCounter = counter.HandleAs<Dozered::Common::UI::AnimatedCounter>();
            block->RewardLines.push_back(line.HandleAs<WinWindowBaseRewardItem>());
            lines.push_back(&line);
        }
    }
    float Alpha(int line) const { return lines[static_cast<size_t>(line)]->CanvasGroup->Alpha(); }
};

// A line with value 0 is inactive, gives no sequence and takes up no time slot. The third line
// therefore follows 0.2 s after the first: it is clear at 0.1 s and visible at 0.3 s, where a slot
// kept for the zero line would hold it back until 0.4 s.
TEST_F(WinWindowRewardLinesTest, ActiveLinesFadeInTwoTenthsApartAndZeroLinesStayOut) {
    block->Deinit();
    const int values[] = {50, 0, 20};
    for (int i = 0; i < 3; ++i) lines[static_cast<size_t>(i)]->Setup(values[i], false);
    EXPECT_FALSE(lines[1]->Object()->ActiveSelf());
    EXPECT_EQ(lines[0]->AnimatedCounter->Text->GetText(), "+50");
    EXPECT_EQ(lines[1]->GetItemAnimSequence(0, 0.5f), nullptr);
    auto main = block->GetMainAnimationSequence();
    EXPECT_FLOAT_EQ(block->MainBlockCanvasGroup->Alpha(), 1.0f);
    Step(6);  // 0.1 s: the first line is fading in, the third waits
    EXPECT_GT(Alpha(0), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(2), 0.0f);
    Step(12);  // 0.3 s
    EXPECT_GT(Alpha(2), 0.0f);
    // The first line is still fading at 0.3 s when the next has begun, so the fades overlap.
    EXPECT_LT(Alpha(0), 1.0f);
    Step(30);  // 0.8 s
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(2), 1.0f);
    // The zero line must still be at 0 after the others have finished, since nothing animates it.
    EXPECT_FLOAT_EQ(Alpha(1), 0.0f);
}

TEST_F(WinWindowRewardLinesTest, HidingMovesAndShrinksEveryLineActiveOrNot) {
    // Makes one line inactive, as in the fade-in test. Hiding has to move and shrink it like its
    // neighbours, unlike the fade-in, which passes it over.
    lines[1]->Setup(0, false);
    auto hide = block->GetHideItemsAnimations();
    // 95 frames are about 1.58 s, just past the 1.5 s of pause and movement.
    Step(95);  // 1 s pause, then 0.5 s
    for (auto* line : lines) {
        EXPECT_NEAR(line->GetTransform().LocalPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(line->GetTransform().LocalScale().x, 0.0f, 1e-3f);
    }
}

// The total block begins with a pause and starts its first line together with its own appearance.
// The second line waits its turn behind the first.
TEST_F(WinWindowRewardLinesTest, TheTotalsLinesWaitForItsAppearanceAfterTheFirstPause) {
    auto& object = GetWorld().CreateObject("Total");
    auto& total = object.AddComponent<WinWindowTotalBlock>();
    total.MainBlockCanvasGroup = object.AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
    total.LayoutGroup = object.AddComponent<engine::ui::HorizontalLayoutGroup>().HandleAs<engine::ui::LayoutGroup>();
    // Both blocks now point to the same lines, and only the total's sequence is asked for here, so
    // the alphas come from it alone.
    total.RewardLines = block->RewardLines;
    total.Deinit();
    for (auto* line : lines) line->Setup(10, false);
    auto main = total.GetMainAnimationSequence();
    Step(9);  // 0.15 s: still the pause
    // The layout group stays on through the pause and is switched off once the appearance has
    // begun. The checks at 0.15 s and 0.25 s stand on either side of that change.
    EXPECT_TRUE(total.LayoutGroup->Enabled());
    EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
    Step(6);  // 0.25 s: the appearance has begun and the first line with it
    EXPECT_FALSE(total.LayoutGroup->Enabled());
    EXPECT_GT(Alpha(0), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(1), 0.0f);
    // 9 + 6 + 60 frames make 75, or 1.25 s, enough for the last of the three staggered fades to
    // finish.
    Step(60);  // 1.25 s
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(i), 1.0f);
}

}  // namespace
