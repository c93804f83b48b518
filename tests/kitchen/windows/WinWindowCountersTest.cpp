/*
 * Checks the win window's number counter, the reward item that uses it, and the bonus messages.
 * Recording subclasses take the sound calls, so a test can read how often and for how long a sound
 * was asked for. Durations are measured by stepping frames until the returned task completes, and
 * are compared with a tolerance of a few frames. The prestige tests go through Play, which turns
 * one run of the message into a timeline of texts and times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/win/CounterAnimationProvider.h"
#include "kitchen/windows/win/WinWindowBonusMessageAnimationProvider.h"
#include "kitchen/windows/win/WinWindowRewardItemView.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Dozered::Kitchen::Windows;

// The tick sound as asked for, instead of the mixer.
class RecordingCounter : public CounterAnimationProvider {
public:
    // One pair for each request: the number of ticks and the seconds they spread over.
    std::vector<std::pair<int, float>> ticks;

protected:
    void PlayTicks(int repeatCount, float duration) override { ticks.emplace_back(repeatCount, duration); }
};

class RecordingPrestige : public WinWindowPrestigeBonusMessageAnimationProvider {
public:
    // The length in seconds of each counter sound asked for; it stays empty when nothing is
    // counted.
    std::vector<float> sounds;

protected:
    void PlayCounterSound(float duration) override { sounds.push_back(duration); }
};

class WinWindowCountersTest : public testkit::EngineFixture {
protected:
    // Makes an object that carries a text and puts it under the parent if one is given.
    engine::ui::Text& Label(const char* name, engine::GameObject* parent = nullptr) {
        auto& object = GetWorld().CreateObject(name);
        if (parent) object.SetParent(parent);
        return object.AddComponent<engine::ui::Text>();
    }
    float Seconds(int frames) const { return static_cast<float>(frames) * FrameTime; }
};

// Ties go to the even neighbour, so 2.5 shows "2" and 3.5 shows "4". For -0.5 the text must be "0"
// without a minus sign.
TEST_F(WinWindowCountersTest, TheNumberShowsItsValueRoundedHalfToEven) {
    auto& text = Label("Counter");
    auto& counter = text.Object()->AddComponent<CounterAnimationProvider>();
    counter.CounterText = text.HandleAs<engine::ui::Text>();
    const std::pair<float, const char*> cases[] = {{2.5f, "2"}, {3.5f, "4"}, {150, "150"}, {-0.5f, "0"}, {1.49f, "1"}};
    for (const auto& [value, shown] : cases) {
        counter.SetValue(value);
        EXPECT_EQ(text.GetText(), shown) << value;
    }
}

TEST_F(WinWindowCountersTest, ACountUpTicksFlashesAndEndsAfterSixTenthsOfASecond) {
    auto& text = Label("Counter");
    auto& counter = text.Object()->AddComponent<RecordingCounter>();
    counter.CounterText = text.HandleAs<engine::ui::Text>();
    // Puts the start value in without an animation, so the rise runs from 120 to 150 and asks for
    // 150 - 120 = 30 ticks.
    counter.ForceSetCounter(120);
    auto rise = counter.PlayCounterIncreaseAnimation(150, 0);
    // The ticks are asked for in the call itself, before any frame has run.
    ASSERT_EQ(counter.ticks.size(), 1u);
    EXPECT_EQ(counter.ticks[0].first, 30);
    EXPECT_FLOAT_EQ(counter.ticks[0].second, 0.4f);
    Step(12);  // 0.2 s: counting, flashing
    EXPECT_GT(counter.Value(), 120.0f);
    EXPECT_LT(counter.Value(), 150.0f);
    EXPECT_NE(text.ColorGradient(), counter.DefaultColor);
    // Starts at 12 because those frames have already run and belong to the measured time. The
    // limit of 120 frames, 2 s, makes a rise that never ends fail instead of hanging the test.
    int frames = 12;
    while (!rise.IsCompleted() && frames < 120) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(rise.IsCompleted());
    EXPECT_NEAR(Seconds(frames), 0.6f, 3 * FrameTime);
    EXPECT_EQ(text.GetText(), "150");
    // The flash and the scaling must leave no trace: the colour and the scale are back at their
    // defaults when the task completes.
    EXPECT_EQ(text.ColorGradient(), counter.DefaultColor);
    EXPECT_FLOAT_EQ(counter.GetTransform().LocalScale().x, 1.0f);

    // A hidden counter counts without a sound.
    text.Object()->SetActive(false);
    auto hidden = counter.PlayCounterIncreaseAnimation(200, 0);
    // 45 frames are 0.75 s, past the 0.6 s of a rise. The value must arrive all the same, while
    // the single tick entry is still the one from the visible rise.
    Step(45);
    EXPECT_EQ(counter.ticks.size(), 1u);
    EXPECT_FLOAT_EQ(counter.Value(), 200.0f);
}

// The appearance writes its number to the text only, so "40" is shown while the current value
// stays 0. Setting a new value changes the current value at once, and the text follows with the
// animation.
TEST_F(WinWindowCountersTest, AnAppearanceShowsItsNumberButKeepsTheCurrentValue) {
    auto& root = GetWorld().CreateObject("Coins");
    auto& view = root.AddComponent<WinWindowRewardItemView>();
    auto& text = Label("Number", &root);
    auto& group = text.Object()->AddComponent<engine::ui::CanvasGroup>();
    auto& appear = text.Object()->AddComponent<ItemAppearAnimationProvider>();
    appear.CanvasGroup = group.HandleAs<engine::ui::CanvasGroup>();
    auto& counter = text.Object()->AddComponent<CounterAnimationProvider>();
    counter.CounterText = text.HandleAs<engine::ui::Text>();
    view.CounterAppearAnimationProvider = appear.HandleAs<ItemAppearAnimationProvider>();
    view.CounterAnimationProvider = counter.HandleAs<CounterAnimationProvider>();
    view.ResetView();
    EXPECT_FALSE(root.ActiveSelf());

    auto shown = view.PlayAppearingAnimationAsync(40);
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(text.GetText(), "40");
    EXPECT_EQ(view.CurrentValue(), 0);
    // 33 frames are 0.55 s, a little more than the pop-in needs, so alpha and scale have reached
    // their ends.
    Step(33);  // the pop-in lasts 0.5 s
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(text.GetTransform().LocalScale().x, 1.0f);
    auto rise = view.PlaySetNewValueAnimation(70);
    EXPECT_EQ(view.CurrentValue(), 70);
    Step(40);
    EXPECT_EQ(text.GetText(), "70");
}

// Builds the prestige message with its text root and blackout as children of one object, then
// records how a run of it unfolds.
class PrestigeMessageTest : public WinWindowCountersTest {
protected:
    RecordingPrestige* message = nullptr;
    engine::ui::Text* line = nullptr;

    void SetUp() override {
        WinWindowCountersTest::SetUp();
        auto& object = GetWorld().CreateObject("Prestige");
        message = &object.AddComponent<RecordingPrestige>();
        auto& root = GetWorld().CreateObject("Root");
        root.SetParent(&object);
        line = &Label("Percent", &root);
        message->TextRoot = root.GetHandle();
        message->TextLine = line->HandleAs<engine::ui::Text>();
        auto& dim = GetWorld().CreateObject("Blackout");
        dim.SetParent(&object);
        message->BackgroundImage = dim.AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>();
    }

    // The percent texts in the order shown, with the second each first appeared.
    struct Timeline {
        std::vector<std::pair<std::string, float>> texts;
        // -1 means that the callback was never called, which is why tests check for a value below
        // 0.
        float callbackAt = -1;
        float endedAt = -1;
    };
    // Plays one message to its end, or for at most 300 frames, and returns what was seen. The
    // callback reads frame by reference, so its time is that of the frame in which it fires.
    Timeline Play(int32_t trophies, int32_t percent) {
        Timeline timeline;
        int frame = 0;
        auto task = message->PlayTextAnimation(trophies, percent, [&] { timeline.callbackAt = Seconds(frame); });
        // Takes down a text only when the message is active and the text differs from the last one
        // noted. A percent that stands for many frames thus gives one entry with the time it first
        // appeared.
        auto note = [&] {
            const std::string& text = line->GetText();
            if (message->Object()->ActiveSelf() && !text.empty() && (timeline.texts.empty() || timeline.texts.back().first != text))
                timeline.texts.emplace_back(text, Seconds(frame));
        };
        // Noted once before the first step, or a text shown by the call itself would get the time
        // of frame 1 instead of 0.
        note();
        while (!task.IsCompleted() && frame < 300) {
            Step();
            ++frame;
            note();
        }
        timeline.endedAt = Seconds(frame);
        return timeline;
    }
};

// The step is 50 / 5 = 10 percent. "10%" stands from the start through the first 0.6 s, then "20%"
// opens the count, which reaches "50%" at 0.9 s. One sound of 5 x 0.1 = 0.5 s covers the whole
// count.
TEST_F(PrestigeMessageTest, FiveTrophiesCountTenPercentEveryTenthThenFifty) {
    const auto t = Play(5, 50);
    const std::vector<std::pair<std::string, float>> expected{
        {"10%", 0.0f}, {"20%", 0.6f}, {"30%", 0.7f}, {"40%", 0.8f}, {"50%", 0.9f}};
    ASSERT_EQ(t.texts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.texts[i].first, expected[i].first);
        EXPECT_NEAR(t.texts[i].second, expected[i].second, 3 * FrameTime) << expected[i].first;
    }
    EXPECT_NEAR(t.callbackAt, 1.1f, 3 * FrameTime);  // 0.6 s in, then 5 x 0.1 s of counting
    EXPECT_NEAR(t.endedAt, 1.6f, 4 * FrameTime);     // the blackout ends 0.1 s after the out-animation
    EXPECT_EQ(message->sounds, std::vector<float>{0.5f});
    EXPECT_FALSE(message->Object()->ActiveSelf());
}

TEST_F(PrestigeMessageTest, OneTrophyDoesNotCountAndNoneShowsNothing) {
    auto one = Play(1, 10);
    ASSERT_EQ(one.texts.size(), 1u);
    EXPECT_EQ(one.texts[0].first, "10%");
    // With a single trophy there is nothing to count, so the callback comes straight after the
    // first 0.6 s and no sound is asked for.
    EXPECT_NEAR(one.callbackAt, 0.6f, 3 * FrameTime);
    EXPECT_TRUE(message->sounds.empty());

    auto none = Play(0, 50);
    EXPECT_TRUE(none.texts.empty());
    // No trophies means no message at all, even with a percent of 50: no text, no callback, and
    // the object stays inactive.
    EXPECT_LT(none.callbackAt, 0);
    EXPECT_FALSE(message->Object()->ActiveSelf());
}

// Skipping is switched on before the message plays. Its first text, 30 / 3 = 10 percent, is still
// seen, but the count and the callback are left out and the run ends after about 0.4 s.
TEST_F(PrestigeMessageTest, SkippingFromTheStartOnlyPlaysTheOutAnimation) {
    message->SetIsAnimationSkippingEnabled(true);
    const auto t = Play(3, 30);
    ASSERT_EQ(t.texts.size(), 1u);
    EXPECT_EQ(t.texts[0].first, "10%");
    EXPECT_LT(t.callbackAt, 0);
    EXPECT_NEAR(t.endedAt, 0.4f, 3 * FrameTime);
    EXPECT_FALSE(message->Object()->ActiveSelf());
}

TEST_F(WinWindowCountersTest, ATwoLineMessageShowsItsTextsForOneSecond) {
    auto& object = GetWorld().CreateObject("Bonus");
    auto& message = object.AddComponent<WinWindowBonusMessageAnimationProvider>();
    auto& root = GetWorld().CreateObject("Root");
    root.SetParent(&object);
    auto& upper = Label("Amount", &root);
    auto& lower = Label("Caption", &root);
    auto& icon = GetWorld().CreateObject("Coin");
    icon.SetParent(&root);
    message.TextRoot = root.GetHandle();
    message.UpperLine = upper.HandleAs<engine::ui::Text>();
    message.LowerLine = lower.HandleAs<engine::ui::Text>();
    message.UpperLineCoinIcon = icon.GetHandle();
    auto task = message.PlayTextAnimation("+30", "Windows.WinWindow.FirstTry", "WinWindow_CoinsAddText", true);
    // Text, icon and visibility are checked before any step, so the call itself must set them.
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(upper.GetText(), "+30");
    EXPECT_TRUE(icon.ActiveSelf());
    int frames = 0;
    // Stops after 200 frames, so a message that never ends fails on its time instead of looping
    // on.
    while (!task.IsCompleted() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(Seconds(frames), 1.0f, 3 * FrameTime);
    EXPECT_FALSE(object.ActiveSelf());
}

}  // namespace
