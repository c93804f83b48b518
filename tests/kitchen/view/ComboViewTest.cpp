/*
 * Checks the combo display from the first served item to the flight of coins that closes a chain,
 * along with the coin counter and the caption's colour cycle. Begin takes the money of the steps
 * in order, Serve lengthens the chain and BreakChain ends it, while the view reacts to the combo
 * manager and reports the steps it shows through an event the fixture records. Scales of 0 and 1
 * stand for a collapsed and a fully open block or flame, and they are checked after a Frame long
 * enough for the tweens. The colour test works on its own objects and needs neither Begin nor
 * Build.
 */
#include "kitchen/view/combo/ComboMoneyAnimation.h"
#include "kitchen/view/combo/MultilayerTextGradientColorChanger.h"
#include "tests/kitchen/view/HudFixture.h"
#include "ui/common/widgets/AnimatedCounter.h"

namespace hudtest {
namespace {

using Dozered::Kitchen::View::ComboBlock;
using Dozered::Kitchen::View::ComboView;

class ComboViewTest : public HudFixture {
protected:
    // Must run before the helpers below are used, since they dereference the view pointer, which
    // is null until then. The recorder subscribes after Init, so it collects steps from the items
    // served later.
    void Build() {
        view = &MakeComboView(GetWorld().CreateObject("Hud"));
        view->Init();
        EventManager::Subscribe<Dozered::Events::ComboStepView>(this, onView);
    }
    ComboBlock& Block() { return *view->ComboBlockView; }
    float BlockScale() { return Block().GetTransform().LocalScale().x; }
    float FlameScale() { return view->FlameAnimation->GetTransform().LocalScale().x; }
    bool Active(TextWrapper& text) { return text.Object()->ActiveSelf(); }
    std::string Shown(TextWrapper& text) { return text.Text()->GetText(); }

