/*
 * Checks three small widgets on bare engine objects: the currency text, the progress bar and the
 * in-out skeleton effect. Each test adds the components by hand, links them through handles and
 * calls the widget directly. Timed behaviour is followed with Step, where 6 frames are 0.1 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/widgets/BasicInOutAnimationEffect.h"
#include "kitchen/windows/widgets/CurrencyText.h"
#include "kitchen/windows/widgets/ProgressBar.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Common::UI::CurrencyText;
using Dozered::Common::UI::ProgressBar;

class WidgetsTest : public testkit::EngineFixture {};

// A space goes in only above a full step: 1000 stays whole and 1001 is split, and likewise 1000000
// has one space while 1000001 has two. Zero gives an empty text, not "0".
TEST_F(WidgetsTest, CurrencyTextsGroupAmountsInThrees) {
    auto& object = GetWorld().CreateObject("Coins");
    auto& text = object.AddComponent<engine::ui::Text>();
    auto& currency = object.AddComponent<CurrencyText>();
    const std::vector<std::pair<int, std::string>> cases{
        {0, ""}, {7, "7"}, {1000, "1000"}, {1001, "1 001"}, {1000000, "1000 000"}, {1000001, "1 000 001"}, {1234567, "1 234 567"}};
    for (const auto& [amount, expected] : cases) {
        currency.SetText("{0}", amount);
        EXPECT_EQ(text.GetText(), expected) << amount;
    }
    currency.SetText("x{0} coins", 1500);
    EXPECT_EQ(text.GetText(), "x1 500 coins");
}

TEST_F(WidgetsTest, ProgressBarsClampTruncateAndFadeTheirHighlight) {
    auto& object = GetWorld().CreateObject("Bar");
    auto& slider = GetWorld().CreateObject("Slider").AddComponent<engine::ui::Slider>();
    auto& caption = GetWorld().CreateObject("Caption").AddComponent<engine::ui::Text>();
    auto& bar = object.AddComponent<ProgressBar>();
    // Asked for before any image is linked, so the bar must answer with null instead of using an
    // empty handle.
    EXPECT_EQ(bar.SetHighlight(true, -1), nullptr);  // no highlight image
    auto& highlight = GetWorld().CreateObject("Highlight").AddComponent<engine::ui::Image>();
    bar.Slider = slider.HandleAs<engine::ui::Slider>();
    bar.ProgressBarText = caption.HandleAs<engine::ui::Text>();
    bar.HighlightImage = highlight.HandleAs<engine::ui::Image>();
    bar.Prepare();
    EXPECT_FLOAT_EQ(highlight.GetColor().a, 0.0f);
    // Progress is clamped to 0..1 and the percent is cut, not rounded: 0.999 gives "99%", so
    // "100%" shows only for a full bar. The row 0.5 comes last because the slider is read after
    // the loop.
    const std::vector<std::pair<float, std::string>> cases{{1.5f, "100%"}, {0.999f, "99%"}, {-1, "0%"}, {0.5f, "50%"}};
    for (const auto& [progress, expected] : cases) {
        bar.Setup(progress);
        EXPECT_EQ(caption.GetText(), expected) << progress;
    }
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    ASSERT_NE(bar.ShowHighlight(-1), nullptr);
    Step(6);  // 0.1 s of 0.2 s
    EXPECT_GT(highlight.GetColor().a, 0.2f);
    EXPECT_LT(highlight.GetColor().a, 1.0f);
    // 6 + 7 frames make 13, one more than the 12 of the 0.2 s fade.
    Step(7);
    EXPECT_FLOAT_EQ(highlight.GetColor().a, 1.0f);
}

// Appear lasts 0.5 s, or 30 frames. It is started again after 15, so 20 frames later it is still
// running; without the restart 35 frames would have passed and idle would show. Another 20 frames
// reach 40, past its end.
TEST_F(WidgetsTest, AnInOutEffectRestartsItsAppearAndIdlesOnceAtItsEnd) {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->animations = {{"appear", 0.5f, {}}, {"idle", 1.0f, {}}, {"disappear", 0.5f, {}}};
    auto& animationObject = GetWorld().CreateObject("Shield");
    auto& skeleton = animationObject.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(data);
    auto& wrapper = animationObject.AddComponent<Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper>();
    auto& effect = GetWorld().CreateObject("Effect").AddComponent<Dozered::Common::UI::SkeletalAnimationInOutEffect>();
    effect.Animation = wrapper.HandleAs<Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper>();
    effect.Init();
    EXPECT_FALSE(animationObject.ActiveSelf());
    effect.PlayAppearAnimation();
    Step(15);
    effect.PlayAppearAnimation();
    EXPECT_TRUE(animationObject.ActiveSelf());
    Step(20);  // still appearing: the restart began again from its start
    EXPECT_EQ(skeleton.State()->GetCurrent(0)->GetAnimation().name, "appear");
    Step(20);
    EXPECT_EQ(skeleton.State()->GetCurrent(0)->GetAnimation().name, "idle");
    effect.PlayDisappearAnimation();
    EXPECT_EQ(skeleton.State()->GetCurrent(0)->GetAnimation().name, "disappear");
    // The object stays active because the disappear clip has only just begun and must remain
    // visible while it plays.
    EXPECT_TRUE(animationObject.ActiveSelf());
}

}  // namespace
