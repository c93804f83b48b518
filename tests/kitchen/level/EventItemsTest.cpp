/*
 * Checks how event items and event pictures appear in the kitchen and its windows while a cascade
 * event or a tournament runs. The tests build small object trees in code, start events through the
 * level-end fixture, fire combo or heart changes, then step frames and look at which objects are
 * active and which texts and sprites they hold. Most run without art, so an expected sprite may be
 * null, and placeholders show whether a picture was really replaced. The last test loads art from
 * bundles held in memory instead, through a resources provider hooked into the fixture's shared
 * event art.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/anim/SkeletonGraphic.h"
#include "kitchen/play/bubble/OrderHearts.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/visitors/StandInSeatParts.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "events/controller/TournamentController.h"
#include "kitchen/play/KitchenEvents.h"
#include "kitchen/view/combo/ComboMoneyAnimation.h"
#include "content/services/CdnBundledResourcesProvider.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/CascadeEventResourcesContainer.h"
#include "events/controller/TournamentEventResourcesContainer.h"
#include "progress/controller/ProgressController.h"
#include "tests/events/StagedEventFixture.h"
#include "tests/support/IdleBundlesLoader.h"
#include "kitchen/windows/start/LoseWarningView.h"
#include "kitchen/windows/start/StartLevelViews.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "kitchen/view/combo/KitchenCounterIndicator.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "util/wrappers/ImageWrapper.h"
#include "kitchen/view/scene/KitchenVisitorsAssembler.h"
#include "tests/kitchen/level/LevelEndFixture.h"

namespace leveltest {
namespace {

using Dozered::Kitchen::View::KitchenVisitorsAssembler;
using Dozered::Kitchen::Visitor::Order::EventItemsAnimator;
using Dozered::Kitchen::Visitor::Order::OrderHeart;
using Dozered::Kitchen::Visitor::Order::OrderSlider;

// The event items the kitchen's hearts and combo send out, made as the
// kitchen's assembler makes them, with the live events of the level tests.
class EventItemsTest : public LevelEndTest {
protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        Play();
    }
    engine::GameObject& Canvas() {
        auto& canvas = GetWorld().CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        return canvas;
    }
    // Each shown item: its amount's text ("" while hidden) and the side it moves to, in text order.
    struct Item {
        std::string text;
        float x;
        bool operator==(const Item&) const = default;
        // Text decides first and the side second, so {"", -1} comes before {"", 1} and "+2" before
        // "+3". The expected lists have to be written in this order.
        bool operator<(const Item& other) const { return text < other.text || (text == other.text && x < other.x); }
    };
    // Reads the animator's children, since shown items are its active child objects and hidden
    // ones are idle copies. The position is cut down to its sign, so a check does not depend on
    // how far an item has flown: one at x = -37 with its text off reads as {"", -1}. One that has
    // not left the middle gives side 0, which is why the tests step some frames before they look.
    static std::vector<Item> Shown(const EventItemsAnimator& animator) {
        std::vector<Item> shown;
        for (const auto& child : animator.Object()->Children()) {
            if (!child->ActiveSelf()) continue;
            // The search includes inactive objects, so a switched-off text is found and then
            // reported as empty through its ActiveSelf.
            auto* text = child->GetComponentInChildren<engine::ui::Text>(true);
            const float x = child->GetTransform().LocalPosition().x;
            shown.push_back({text && text->Object()->ActiveSelf() ? text->GetText() : "", x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f});
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    // Items start where the animator is: they move from there.
    static engine::Vector3 From(const EventItemsAnimator& animator) { return animator.GetTransform().Position(); }
};

TEST_F(EventItemsTest, HeartItemsFlyOnlyDuringTheCascadeEventAndSingleItemsAlternateSides) {
    auto& canvas = Canvas();
    auto& items = KitchenVisitorsAssembler::AddEventItems(canvas, "HeartEventItems", false);
    items.Init();
    EXPECT_EQ(items.FreeCount(), items.InitialPoolSize);
    // Asked for before an event runs, the item is dropped and not kept for later: the first item
    // seen below belongs to the first call after the event has started.
    items.ShowEventItems({0, 0, 0}, 1);
    Step(10);
    EXPECT_TRUE(Shown(items).empty()) << "no cascade event runs";

    RunCascadeEvent();
    // Single items go to +X, -X, +X, without their amount; each fades and goes back.
    for (const float side : {1.0f, -1.0f, 1.0f}) {
        // The round waits until its item is hidden again before the next call, so that Shown holds
        // one item at a time and the change of side can be told.
        items.ShowEventItems(From(items), 1);
        Step(10);
        EXPECT_EQ(Shown(items), (std::vector<Item>{{"", side}}));
        ASSERT_TRUE(RunUntil([&] { return Shown(items).empty(); }, 240));
    }
    // Five split two and three, in opposite directions.
    items.ShowEventItems(From(items), 5);
    // The sides alone are compared here, as this animator was made with the flag false and keeps
    // its amounts hidden. The parts two and three can be read in the combo test, which passes
    // true.
    Step(10);
    EXPECT_EQ(Shown(items), (std::vector<Item>{{"", -1}, {"", 1}}));
    items.ShowEventItems(From(items), 0);
    // Two frames are too few for the pair in flight to end, so a count of two means that the zero
    // added nothing.
    Step(2);
    EXPECT_EQ(Shown(items).size(), 2u) << "nothing earned, nothing flies";
    ASSERT_TRUE(RunUntil([&] { return Shown(items).empty(); }, 240));
    // Single items flew one after the other and the pair together, so two copies were enough for
    // all of them, and both are free again.
    EXPECT_EQ(items.FreeCount(), 2) << "the copies are reused";
}

TEST_F(EventItemsTest, ComboItemsShowTheirAmountsOnlyWhileTheTournamentCollects) {
    auto& canvas = Canvas();
    auto& items = KitchenVisitorsAssembler::AddEventItems(canvas, "ComboEventItems", true);
    items.Init();
    RunCascadeEvent();
    items.ShowEventItems({0, 0, 0}, 5);
    Step(10);
    EXPECT_TRUE(Shown(items).empty()) << "the cascade event does not count for the combo";

    RunTournament(false);
    items.ShowEventItems(From(items), 5);
    Step(10);
    // Five is split into 2 and 3, whose sum is the amount asked for. This is the animator's first
    // show, so the first part goes to +X and the second to -X.
    EXPECT_EQ(Shown(items), (std::vector<Item>{{"+2", 1}, {"+3", -1}}));
    ASSERT_TRUE(RunUntil([&] { return Shown(items).empty(); }, 240));

    // Starts the tournament anew and moves the clock to 49 hours after T0, one hour past its end.
    // The event still counts as active then, so the items must stop because its time is completed.
    RunTournament(true);
    items.ShowEventItems({0, 0, 0}, 5);
    Step(10);
    EXPECT_TRUE(Shown(items).empty()) << "the tournament's time is over";
}

// The combo's items counter: switched off outside a tournament; during one it
// counts the chain's items beside the tournament's icon; once the
// tournament's time is over it switches off again.
TEST_F(EventItemsTest, TheComboItemsCounterShowsOnlyWhileTheTournamentCollectsWithItsIcon) {
    using Dozered::Kitchen::View::ComboMoneyAnimation;
    using Dozered::Kitchen::View::KitchenCounterIndicator;
    auto& canvas = Canvas();
    // Makes an object with a RectTransform under the given parent. The parent is set before any
    // widget is added, so the widgets are created in their final place in the tree.
    auto child = [&](engine::GameObject& parent, const std::string& name) -> engine::GameObject& {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    };
    // The tree is group, then counter, then icon and number side by side. The group carries the
    // animation and the counter is the model that its copies are made from, so shown counters are
    // looked up through Counters() and not through these objects.
    auto& group = child(canvas, "ComboItems");
    auto& fab = child(group, "Counter");
    fab.AddComponent<engine::ui::CanvasGroup>();
    auto& icon = child(fab, "Icon");
    // A stand-in picture, which the tournament's icon (none in these tests' art) replaces.
    const auto placeholder = std::make_shared<engine::Sprite>("Placeholder", "png", engine::sdl::EncodePng(4, 4, engine::Color::White()));
    icon.AddComponent<engine::ui::Image>().SetSprite(placeholder);
    icon.AddComponent<Dozered::Utils::ComponentWrappers::ImageWrapper>();
    auto& number = child(fab, "Number");
    auto& label = number.AddComponent<engine::ui::Text>();
    auto& count = number.AddComponent<Dozered::Common::UI::AnimatedCounter>();
    // Handles link the parts, so the text component has to exist before the counter can refer to
    // it, and the indicator before the animation can.
    count.Text = label.HandleAs<engine::ui::Text>();
    auto& indicator = fab.AddComponent<KitchenCounterIndicator>();
    indicator.PlaySound = false;
    auto& pop = group.AddComponent<ComboMoneyAnimation>();
    pop.IsItemsIndicator = true;
    pop.CounterIndicatorFab = indicator.HandleAs<KitchenCounterIndicator>();
    pop.OnEnable();
    // Sends a chain step whose coins and items differ on purpose. For step(2, 2, 4) the total is
    // 10 * 3 = 30 coins but 4 items, so a counter that reads "4" can have taken the items alone.
    auto step = [](int s, int score, int totalScore) {
        QF::Events::EventManager::Fire(Dozered::Events::ComboStepChanged{s, 10, 1.0f, score, 10 * (s + 1), totalScore});
    };

    step(2, 1, 3);
    EXPECT_FALSE(group.ActiveSelf()) << "no tournament runs";
    EXPECT_TRUE(pop.Counters().empty());

    RunTournament(false);
    // The step fired without a tournament switched the group off, so it is switched on by hand
    // before the next steps.
    group.SetActive(true);
    step(1, 1, 2);
    EXPECT_TRUE(pop.Counters().empty()) << "the second item shows no counter yet";
    step(2, 2, 4);
    ASSERT_EQ(pop.Counters().size(), 1u);
    auto& shown = *pop.Counters()[0];
    EXPECT_TRUE(shown.IsActive());
    // The counter is an animated one, so its text is read after 90 frames and not right after the
    // event.
    Step(90);
    EXPECT_EQ(shown.Object()->GetComponentInChildren<engine::ui::Text>()->GetText(), "4") << "the chain's items, not its coins";
    const auto art = State().Require<Dozered::Core::Controller::TournamentController>().GetCurrentEventResources();
    // The icon is searched for among inactive objects too, because without art its object is
    // switched off and a plain search would miss it.
    auto* shownIcon = shown.Object()->GetComponentInChildren<engine::ui::Image>(true);
    ASSERT_NE(shownIcon, nullptr);
    // The two checks belong together: the sprite must have changed from the placeholder, and it
    // must be the tournament's own, which is null when no art is loaded. An icon left untouched
    // would fail both.
    EXPECT_NE(shownIcon->GetSprite(), placeholder) << "the counter takes the tournament's icon";
    EXPECT_EQ(shownIcon->GetSprite(), art ? art->EventWindowIcon : nullptr);
    EXPECT_EQ(shownIcon->Object()->ActiveSelf(), shownIcon->GetSprite() != nullptr) << "no blank square without the art";

    // The group is on from the steps before, so finding it off after this step shows that the
    // animation itself switched it off.
    RunTournament(true);
    step(3, 1, 5);
    EXPECT_FALSE(group.ActiveSelf()) << "the tournament's time is over";
}

// The start window's event pictures come from the running events' art: the
// first-try block's containers and the prestige block's cascade item take
// them (none in these tests' art), never keeping what they showed before.
TEST_F(EventItemsTest, TheStartWindowsEventPicturesComeFromTheRunningEvents) {
    using Dozered::Kitchen::Windows::EventItemPrestigeBonusView;
    using Dozered::Kitchen::Windows::StartLevelFirstTryView;
    using Dozered::Kitchen::Windows::StartLevelWindow;
    // Put into each picture before the views are set up. A view that left a picture alone when
    // there is no art would still show this sprite, and the comparison with null would fail.
    const auto placeholder = std::make_shared<engine::Sprite>("Placeholder", "png", engine::sdl::EncodePng(4, 4, engine::Color::White()));
    auto& canvas = Canvas();
    auto part = [&](const std::string& name) -> engine::GameObject& {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&canvas);
        object.AddComponent<engine::RectTransform>();
        return object;
    };
    auto image = [&](const std::string& name) {
        auto& picture = part(name).AddComponent<engine::ui::Image>();
        picture.SetSprite(placeholder);
        return picture.HandleAs<engine::ui::Image>();
    };
    auto text = [&](const std::string& name) { return part(name).AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>(); };

    EXPECT_EQ(StartLevelWindow::ActiveCascadeEventId(), "") << "no cascade event runs";
    // Both events run at the same time, since the first-try view has a container for each and both
    // are expected to be on.
    RunCascadeEvent();
    RunTournament(false);
    EXPECT_EQ(StartLevelWindow::ActiveCascadeEventId(), "cascade");

    auto& firstTry = part("First Try").AddComponent<StartLevelFirstTryView>();
    // The view's parts are assigned before Init, which reads the running events and fills the
    // containers, icons and texts it finds there.
    firstTry.CascadeEventContainer = part("Cascade").GetHandle();
    firstTry.CascadeEventIcon = image("Cascade Icon");
    firstTry.CascadeEventMultiplierText = text("Cascade Multiplier");
    firstTry.TournamentContainer = part("Tournament").GetHandle();
    firstTry.TournamentIcon = image("Tournament Icon");
    firstTry.TournamentMultiplierText = text("Tournament Multiplier");
    firstTry.Init(Dozered::Common::DifficultyGrade::Hard);
    const auto& cascade = State().Require<Dozered::Core::Controller::CascadeEventController>();
    const auto& tournament = State().Require<Dozered::Core::Controller::TournamentController>();
    const auto cascadeArt = cascade.GetCurrentEventResources();
    const auto tournamentArt = tournament.GetCurrentEventResources();
    EXPECT_TRUE(firstTry.CascadeEventContainer->ActiveSelf());
    EXPECT_TRUE(firstTry.TournamentContainer->ActiveSelf());
    // The first-try view takes the label icon of the cascade art but the window icon of the
    // tournament art. The prestige view below takes the window icon of the cascade art, so the
    // same event may show two different pictures.
    EXPECT_EQ(firstTry.CascadeEventIcon->GetSprite(), cascadeArt ? cascadeArt->WindowLabelIcon : nullptr);
    EXPECT_EQ(firstTry.TournamentIcon->GetSprite(), tournamentArt ? tournamentArt->EventWindowIcon : nullptr);
    EXPECT_TRUE(firstTry.TournamentIcon->PreserveAspect());

    auto& bonus = part("Prestige Item").AddComponent<EventItemPrestigeBonusView>();
    bonus.EventItemIcon = image("Prestige Item Icon");
    bonus.EventItemMultiplierText = text("Prestige Item Bonus");
    // The id is passed in by the caller, and the expected art is looked up by the same id,
    // "cascade", and not as the current event's.
    bonus.Init(StartLevelWindow::ActiveCascadeEventId());
    const auto eventArt = cascade.GetEventResources("cascade");
    EXPECT_EQ(bonus.EventItemIcon->GetSprite(), eventArt ? eventArt->EventWindowIcon : nullptr);
    // A search from the end that may start no later than position 0 is a test of the first
    // character: "+5" gives 0, while "5" gives npos. The number itself is left open.
    EXPECT_EQ(bonus.EventItemMultiplierText->GetText().rfind("+", 0), 0u);
}

// A served visitor's held hearts each send one item out while the cascade event runs; lost hearts send none.
TEST_F(EventItemsTest, EachHeldHeartOfAServedVisitorSendsOutOneItem) {
    auto& canvas = Canvas();
    auto& bar = GetWorld().CreateObject("Patience");
    bar.SetParent(&canvas);
    bar.AddComponent<engine::RectTransform>();
    auto& slider = bar.AddComponent<OrderSlider>();
    // Five hearts are built but three are put in play below, so the slider must also cope with
    // hearts it does not use.
    for (int i = 0; i < 5; ++i) {
        auto& heart = GetWorld().CreateObject("Heart_" + std::to_string(i));
        heart.SetParent(&bar);
        heart.AddComponent<engine::RectTransform>();
        slider.Hearts.push_back(heart.AddComponent<OrderHeart>().HandleAs<OrderHeart>());
    }
    auto& items = KitchenVisitorsAssembler::AddEventItems(canvas, "HeartEventItems", false);
    slider.EventItemsAnimator = items.HandleAs<EventItemsAnimator>();
    RunCascadeEvent();
    // With three hearts in play, full patience holds all 3. A patience of 0.5 is worth 1.5 hearts,
    // and the half one still counts as held, which gives 2.
    struct Case {
        float patience;
        size_t items;
    };
    for (const Case& c : {Case{1.0f, 3}, Case{0.5f, 2}}) {
        // Both cases use the same slider and the same item pool, so the slider is set up again and
        // the items of the case before must have gone.
        slider.Init(nullptr);
        slider.InitializeHearts(3);
        slider.SetSliderValue(c.patience);
        slider.AnimateHeartHide(true);
        ASSERT_TRUE(RunUntil([&] { return Shown(items).size() == c.items; }, 60)) << c.patience;
        // The wait above ends on the first frame with the right count. Five more frames catch an
        // item too many that would come a little later.
        Step(5);
        EXPECT_EQ(Shown(items).size(), c.items) << c.patience;
        ASSERT_TRUE(RunUntil([&] { return Shown(items).empty(); }, 240));
    }
}

// The kitchen's own bubble: while the cascade event runs, each heart a served
// visitor still holds bursts as it goes (its glow tinted), sends out its item,
// and its bursts are off again once it has gone; lost hearts do not burst.
TEST_F(EventItemsTest, TheBubblesHeldHeartsBurstAsTheyGoDuringTheCascadeEvent) {
    using Parts = Dozered::Kitchen::Visitor::StandInSeatParts;
    auto& canvas = Canvas();
    auto& bubble = Parts::MakeBubble(canvas, "OrderBubble", {0, 0});
    auto* slider = bubble.Object()->GetComponentInChildren<OrderSlider>(true);
    ASSERT_NE(slider, nullptr);
    auto& items = KitchenVisitorsAssembler::AddEventItems(canvas, "HeartEventItems", false);
    slider->EventItemsAnimator = items.HandleAs<EventItemsAnimator>();
    // The later loops use both burst objects of each heart without a null check, so their presence
    // is asserted here, before an event or an animation has touched them.
    for (const auto& heart : slider->Hearts) {
        ASSERT_TRUE(heart->HeartsDisappearanceAnimation && heart->HeartsDisappearanceAnimationGlow);
        EXPECT_FALSE(heart->HeartsDisappearanceAnimation->ActiveSelf()) << "off until a heart goes";
    }
    RunCascadeEvent();
    // Hearts are put in play first, then the patience is lowered, then the hiding starts. The hide
    // works on the state the two calls before it have left.
    slider->Init(nullptr);
    slider->InitializeHearts(3);
    slider->SetSliderValue(0.5f);  // the top heart lost, two held
    slider->AnimateHeartHide(true);
    int bursting = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Counted afresh on each frame; without the reset the count would carry over from frame to
        // frame. The wait ends with the first burst among the three hearts in play.
        bursting = 0;
        for (int i = 0; i < 3; ++i) bursting += slider->Hearts[static_cast<size_t>(i)]->HeartsDisappearanceAnimation->ActiveSelf() ? 1 : 0;
        return bursting > 0;
    }, 60));
    auto* glow = slider->Hearts[2]->HeartsDisappearanceAnimationGlow.Get();
    ASSERT_NE(glow, nullptr);
    // The hearts need not burst on the same frame, so the tint of this held heart is compared only
    // if its glow is on at this moment.
    if (glow->ActiveSelf()) {
        EXPECT_EQ(glow->GetComponent<engine::anim::SkeletonGraphic>()->GetColor(), slider->Hearts[2]->HeartsDisappearanceColor);
    }
    // Hearts are lost from index 0 on, so at half patience index 0 is the lost one and indices 1
    // and 2 are held.
    EXPECT_FALSE(slider->Hearts[0]->HeartsDisappearanceAnimation->ActiveSelf()) << "the lost heart does not burst";
    ASSERT_TRUE(RunUntil([&] { return Shown(items).size() == 2; }, 120)) << "one item a held heart";
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& heart : slider->Hearts)
            if (heart->HeartsDisappearanceAnimation->ActiveSelf() || heart->HeartsDisappearanceAnimationGlow->ActiveSelf()) return false;
        return true;
    }, 120)) << "the bursts are off once the hearts have gone";
    EXPECT_FALSE(slider->Hearts[0]->HeartsDisappearanceAnimation->ActiveSelf());
}

// The running events' art as their bundles hold it: one bundle a view id, whose
// template of that name carries the event's resources container.
class EventArtBundle final : public QF::Bundles::IBundleWrapper {
public:
    // The art is held by shared pointer, so the template lives as long as the bundle or any asset
    // handed out from it.
    EventArtBundle(std::string name, std::shared_ptr<engine::GameObject> art) : _name(std::move(name)), _art(std::move(art)) {}
    const std::string& BundleName() const override { return _name; }
    const std::any& CustomHandle() const override { return _handle; }
    void SetCustomHandle(std::any handle) override { _handle = std::move(handle); }
    bool Contains(const std::string& name) const override { return name == _name; }
    // Another name gives an empty asset and no exception, in line with Contains, which knows the
    // bundle's own name alone.
    engine::LoadedAsset LoadAssetObject(const std::string& name) override {
        return name == _name ? engine::LoadedAsset(_art) : engine::LoadedAsset();
    }
    // Resolved already when it is returned, with the result of the direct load, so a caller never
    // waits on this bundle.
    engine::Promise<engine::LoadedAsset> LoadAssetObjectAsync(const std::string& name) override {
        return engine::Promise<engine::LoadedAsset>::Resolved(LoadAssetObject(name));
    }
    engine::Promise<std::vector<engine::LoadedAsset>> LoadAllAssetObjectsAsync() override {
        return engine::Promise<std::vector<engine::LoadedAsset>>::Resolved(std::vector<engine::LoadedAsset>{engine::LoadedAsset(_art)});
    }

private:
    std::string _name;
    std::shared_ptr<engine::GameObject> _art;
    std::any _handle;
};

// Hands out the bundles it holds at once; knows of no others.
class EventArtLoader final : public testkit::IdleBundlesLoader {
public:
    using WrapperPromise = engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>>;
    // Filled by the test under the bundle names that the provider will ask for. A name that is not
    // in here counts as not downloaded.
    std::map<std::string, std::shared_ptr<QF::Bundles::IBundleWrapper>> bundles;

    // An unknown name comes back as a rejected promise and is not thrown, so the caller meets the
    // error where it waits for the bundle.
    WrapperPromise DownloadBundle(const std::string& name) override {
        const auto found = bundles.find(name);
        return found != bundles.end() ? WrapperPromise::Resolved(found->second)
                                      : WrapperPromise::Rejected(std::make_exception_ptr(std::runtime_error("no bundle " + name)));
    }
    WrapperPromise DownloadBundle(const std::string& name, QF::Bundles::DownloadingBundleOpts) override { return DownloadBundle(name); }
    bool IsBundleDownloaded(const std::string& name) override { return bundles.contains(name); }
};

// While both events run with their art: the lose warning's event item takes the
// cascade event's label picture and the first-try hint both events' pictures and
// the grade's multiplier, as they were when the warning was set up; the win
// streak's hint shows neither.
TEST_F(EventItemsTest, TheLoseWarningOfARunningEventShowsItsPicturesAndTheGradesMultiplier) {
    namespace C = Dozered::Core::Controller;
    namespace W = Dozered::Kitchen::Windows;
    // Makes a new sprite on each call. The checks compare pointers, so the three pictures can be
    // told apart although their pixels are the same.
    const auto sprite = [](const char* name) {
        return std::make_shared<engine::Sprite>(name, "png", engine::sdl::EncodePng(4, 4, engine::Color::White()));
    };
    const auto label = sprite("cascade label"), cascadeIcon = sprite("cascade icon"), tournamentIcon = sprite("tournament icon");
    // The same view id ties the whole chain together: the fixture's event names "cascade_view",
    // the bundle is stored under it, and the template inside carries it too. The tournament does
    // the same with "combo_view".
    auto cascadeArt = engine::GameObject::CreateTemplate("cascade_view");
    auto& cascadeContainer = cascadeArt->AddComponent<C::CascadeEventResourcesContainer>();
    cascadeContainer.WindowLabelIcon = label;
    cascadeContainer.EventWindowIcon = cascadeIcon;
    auto tournamentArt = engine::GameObject::CreateTemplate("combo_view");
    tournamentArt->AddComponent<C::TournamentEventResourcesContainer>().EventWindowIcon = tournamentIcon;
    auto loader = std::make_shared<EventArtLoader>();
    loader->bundles["cascade_view"] = std::make_shared<EventArtBundle>("cascade_view", cascadeArt);
    loader->bundles["combo_view"] = std::make_shared<EventArtBundle>("combo_view", tournamentArt);
    std::vector<std::string> faults;
    // The "{0}" pattern leaves a view id as it is when it is turned into a bundle name. Errors end
    // up in faults, which must still be empty when the test ends.
    QF::Scripts::Bundles::CdnBundledResourcesProvider provider({loader, "{0}", [](QF::Utils::Logger::LogType, std::string_view) {},
                                                                [&faults](std::exception_ptr) { faults.push_back("fault"); }});
    for (const char* view : {"cascade_view", "combo_view"}) {
        auto load = provider.LoadAssetSetupResourcesAsync(view);
        // A load may need some frames to finish, so up to ten are stepped for each view. The
        // assertion after it then tells a load that failed or did not end.
        for (int i = 0; i < 10 && !load.IsCompleted(); ++i) Step(1);
        ASSERT_TRUE(provider.HasAssetSetupResources(view)) << view;
    }
    eventArt->provider = &provider;
    // Clears the provider pointer on every way out of the test, a failed ASSERT included. The
    // provider is a local object while the fixture's art outlives this function, so the pointer
    // would be left dangling. Declared after the provider, the guard is destroyed before it.
    struct Unhook {
        std::shared_ptr<stagedtest::FakeResources> art;
        ~Unhook() { art->provider = nullptr; }
    } unhook{eventArt};
    RunCascadeEvent();
    RunTournament(false);
    // Confirms that the events really serve the loaded sprites; otherwise the later picture checks
    // would fail for a reason that lies outside the warning.
    ASSERT_EQ(State().Require<C::CascadeEventController>().GetCurrentEventResources()->WindowLabelIcon, label);
    ASSERT_EQ(State().Require<C::TournamentController>().GetCurrentEventResources()->EventWindowIcon, tournamentIcon);

    auto& root = GetWorld().CreateObject("Warning");
    auto& view = root.AddComponent<W::LoseWarningView>();
    const auto part = [&](const std::string& name) -> engine::GameObject& {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&root);
        return object;
    };
    const auto image = [&](const std::string& name) { return part(name).AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>(); };
    const auto text = [&](const std::string& name) { return part(name).AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>(); };
    // Builds a whole hint from parts named after its prefix. Used twice, so that the first-try and
    // the win streak hints have separate objects and one cannot pass for the other.
    const auto hint = [&](const std::string& name) {
        auto& made = part(name).AddComponent<W::LoseReminderFirstTryHint>();
        made.CoinsText = text(name + " Coins");
        made.EventItemRoot = part(name + " Event").GetHandle();
        made.EventImage = image(name + " Event Image");
        made.EventText = text(name + " Event Text");
        made.TournamentItemRoot = part(name + " Tournament").GetHandle();
        made.TournamentImage = image(name + " Tournament Image");
        made.TournamentText = text(name + " Tournament Text");
        return made.HandleAs<W::LoseReminderFirstTryHint>();
    };
    view.LifeBlock = part("Life").GetHandle();
    view.EventImage = image("Event");
    view.EventItemText = text("Event Text");
    view.TournamentImage = image("Tournament");
    view.TournamentItemText = text("Tournament Text");
    view.FirstTryObject = part("First Try").GetHandle();
    view.FirstTryHint = hint("First Try Hint");
    view.WinStreakObject = part("Streak").GetHandle();
    view.WinStreakHint = hint("Streak Hint");

    using Reward = Config::RewardItemInfo;
    // The amounts 4 and 6 differ, so an event text that landed in the tournament's field would be
    // noticed.
    const auto event = std::make_shared<Reward>("Cascade", RewardType::CascadeEvent, 4);
    const auto points = std::make_shared<Reward>("Tournament", RewardType::CascadeEvent, 6);
    const Config::RewardItemInfoList coins{std::make_shared<Reward>("Soft", RewardType::Currency, 150)};
    view.Init(event, points, &coins, Dozered::Common::DifficultyGrade::Hard, &coins);
    EXPECT_TRUE(view.EventImage->Object()->ActiveSelf());
    EXPECT_EQ(view.EventImage->GetSprite(), label) << "the cascade event's label picture";
    EXPECT_EQ(view.EventItemText->GetText(), "4");
    EXPECT_TRUE(view.TournamentImage->Object()->ActiveSelf());
    EXPECT_EQ(view.TournamentItemText->GetText(), "6");

    // The art is gone before the next page: the pictures were taken at the set-up.
    eventArt->provider = nullptr;
    ASSERT_TRUE(view.HasMoreItemBlocks());
    view.ShowNextItemBlock();
    // Taken from the same rule the game uses, so the test follows a change of the table. A
    // multiplier of 3 would read "x3".
    const std::string multiplier = "x" + std::to_string(C::ProgressController::GetDifficultyEventItemsMultiplier(Dozered::Common::DifficultyGrade::Hard));
    auto& firstTry = *view.FirstTryHint.Get();
    EXPECT_TRUE(firstTry.Object()->ActiveSelf());
    EXPECT_EQ(firstTry.CoinsText->GetText(), "+150");
    ASSERT_TRUE(firstTry.EventItemRoot->ActiveSelf());
    EXPECT_EQ(firstTry.EventImage->GetSprite(), label);
    EXPECT_EQ(firstTry.EventText->GetText(), multiplier);
    ASSERT_TRUE(firstTry.TournamentItemRoot->ActiveSelf());
    EXPECT_EQ(firstTry.TournamentImage->GetSprite(), tournamentIcon);
    EXPECT_EQ(firstTry.TournamentText->GetText(), multiplier);
    auto& streak = *view.WinStreakHint.Get();
    EXPECT_TRUE(streak.Object()->ActiveSelf());
    EXPECT_FALSE(streak.EventItemRoot->ActiveSelf()) << "the win streak brings no event items";
    EXPECT_FALSE(streak.TournamentItemRoot->ActiveSelf());
    EXPECT_TRUE(faults.empty());
}

}  // namespace
}  // namespace leveltest
