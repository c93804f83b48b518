// The cake series' button on the meta screen over a whole game state, the
// engine stepped frame by frame: the icon's flow and its times, the icon's
// sounds, the bonus show with its letter-by-letter title and the play
// button's patch, and the doubling of event items while the bonus is on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/model/GameplayConfig.h"
#include "core/controller/TimeController.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/controller/CakeSeriesController.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/scene/MetaRewardsFlowHook.h"
#include "tests/events/CakeSeriesTestHooks.h"
#include "tests/events/CascadeEventFixture.h"
#include "ui/views/DrawnViewParts.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

namespace {

using cascadetest::CascadeEventControllerTest;
using Dozered::Meta::Hud::CakeSeriesButton;
using Dozered::Meta::Hud::CakeSeriesRewardsAnimator;
using Dozered::Meta::Hud::CakeSeriesShow;
using Timeline = std::vector<std::pair<std::string, float>>;

// The length of one engine step. The times in a timeline come from counting steps, not from a
// clock, so they do not depend on the speed of the machine.
constexpr float Frame = 1.0f / 60.0f;

// Adds a built button to the cascade fixture, and a recorder that turns what the button plays into
// a list of names and times. A test may split one flow over several Run calls, since elapsed
// carries the time on from one to the next.
class CakeSeriesWidgetsTest : public CascadeEventControllerTest {
protected:
    Dozered::Core::Controller::CakeSeriesController& Cakes() {
        return State().Require<Dozered::Core::Controller::CakeSeriesController>();
    }
    // The button in the icon column and its shows over a canvas with a play button.
    CakeSeriesButton& Badge() {
        // The tree is the Hud root, the column in it and the button in the column. Tests that need
        // the root again climb two parents up from the button.
        auto& root = GetWorld().CreateObject("Hud");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
        auto& column = Dozered::Common::UI::DrawnViewParts::Box(root, "Column", {560, 200}, {130, 420});
        auto& button = CakeSeriesButton::Build(column);
        auto& play = Dozered::Common::UI::DrawnViewParts::Box(root, "PlayButton", {0, -10}, {360, 120});
        button.BuildShows(root, play);
        Step(2);
        return button;
    }
    // What the button played, with the second of the flow each began at: the
    // icon's animations ("icon …" when it rests), the flow's sounds, the
    // sounds of the icon's events ("event …"), the bar lighting up ("bar"),
    // the bonus show ("bonus") and its title's letters ("letter i").
    Timeline Run(CakeSeriesButton& button, float seconds) {
        Timeline timeline;
        auto& progress = *button.CakeSeriesProgressAnimator.Get();
        auto& sounds = *button.CakeSeriesIconSoundManager.Get();
        auto& show = *button.CakeSeriesBonusActivationAnimator.Get();
        // The Played() lists are not emptied between calls, so reading starts at their present
        // sizes and only what this call adds is recorded.
        size_t seenProgress = progress.Played().size(), seenSounds = sounds.Played().size(), seenShow = show.Played().size();
        std::string idle = progress.CurrentIconAnimation();
        // Both flags start as false at each call, so a bar or a bonus show that is already on when
        // Run begins is entered again at its first frame.
        bool lit = false, showing = false;
        // The list is sized before the first step, so the title's letters have to exist by then to
        // be recorded.
        std::vector<bool> letters(show.TitleLetters.size(), false);
        // Adding a half rounds to the nearest frame. Without it, a product that floating point
        // leaves just under a whole number would lose a frame.
        for (int frame = 1; frame <= static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            Step();
            const float at = static_cast<float>(frame) * Frame + elapsed;
            for (; seenProgress < progress.Played().size(); ++seenProgress) timeline.push_back({progress.Played()[seenProgress], at});
            for (; seenSounds < sounds.Played().size(); ++seenSounds) timeline.push_back({"event " + sounds.Played()[seenSounds], at});
            for (; seenShow < show.Played().size(); ++seenShow) timeline.push_back({show.Played()[seenShow], at});
            // Animations that the flow plays are already in the timeline by their bare names, and
            // the check on the last entry keeps such a name from being added twice. A resting
            // animation does not come through Played(), so it gets the "icon " prefix.
            if (progress.CurrentIconAnimation() != idle) {
                idle = progress.CurrentIconAnimation();
                if (timeline.empty() || timeline.back().first != idle) timeline.push_back({"icon " + idle, at});
            }
            // The highlight counts as lit as soon as its alpha is above zero. Only the change from
            // dark to lit makes an entry, not each lit frame.
            const bool nowLit = progress.ProgressBarHighlight.Get()->GetColor().a > 0;
            if (nowLit && !lit) timeline.push_back({"bar", at});
            lit = nowLit;
            if (show.IsBonusActivationFlowRunning() && !showing) timeline.push_back({"bonus", at});
            if (!show.IsBonusActivationFlowRunning() && showing) timeline.push_back({"bonus landed", at});
            showing = show.IsBonusActivationFlowRunning();
            // A letter is entered once in a call, at the first frame in which its alpha is above
            // zero.
            for (size_t i = 0; i < letters.size() && i < show.TitleLetters.size(); ++i)
                if (!letters[i] && show.TitleLetters[i].Get()->Alpha() > 0) {
                    letters[i] = true;
                    timeline.push_back({"letter " + std::to_string(i), at});
                }
        }
        // The time grows by the seconds asked for, not by the frames played. A call for 1.93 s
        // plays 116 frames, or 1.933 s, so the two differ by no more than about half a frame a
        // call.
        elapsed += seconds;
        return timeline;
    }
    float elapsed = 0;
};

// The second `what` first came at, or -1.
float When(const Timeline& timeline, const std::string& what) {
    for (const auto& [name, at] : timeline)
        if (name == what) return at;
    // Recorded times are above zero, so a negative result can only mean that the entry did not
    // come.
    return -1;
}

TEST_F(CakeSeriesWidgetsTest, EachFlowPlaysItsStepsOnItsTimes) {
    const struct Case {
        const char* name;
        int current, future;
        std::map<std::string, float> at;      // what must come, and when
        std::vector<std::string> never;       // what must not come
        int committed;
    } cases[] = {
        {"first item",
         0,
         1,
         {{"add_first", 0.5f}, {"event Egg_Appear", 0.6f}, {"event Egg_Crack", 1.2f}, {"bar", 2.0f},
          {"icon idle_progress", 3.5f}, {"Plate_Mix", 4.0f}},
         {"bonus", "Cake_Jump"},
         1},
        {"a regular item",
         4,
         5,
         {{"add_regular", 0.5f}, {"bar", 2.0f}, {"icon idle_progress", 3.5f}, {"Plate_Mix", 4.0f}},
         {"bonus", "Cake_Jump"},
         5},
        {"the tenth item",
         9,
         10,
         {{"add_last", 0.5f}, {"event Level_Up", 1.5f}, {"bar", 2.0f}, {"bonus", 2.5f}, {"letter 0", 4.84f},
          {"CakeSeries_BonusTitle", 4.84f}, {"bonus landed", 7.11f}, {"icon idle_finished", 7.5f}, {"Cake_Jump", 8.0f}},
         {"Plate_Mix"},
         10},
        {"a loss at ten",
         10,
         0,
         {{"reset", 0.5f}, {"event Level_Reset", 1.0f}, {"bar", 1.0f}, {"icon idle_start", 2.5f}},
         {"bonus", "Plate_Mix", "Cake_Jump"},
         0},
    };
    // A minimum level of 0 keeps the series open whatever level the fixture's player has reached;
    // a locked series would have no bonus to show.
    caketest::SetCakeSeriesMinLevel(State(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts go in before the button is built, so it starts out resting at the old count,
        // and ProcessEventItems then finds the difference to play.
        caketest::SetCounts(State(), c.current, c.future);
        auto& button = Badge();
        elapsed = 0;
        button.ProcessEventItems();
        EXPECT_EQ(Cakes().CurrentItemsCount(), c.committed);  // committed as the flow starts
        EXPECT_TRUE(button.IsFlowRunning());
        // Nine seconds outlast the latest step in the table, which comes at 8.0 s, so the flow
        // must be over at the end.
        const auto timeline = Run(button, 9);
        for (const auto& [what, seconds] : c.at) {
            const float came = When(timeline, what);
            // A step may come one frame early or two frames late, plus 0.01 s for rounding: one
            // due at 0.5 s passes between about 0.473 s and 0.543 s. A step that did not come
            // gives -1 and fails this lower bound.
            EXPECT_GE(came, seconds - Frame - 0.01f) << what;
            EXPECT_LE(came, seconds + 2 * Frame + 0.01f) << what;
        }
        for (const auto& what : c.never) EXPECT_LT(When(timeline, what), 0) << what;
        EXPECT_FALSE(button.IsFlowRunning());
        EXPECT_EQ(button.CakeSeriesProgressAnimator.Get()->ShownItems(), c.committed);
        // Two parents up is the Hud root. Destroying it takes the button, its shows and the play
        // button along, so that the next row builds on an empty scene.
        GetWorld().Destroy(button.Object()->GetTransform().Parent()->Parent()->Object());
        Step();
    }
}

TEST_F(CakeSeriesWidgetsTest, TheBusyButtonHoldsTheStartSceneUntilTheBonusShowHasLanded) {
    caketest::SetCakeSeriesMinLevel(State(), 0);
    caketest::SetCounts(State(), 9, 10);
    auto& button = Badge();
    auto& show = *button.CakeSeriesBonusActivationAnimator.Get();
    auto* patch = button.CakeSeriesProgressAnimator.Get()->CakeSeriesNormalButtonPatchAnimator.Get();
    ASSERT_NE(patch, nullptr);
    EXPECT_FALSE(patch->ButtonPatch.Get()->ActiveSelf());
    button.ProcessEventItems();
    // This stops 0.05 s short of the bonus check at 2.5 s, and the next call of 0.1 s steps over
    // it. The two calls thus catch the busy state passing from the icon's flow to the bonus show.
    Run(button, 2.45f);
    EXPECT_TRUE(button.CakeSeriesProgressAnimator.Get()->IsIconFlowRunning);  // busy until the bonus check
    Run(button, 0.1f);
    EXPECT_FALSE(button.CakeSeriesProgressAnimator.Get()->IsIconFlowRunning);
    EXPECT_TRUE(button.IsFlowRunning());  // then the bonus show keeps it busy
    // The cake has flown up over the darkened screen and glows.
    Run(button, 1.5f + 0.33f + 0.1f);
    // The flow is now at about 4.48 s: the cake is up, and the title's first letter, due at 4.84
    // s, has not appeared yet.
    EXPECT_TRUE(show.FlyingCake.Get()->ActiveSelf());
    EXPECT_NEAR(show.DarkOverlayCanvasGroup.Get()->Alpha(), 0.85f, 0.02f);
    EXPECT_NEAR(show.FlyingCake.Get()->GetTransform().LocalScale().x, 1.15f, 0.2f);
    EXPECT_TRUE(show.FlyingCakeGlow.Get()->Object()->ActiveSelf());
    // Letters pop one after the other, 0.03 s apart.
    const auto title = Run(button, 1.4f);
    const size_t last = show.TitleLetters.size() - 1;
    ASSERT_GT(last, 3u);
    // The last letter trails the first by its index times 0.03 s, so index 10 would come 0.3 s
    // later. Both times are read at whole frames, hence the slack of two frames.
    EXPECT_NEAR(When(title, "letter " + std::to_string(last)) - When(title, "letter 0"), 0.03f * static_cast<float>(last),
                2 * Frame);
    // The clock stands at about 5.88 s, a second after the first letter popped, so this is the
    // size at which it has settled and not a moment of its pop.
    EXPECT_NEAR(show.TitleLetters[0].Get()->Object()->GetTransform().LocalScale().x, 1.55f, 0.02f);
    // This brings the flow to about 7.48 s, after the landing at 7.11 s but just before the icon
    // comes to rest at 7.5 s. The patch is already on by then; the bonus mark is checked only
    // after the next 0.6 s.
    Run(button, 1.6f);
    EXPECT_FALSE(button.IsFlowRunning());
    EXPECT_FALSE(show.FlyingCake.Get()->ActiveSelf());
    EXPECT_FALSE(show.DarkOverlayCanvasGroup.Get()->Object()->ActiveSelf());
    EXPECT_TRUE(patch->ButtonPatch.Get()->ActiveSelf());  // the patch is on the play button
    // Of the two patches only the normal button's is shown; the prestige one stays hidden.
    EXPECT_FALSE(button.CakeSeriesProgressAnimator.Get()->CakeSeriesPrestigeButtonPatchAnimator.Get()->ButtonPatch.Get()->ActiveSelf());
    Run(button, 0.6f);
    EXPECT_TRUE(button.BonusMark.Get()->ActiveSelf());  // once the icon rests

    // A rise while the bonus is on plays nothing; a loss at ten takes the patch away.
    button.CakeSeriesProgressAnimator.Get()->PlayEventAnimationFlow(9, 10);
    EXPECT_FALSE(button.IsFlowRunning());
    caketest::SetCounts(State(), 10, 0);
    button.ProcessEventItems();
    // Three seconds outlast the reset, whose icon comes to rest at 2.5 s.
    Run(button, 3);
    EXPECT_FALSE(patch->ButtonPatch.Get()->ActiveSelf());
    EXPECT_FALSE(button.BonusMark.Get()->ActiveSelf());
    // A fall while the bonus is off plays nothing either.
    caketest::SetCounts(State(), 3, 0);
    // The flow is called directly with its two counts, without a commit by ProcessEventItems, so
    // this checks the flow's own decision to play nothing.
    button.CakeSeriesProgressAnimator.Get()->PlayEventAnimationFlow(3, 0);
    EXPECT_FALSE(button.IsFlowRunning());
}

TEST_F(CakeSeriesWidgetsTest, TheIconsEventsPlayTheirSoundsAndOthersNone) {
    caketest::SetCakeSeriesMinLevel(State(), 0);
    auto& button = Badge();
    auto& sounds = *button.CakeSeriesIconSoundManager.Get();
    // The lambda below holds this pointer by reference, so it sees the entry set later. It must
    // not be called before then, as it dereferences the pointer.
    engine::anim::TrackEntry* entry = nullptr;
    const auto fire = [&](const std::string& name) {
        engine::anim::AnimationEvent event{name, 0};
        sounds.HandlePlaySoundEvent(*entry, event);
    };
    auto* state = button.CakeSeriesProgressAnimator.Get()->IconAnimation.Get()->AnimationState();
    ASSERT_NE(state, nullptr);
    entry = state->SetAnimation(0, "idle_start", true);
    ASSERT_NE(entry, nullptr);
    // Thirteen names are fired and eleven are expected back, in the same order: the unknown name
    // and the empty one leave no trace.
    for (const char* name : {"Cake_Disappear", "Cake_Movement", "Cake_Jump", "Level_Up", "Level_Reset", "Plate_Mix",
                             "Egg_Appear", "Egg_Fly", "Egg_Hit", "Egg_Crack", "Egg_Bowl", "Egg_Unknown", ""})
        fire(name);
    EXPECT_EQ(sounds.Played(),
              (std::vector<std::string>{"Cake_Disappear", "Cake_Movement", "Cake_Jump", "Level_Up", "Level_Reset", "Plate_Mix",
                                        "Egg_Appear", "Egg_Fly", "Egg_Hit", "Egg_Crack", "Egg_Bowl"}));
    // A sound left without an id plays nothing.
    sounds.EggHit = std::make_shared<Dozered::Common::SoundId>();
    // Init runs again after the id is swapped, so that the handling of events starts over with the
    // emptied sound.
    sounds.Init();
    fire("Egg_Hit");
    // The list still holds the eleven sounds from before; a twelfth would mean that the emptied id
    // had been played.
    EXPECT_EQ(sounds.Played().size(), 11u);
}

TEST_F(CakeSeriesWidgetsTest, AParabolaMeetsBothEndsAndRisesByItsHeightInTheMiddle) {
    const auto arc = CakeSeriesShow::Parabola({0, 0, 0}, {100, 40, 0}, 500, 10);
    ASSERT_EQ(arc.size(), 10u);
    EXPECT_NEAR(arc.front().y, 0, 1e-4f);
    EXPECT_NEAR(arc.back().x, 100, 1e-4f);
    EXPECT_NEAR(arc.back().y, 40, 1e-4f);
    // Three points put one exactly at the peak: x is 50, and y is 20 on the straight line plus the
    // height of 500, so 520. With ten points the middle would fall on the chord between the fifth
    // and the sixth, a little below the peak.
    const auto middle = CakeSeriesShow::AlongPolyline(CakeSeriesShow::Parabola({0, 0, 0}, {100, 40, 0}, 500, 3), 0.5f);
    EXPECT_NEAR(middle.x, 50, 1e-4f);
    EXPECT_NEAR(middle.y, 520, 1e-4f);
    // Progress runs evenly over the segments, not over their lengths. Ten points make nine
    // segments, so 0.25 is 2.25 segments along, and as each covers 11.11 in x this gives 25.
    EXPECT_NEAR(CakeSeriesShow::AlongPolyline(arc, 0.25f).x, 25, 1e-3f);
}

// A target that counts the icons that reach it.
class CountingTarget : public Dozered::Economy::UI::Flying::FlyingRewardTarget {
public:
    int acquired = 0;
    void OnFlyingItemAcquired() override { ++acquired; }
    // Showing and hiding do nothing here, so the count of arrivals is the target's only effect.
    void Show(bool) override {}
    void Hide(bool) override {}
};

TEST_F(CakeSeriesWidgetsTest, TheDoublingShowDoublesTheCountAndFliesEveryIconToTheTarget) {
    EXPECT_EQ(CakeSeriesRewardsAnimator::Doubled("7"), "14");
    EXPECT_EQ(CakeSeriesRewardsAnimator::Doubled("120"), "240");
    // Text that is not a plain number comes back as it was. So does the ten-digit number, whose
    // double, 2469135780, would not fit a signed 32-bit integer.
    for (const char* text : {"", "x7", "7a", "-3", "1234567890"}) EXPECT_EQ(CakeSeriesRewardsAnimator::Doubled(text), text);

    caketest::SetCakeSeriesMinLevel(State(), 0);
    auto& button = Badge();
    auto& doubling = *button.CakeSeriesRewardsAnimator.Get();
    auto& root = button.Object()->GetTransform().Parent()->Parent()->Object();
    auto& animator = Dozered::Meta::MetaRewardsFlowHook::BuildAnimator(root);
    // The icons that fly are this animator's views, so it has to be in place before the show
    // starts.
    doubling.RewardsCollectionAnimator = animator.HandleAs<Dozered::Economy::UI::Rewards::RewardsCollectionAnimator>();
    auto& targetObject = Dozered::Common::UI::DrawnViewParts::Box(root, "Target", {-500, 200}, {80, 80});
    auto& target = targetObject.AddComponent<CountingTarget>();
    Step(2);

    Dozered::Core::Config::RewardItemInfo info;
    info.Type = Dozered::Core::Config::RewardItemType::CascadeEvent;
    info.Value = 7;
    auto show = doubling.PlayItemsReceiveAnimation(nullptr, target.HandleAs<Dozered::Economy::UI::Flying::FlyingRewardTarget>(),
                                                   info, engine::CancellationToken());
    auto* counter = doubling.RewardItemCounterText.Get();
    // The count stands at its undoubled value before a single frame has passed; the steps that
    // follow move the show on.
    EXPECT_EQ(counter->GetText(), "7");
    EXPECT_TRUE(doubling.RewardItemsView.Get()->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return counter->GetText() != "7"; }, 120));
    EXPECT_EQ(counter->GetText(), "14");
    EXPECT_FALSE(doubling.FlyingCake.Get()->ActiveSelf());  // the cake hit the count
    ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }, 300));
    // One arrival for each view means that no icon was lost on the way or counted twice.
    EXPECT_EQ(target.acquired, static_cast<int>(animator.Views.size()));
    EXPECT_FALSE(doubling.RewardItemsView.Get()->ActiveSelf());
    const auto& played = doubling.Played();
    // One sound for the appearance, one for the doubling and one for each icon that flies: five
    // views would make seven. The size is asserted first because the lines below index into the
    // list.
    ASSERT_EQ(played.size(), 2 + animator.Views.size());
    EXPECT_EQ(played[0], "CakeSeries_ItemAppear");
    EXPECT_EQ(played[1], "CakeSeries_ItemMultiply");
    EXPECT_EQ(played.back(), "CakeSeries_ItemFly");
}

}  // namespace