    ComboView* view = nullptr;
    // Steps count from zero: the second item of a chain is recorded as 1.
    std::vector<int32_t> viewed;
    QF::Events::Action<Dozered::Events::ComboStepView> onView{
        [this](const Dozered::Events::ComboStepView& e) { viewed.push_back(e.Step); }};
};

// The first item is step 0, which opens no block, reports no step and, when the chain breaks,
// sends no coins.
TEST_F(ComboViewTest, AOneItemChainShowsNothing) {
    Begin({0, 5, 10});
    Build();
    Serve(1);
    Frame(30);
    EXPECT_EQ(BlockScale(), 0.0f);
    EXPECT_FALSE(view->IsFlameShown());
    EXPECT_EQ(FlameScale(), 0.0f);
    EXPECT_EQ(Shown(*Block().StepText), "");
    EXPECT_TRUE(viewed.empty());
    BreakChain();
    EXPECT_TRUE(flights.flights.empty());
}

TEST_F(ComboViewTest, TheBlockCountsFromTwoAndStartsTheMegaStyleAtOneOnTheTenthItem) {
    Begin({0, 5, 10, 20});
    Build();
    const struct {
        int items;
        const char* regular;
        const char* mega;
        float container;
    } table[] = {
        {2, "x2", "", 1.2f}, {3, "x3", "", 1.2f}, {9, "x9", "", 1.2f}, {10, "x9", "x1", 1.6f}, {12, "x9", "x3", 1.6f},
    };
    int served = 0;
    for (const auto& row : table) {
        // Serves just the difference to the previous row: 2, 1, 6, 1 and 2 items.
        Serve(row.items - served);
        served = row.items;
        Frame(30);
        const bool mega = *row.mega != 0;
        EXPECT_EQ(Shown(*Block().StepText), row.regular) << row.items;
        EXPECT_EQ(Shown(*Block().MegaComboStepText), row.mega) << row.items;
        EXPECT_EQ(Active(*Block().StepText), !mega) << row.items;
        EXPECT_EQ(Active(*Block().MegaComboStepText), mega) << row.items;
        EXPECT_EQ(Active(*Block().ComboText), !mega) << row.items;
        EXPECT_EQ(Active(*Block().MegaComboText), mega) << row.items;
        EXPECT_FLOAT_EQ(view->FlameContainer->GetTransform().LocalScale().x, row.container) << row.items;
        EXPECT_FLOAT_EQ(BlockScale(), 1.0f) << row.items;
        EXPECT_FLOAT_EQ(FlameScale(), 1.0f) << row.items;
        // The chain outgrows the four configured steps, yet the reported step keeps rising, up to
        // 11 for the twelfth item.
        EXPECT_EQ(viewed.back(), row.items - 1);
    }
}

TEST_F(ComboViewTest, TheFlameBurnsDownAtTheSpeedOfTheCooldown) {
    // The decrease animation lasts 1.5 s, 2 s with its offset.
    const struct {
        float cooldown;
        float timeScale;
    } table[] = {{0, 0}, {1, 1.5f}, {2, 1}, {4, 0.5f}};
    for (const auto& row : table) EXPECT_FLOAT_EQ(ComboView::DecreaseTimeScale(2, row.cooldown), row.timeScale);

    // Set before Begin and Build, so both start with the four-second cooldown, and the flame is
    // expected to run at 2 / 4 = 0.5.
    gameplay->Combo->Cooldown = TimeDelta::FromSec(4);
    Begin({0, 5});
    Build();
    Serve(2);
    Frame(2);
    auto* flame = view->FlameAnimation->Animation();
    EXPECT_FLOAT_EQ(view->FlameAnimation->TimeScale(), 0.5f);
    ASSERT_NE(flame->State()->GetCurrent(0), nullptr);
    EXPECT_EQ(flame->State()->GetCurrent(0)->GetAnimation().name, "decrease");
}

TEST_F(ComboViewTest, AChainFliesItsCoinsOnceWhenItEndsAndOnlyIfAStepPaid) {
    // Four steps without pay: the chain ends and the flame goes out, but there is nothing to fly.
    Begin({0, 0, 0, 0});
    Build();
    Serve(3);
    BreakChain();
    Frame(60);
    EXPECT_TRUE(flights.flights.empty());
    EXPECT_FALSE(view->IsFlameShown());

    // The manager is replaced once steps 1 and 2 pay, while the view stays the same one, so it
    // also has to follow chains of a manager registered after its Init.
    combo->DeInit();
    gameplay->Combo->Steps[1].Money = 5;
    gameplay->Combo->Steps[2].Money = 10;
    combo = Register(std::make_shared<Dozered::Manager::ComboManager>());
    Serve(3);
    EXPECT_TRUE(view->IsFlightPending());
    BreakChain();
    // The flame goes out in the same call that breaks the chain; the coins are looked for after
    // the frames that follow.
    EXPECT_FALSE(view->IsFlameShown());
    Frame(60);  // after the block's collapse
    ASSERT_EQ(flights.flights.size(), 1u);
    // Three items reach steps 0, 1 and 2, so the sum is 0 + 5 + 10 = 15. The item count is 2
    // although three were served.
    EXPECT_EQ(flights.flights[0].coins, 15);
    EXPECT_EQ(flights.flights[0].items, 2);
    EXPECT_EQ(BlockScale(), 0.0f);
}

TEST_F(ComboViewTest, ALevelEndMidChainFliesOnceAndStopsListening) {
    Begin({0, 5, 10});
    Build();
    Serve(3);
    // Finishing the level closes the open chain by itself, without a BreakChain, and pays the same
    // 0 + 5 + 10 coins.
    Progress().FinishLevel(Level(0), Dozered::Common::LevelFinishReason::LevelWon);
    EXPECT_FALSE(view->IsFlameShown());
    Frame(60);
    ASSERT_EQ(flights.flights.size(), 1u);
    EXPECT_EQ(flights.flights[0].coins, 15);
    BreakChain();
    // A whole new chain after the end must leave the number of flights at 1.
    Serve(3);
    BreakChain();
    Frame(60);
    EXPECT_EQ(flights.flights.size(), 1u);
}

TEST_F(ComboViewTest, PausingFreezesTheFlame) {
    gameplay->Combo->Cooldown = TimeDelta::FromSec(4);
    Begin({0, 5});
    Build();
    Serve(2);
    Frame(2);
    auto& pause = *State().Get<C::PauseController>();
    // The fixture's address is the key of the pause, so the same one has to be given to UnpauseBy.
    // The flame then resumes at 2 / 4 = 0.5, not at full speed.
    pause.PauseBy(this);
    EXPECT_EQ(view->FlameAnimation->TimeScale(), 0.0f);
    pause.UnpauseBy(this);
    EXPECT_FLOAT_EQ(view->FlameAnimation->TimeScale(), 0.5f);
}

TEST_F(ComboViewTest, TheCoinCounterPopsFromTheThirdItemAndIsReused) {
    Begin({0, 5, 10, 20});
    Build();
    auto& group = Child(GetWorld().CreateObject("Counters"), "ComboMoney");
    auto& fab = Child(group, "Counter");
    fab.AddComponent<engine::ui::CanvasGroup>();
    auto& number = Child(fab, "Number");
    auto& label = number.AddComponent<engine::ui::Text>();
    auto& counter = number.AddComponent<Dozered::Common::UI::AnimatedCounter>();
    counter.Text = label.HandleAs<engine::ui::Text>();
    auto& indicator = fab.AddComponent<Dozered::Kitchen::View::KitchenCounterIndicator>();
    indicator.PlaySound = false;
    auto& money = group.AddComponent<Dozered::Kitchen::View::ComboMoneyAnimation>();
    money.CounterIndicatorFab = indicator.HandleAs<Dozered::Kitchen::View::KitchenCounterIndicator>();
    // Called by hand after the template handle is set, because enabling hides the template and
    // needs the handle for that.
    money.OnEnable();
    EXPECT_FALSE(fab.ActiveSelf());

    Serve(2);
    EXPECT_TRUE(money.Counters().empty());
    Serve(1);
    ASSERT_EQ(money.Counters().size(), 1u);
    // The fourth item updates the counter made for the third, so the list still holds one.
    Serve(1);
    Frame(90);
    ASSERT_EQ(money.Counters().size(), 1u);
    auto& shown = *money.Counters()[0];
    EXPECT_TRUE(shown.IsPlaying());
    // The counter shows the chain's total, 0 + 5 + 10 + 20 = 35, not the last step's 20.
    EXPECT_EQ(shown.Object()->GetComponentInChildren<engine::ui::Text>()->GetText(), "35");
    EXPECT_EQ(label.GetText(), "");  // the template keeps its own label
    BreakChain();
    // Breaking the chain stops and hides the counter at once; no frame passes in between.
    EXPECT_FALSE(shown.IsPlaying());
    EXPECT_FALSE(shown.IsActive());
}

TEST_F(ComboViewTest, TheColourCycleWrapsAfterEighteenShifts) {
    auto& object = GetWorld().CreateObject("Caption");
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::ui::Text>();
    auto& text = object.AddComponent<QF::Utils::MultilayerTexts::MultilayerText>();
    text.Reset();
    auto& changer = object.AddComponent<Dozered::Kitchen::View::MultilayerTextGradientColorChanger>();
    changer.Texts.push_back(text.HandleAs<QF::Utils::MultilayerTexts::MultilayerText>());
    // A reference into the live layer, so the checks below read what the changer wrote. Reset has
    // to come first, as it fills the layers that are indexed here.
    auto& gradient = text.Layers[4].Face.Gradient.ColorGradient;
    gradient = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}, {1, 1, 0, 1}};
    changer.SetTextColor(false);
    EXPECT_FLOAT_EQ(changer.CurrentHue(), 20);
    // Every corner takes the hue itself, keeping its saturation and value.
    for (engine::Color c : {gradient.topLeft, gradient.topRight, gradient.bottomLeft, gradient.bottomRight}) {
        EXPECT_FLOAT_EQ(c.r, 1) << c.g;
        // Hue 20 lies a third of the way from red (0) to yellow (60), which gives green 20 / 60.
        // The corner that began with alpha 0.5 ends at 1 as well.
        EXPECT_NEAR(c.g, 1.0f / 3, 1e-5f);
        EXPECT_FLOAT_EQ(c.b, 0);
        EXPECT_FLOAT_EQ(c.a, 1);
    }
    // One shift was made above and 17 more follow: 18 * 20 = 360, which wraps to 0.
    for (int i = 1; i < 18; ++i) changer.SetTextColor(false);
    EXPECT_FLOAT_EQ(changer.CurrentHue(), 0);
    changer.SetTextColor(false);
    // Passing true puts the hue back to 0; another shift would have made it 40.
    changer.SetTextColor(true);
    EXPECT_FLOAT_EQ(changer.CurrentHue(), 0);
}

}  // namespace
}  // namespace hudtest
