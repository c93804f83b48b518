/*
 * Steps the assembled pizzeria kitchen frame by frame, feeds it taps and swipes as screen points,
 * and checks the machines, their animations and the served orders. PizzeriaLevel does the shared
 * work: StartPizzeria announces the level, builds the kitchen and keeps it in result, and the
 * lookup helpers read from that layout, so it has to come first. Time passes only through Step,
 * which Click, Swipe and Seconds call, so each expectation depends on the frames stepped before
 * it. The headless tests use a fixed 1280 x 720 screen. The screenshot tests, built only with
 * HM_BUILTIN_ART_DIR, run in a window and search the picture for colours.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/view/anim/AutoMachineViews.h"
#include "kitchen/view/scene/KitchenAutoPlayer.h"
#include "tests/kitchen/play/CookingFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"

// The pizzeria's kitchen as the program assembles it, on the level that opens
// its garlic bread conveyor and its salami slicer: the engine stepped, the
// clicks and swipes through the engine's input.
namespace {

using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::Mechanics::AutoCuttingMechanic;
using Dozered::Kitchen::Mechanics::ConveyorDozeredMechanic;
using Dozered::Kitchen::View::AutoCuttingAnimationView;
using Dozered::Kitchen::View::ConveyorAnimation;
using Dozered::Kitchen::View::SwipeTapRelay;
using engine::GameObject;
using engine::Vector2;

using PizzeriaScene = viewstest::KitchenSceneOf<kitchentest::CookingFixture>;

// Base supplies the world, Assemble, Step and FrameTime. It is a parameter so that the same
// helpers serve both the headless scene and the windowed one.
template <class Base>
class PizzeriaLevel : public Base {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the name is in place for whatever
    // the base's SetUp does.
    PizzeriaLevel() { this->restaurantName = "Bellissimo"; }

    // The kitchen of the pizzeria's level (from 0); in a window (its own size), with the pictures the build drew.
    void StartPizzeria(int levelIndex, bool inWindow) {
        const bool withArt = inWindow;
#ifdef HM_BUILTIN_ART_DIR
        if (withArt) {
            ASSERT_GT(CachePizzeriaArt(), 0u) << "the build drew no pizzeria pictures into " << HM_BUILTIN_ART_DIR;
        }
#endif
        // The clicks are computed from the screen's size, so it is fixed before the kitchen is
        // built. The flag tells TearDown to put the size back for the tests that follow.
        if (!inWindow) {
            engine::Screen::SetResolution(1280, 720);
            resized = true;
        }
        // Fired before Assemble, so that the listeners know the level by the time the kitchen is
        // built. The index counts from 0: 2 is the third level.
        QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{
            Dozered::Common::LevelId("Bellissimo", levelIndex, Dozered::Common::LevelHandlerType::Normal)});
        // Click and Swipe use the pointer from Headless() directly, so any other backend is
        // replaced here before the first click.
        auto& input = engine::input::InputSystem::Current();
        if (!input.Headless()) input.SetBackend(nullptr);
        // The orthographic size is half the visible height, so 5 makes the view ten units high.
        // ToScreen and Drawn divide the screen's height by 10 for that reason; change them
        // together.
        this->GetWorld().CreateObject("Main Camera").template AddComponent<engine::Camera>().SetOrthographicSize(5);
        // No seats: the fixture's orders take every dish the kitchen serves.
        auto& hooks = Dozered::Kitchen::View::KitchenSceneAssembler::CurrentHooks();
        // The hooks are shared state, so the seat hook is cleared only for the assembly. It is put
        // back before the assertion below, which would otherwise leave it cleared on failure.
        const auto seat = hooks.seat;
        hooks.seat = nullptr;
        result = this->Assemble(true);
        hooks.seat = seat;
        // Called from SetUp, a fatal failure here keeps gtest from running the test body, so the
        // helpers can rely on result.layout.
        ASSERT_NE(result.layout, nullptr);
        this->Step();
    }
    void TearDown() override {
        if (resized) engine::Screen::SetResolution(1080, 1920);
        Base::TearDown();
    }

#ifdef HM_BUILTIN_ART_DIR
    // The pizzeria's pictures and the common kitchen's, as the pizzeria's kitchen caches them.
    static size_t CachePizzeriaArt() {
        namespace fs = std::filesystem;
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        for (const char* bundle : {"kitchens_bellissimo_prefabs", "kitchens_common"}) {
            // With the error code, a missing directory yields an empty range instead of an
            // exception. If both are missing the count stays 0, and the assertion in StartPizzeria
            // reports it.
            std::error_code error;
            for (const auto& file : fs::directory_iterator(fs::path(HM_BUILTIN_ART_DIR) / bundle, error)) {
                std::ifstream in(file.path(), std::ios::binary);
                std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
                // The sprite is named after the file without its extension, so
                // Ready_GarlicBreadConveyor.png becomes "Ready_GarlicBreadConveyor", the name the
                // ready places' test expects.
                sprites.push_back(std::make_shared<engine::Sprite>(file.path().stem().string(), "png", std::move(bytes)));
            }
        }
        Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(sprites);
        return sprites.size();
    }
#endif

    // Input points have y growing upward from the bottom, unlike the rows of a screenshot. At 1280
    // x 720 a unit is 72 pixels, so the world point (1, 2) becomes (640 + 72, 360 + 144) = (712,
    // 504).
    static Vector2 ToScreen(engine::Vector3 world) {
        const float unit = engine::Screen::Height() / 10.0f;
        return {engine::Screen::Width() / 2.0f + world.x * unit, engine::Screen::Height() / 2.0f + world.y * unit};
    }
    void Click(engine::Vector3 world) {
        engine::input::InputSystem::Current().Headless()->Tap(ToScreen(world));
        this->Step();
    }
    // Pressed at the first point, dragged to the second in steps, let go there; one frame.
    void Swipe(engine::Vector3 from, engine::Vector3 to) {
        auto* input = engine::input::InputSystem::Current().Headless();
        input->Press(ToScreen(from));
        // The moves stop at a quarter, half, three quarters and the whole of the way, so the
        // pointer has already reached the end when it is released. No frame is stepped in between:
        // the kitchen gets the whole gesture at once.
        for (int step = 1; step <= 4; ++step) {
            const float t = static_cast<float>(step) / 4;
            input->Move(ToScreen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0}));
        }
        input->Release(ToScreen(to));
        this->Step();
    }
    // The cast drops the fraction of a frame and the + 1 makes up for it, so the wait is not cut
    // short but can run up to one frame over. Checks of exact moments need a tolerance for that.
    void Seconds(float seconds) { this->Step(static_cast<int>(seconds / Base::FrameTime) + 1); }
    GameObject& Find(const std::string& path) {
        GameObject* object = result.layout->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    FoodPlace& Place(const std::string& path) { return *Find(path).template GetComponent<FoodPlace>(); }
    engine::Vector3 At(const std::string& path) { return Find(path).GetTransform().Position(); }
    // An empty place gives "", and foods keep the order the place holds them in, so bread topped
    // with salami reads "Bread,Salami".
    static std::string Names(const FoodPlace& place) {
        std::string text;
        for (const auto& food : place.FoodModels()) text += (text.empty() ? "" : ",") + food.ToString();
        return text;
    }
    ConveyorDozeredMechanic& Conveyor() { return *Find("Machines/Machine_GarlicBreadConveyor").template GetComponent<ConveyorDozeredMechanic>(); }
    AutoCuttingMechanic& Slicer() { return *Find("Machines/Machine_SalamiSlicer").template GetComponent<AutoCuttingMechanic>(); }
    FoodProvider& Stock() { return *Find("FoodSources/FoodSource_Salami").template GetComponent<FoodProvider>(); }
    // The current animation of the skeleton on the object, "" without one.
    std::string Playing(const std::string& path) {
        auto* skeleton = Find(path).template GetComponent<engine::anim::SkeletonAnimation>();
        // Only track 0 is looked at. A skeleton without a state or without a current entry gives
        // "" as well, so a failed comparison does not say which of them was absent.
        auto* entry = skeleton && skeleton->State() ? skeleton->State()->GetCurrent(0) : nullptr;
        return entry ? entry->GetAnimation().name : std::string();
    }
    std::string SkinOf(const std::string& path) {
        auto* skeleton = Find(path).template GetComponent<engine::anim::SkeletonAnimation>();
        return skeleton ? skeleton->GetSkeleton().skin : std::string();
    }
    // The game paused as the pause menu or the level's end does: the scaled time stands still.
    static void PauseTheGame(bool paused) {
        // These are two separate signals: the time scale acts on the engine's clock, the event on
        // those who listen for it. The test of the log's marks fires the event alone to check the
        // views' own reaction.
        engine::Engine::Current().SetTimeScale(paused ? 0.0f : 1.0f);
        QF::Events::EventManager::Fire(Dozered::Events::OnPauseChanged{paused});
    }
    // Across the slicer's body, through its middle.
    void SwipeTheSlicer() {
        // The swipe is 1.4 units long, about 101 pixels at 720 high, and centred on the body. It
        // has to stay long enough for the relay to count it as a swipe.
        const engine::Vector3 body = At("Machines/Machine_SalamiSlicer/Body");
        Swipe({body.x - 0.7f, body.y, 0}, {body.x + 0.7f, body.y, 0});
    }

    Dozered::Kitchen::View::KitchenSceneAssembler::Result result;
    // The screen's size was set for the clicks (a window keeps its own).
    bool resized = false;
};

class PizzeriaAutoMachinesTest : public PizzeriaLevel<PizzeriaScene> {
protected:
    void SetUp() override {
        PizzeriaScene::SetUp();
        // Index 2 is the first level with both machines open, as PizzeriaEarlyLevelsTest checks.
        StartPizzeria(2, false);
    }
};

TEST_F(PizzeriaAutoMachinesTest, TheConveyorBakesGarlicBreadByItselfAndItsBeltCarriesItToTheEnd) {
    ConveyorDozeredMechanic& conveyor = Conveyor();
    ASSERT_TRUE(conveyor.IsMachineUnlocked());
    auto* belt = Find("Machines/Machine_GarlicBreadConveyor").GetComponent<ConveyorAnimation>();
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(Names(Place("Machines/Machine_GarlicBreadConveyor/Place_0")), "GarlicBreadRaw") << "laid without a tap";
    EXPECT_TRUE(belt->IsPauseByDozered());
    EXPECT_TRUE(belt->FoodsOnConveyor().empty());

    Seconds(2.1f);  // the conveyor's cooking time
    EXPECT_EQ(Names(Place("Machines/Machine_GarlicBreadConveyor/Ready_0")), "GarlicBreadReady");
    EXPECT_EQ(Names(Place("Machines/Machine_GarlicBreadConveyor/Place_0")), "") << "it leaves the oven the moment it is ready";
    ASSERT_EQ(belt->FoodsOnConveyor().size(), 1u);
    // The pointer is used until the end of the test, after the belt has let go of the food. The
    // object is expected to be switched off by then, not destroyed.
    GameObject* rider = belt->FoodsOnConveyor().front()->Object();
    ASSERT_NE(rider, nullptr);
    EXPECT_TRUE(rider->ActiveSelf());
    // Taken before the ten frames below, so the later comparison measures real travel and not just
    // a position on the belt.
    const float startX = rider->GetTransform().Position().x;
    this->Step(10);
    EXPECT_TRUE(belt->IsMoving());
    EXPECT_GT(rider->GetTransform().Position().x, startX + 0.1f) << "the picture rides along the belt";
    // It crosses the belt within the pause between two cooks and waits over the first ready place.
    Seconds(1.0f);
    // The logical food has been on Ready_0 since it was cooked; only now does its picture arrive
    // there. The place and the belt are therefore checked separately.
    EXPECT_NEAR(rider->GetTransform().Position().x, At("Machines/Machine_GarlicBreadConveyor/Ready_0").x, 0.01f);
    EXPECT_FALSE(belt->IsMoving());
    // The pause over, the next raw bread is laid by itself.
    Seconds(0.3f);
    EXPECT_EQ(Names(Place("Machines/Machine_GarlicBreadConveyor/Place_0")), "GarlicBreadRaw");

    // A click on the machine serves the ready bread; its picture leaves the belt.
    Click(At("Machines/Machine_GarlicBreadConveyor/Ready_0"));
    this->Step(2);
    EXPECT_EQ(Names(Place("Machines/Machine_GarlicBreadConveyor/Ready_0")), "");
    ASSERT_FALSE(orders.served.empty());
    EXPECT_EQ(orders.served.back().front().ToString(), "GarlicBreadReady");
    EXPECT_TRUE(belt->FoodsOnConveyor().empty());
    EXPECT_FALSE(rider->ActiveSelf());
}

TEST_F(PizzeriaAutoMachinesTest, ASwipeOverTheSlicerStartsACutThatFillsItsStockOnItsOwn) {
    AutoCuttingMechanic& slicer = Slicer();
    ASSERT_TRUE(slicer.IsMachineUnlocked());
    auto* view = Find("Machines/Machine_SalamiSlicer").GetComponent<AutoCuttingAnimationView>();
    ASSERT_NE(view, nullptr);
    auto* relay = Find("Machines/Machine_SalamiSlicer/Body").GetComponent<SwipeTapRelay>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(Names(Place("Machines/Machine_SalamiSlicer/Ready_0")), "Bread");
    EXPECT_TRUE(Stock().FoodModels.empty()) << "the stock holds only what was cut";

    SwipeTheSlicer();
    EXPECT_EQ(relay->Relayed(), 1) << "the swipe passed its distance once";
    EXPECT_TRUE(slicer.IsCutPending());
    // The waits of 1.6 s in these tests are chosen to outlast this cutting time of 1.5 s. If it
    // grows, they have to grow too.
    EXPECT_FLOAT_EQ(slicer.CuttingTime, 1.5f);
    auto* blade = Find("Machines/Machine_SalamiSlicer/Body/Blade").GetComponent<engine::anim::SkeletonAnimation>();
    ASSERT_NE(blade, nullptr);
    ASSERT_NE(blade->State()->GetCurrent(0), nullptr);
    EXPECT_EQ(blade->State()->GetCurrent(0)->GetAnimation().name, "work");
    // A swipe during the cut starts nothing more.
    SwipeTheSlicer();
    EXPECT_TRUE(Stock().FoodModels.empty());

    Seconds(1.6f);
    EXPECT_FALSE(slicer.IsCutPending());
    // Two swipes and exactly one slice, with no cut pending: the second swipe neither added a
    // slice nor left another cut waiting.
    ASSERT_EQ(Stock().FoodModels.size(), 1u) << "the cut slice reached the stock by itself";
    EXPECT_EQ(Stock().FoodModels.front().ToString(), "Salami");

    // The slice tops the bread; the topped bread is served and the place gets new bread.
    Click(At("FoodSources/FoodSource_Salami"));
    EXPECT_EQ(Names(Place("Machines/Machine_SalamiSlicer/Ready_0")), "Bread,Salami");
    EXPECT_TRUE(Stock().FoodModels.empty());
    Click(At("Machines/Machine_SalamiSlicer/Ready_0"));
    ASSERT_FALSE(orders.served.empty());
    // Two foods, the bread and its slice, go out as one dish.
    EXPECT_EQ(orders.served.back().size(), 2u);
    this->Step(2);
    EXPECT_EQ(Names(Place("Machines/Machine_SalamiSlicer/Ready_0")), "Bread");
}

TEST_F(PizzeriaAutoMachinesTest, TheBladeRestsOnceItsCutEndsAlsoWhenTheGameStoodStillMeanwhile) {
    const std::string blade = "Machines/Machine_SalamiSlicer/Body/Blade";
    EXPECT_EQ(Playing(blade), "idle");
    struct Case {
        const char* name;
        bool pausedDuringTheCut;
    };
    // Both cases run in the same kitchen, one after the other, so the second starts with the first
    // one's slice in stock. That is why the stock is compared with its size before the cut: 0 to
    // 1, then 1 to 2, both below the limit of three.
    for (const Case& c : {Case{"a cut that runs its course", false}, Case{"a cut that ends while the game stands still", true}}) {
        SCOPED_TRACE(c.name);
        const size_t before = Stock().FoodModels.size();
        SwipeTheSlicer();
        ASSERT_TRUE(Slicer().IsCutPending());
        EXPECT_EQ(Playing(blade), "work");
        this->Step(5);
        EXPECT_EQ(Playing(blade), "work") << "at work while it cuts";
        // The pause comes after the cut has started. The stepped frames still have to finish the
        // cut and add the slice with the time scale at 0, and the blade has to return to idle
        // although scaled time stands still.
        if (c.pausedDuringTheCut) PauseTheGame(true);
        Seconds(1.6f);
        EXPECT_FALSE(Slicer().IsCutPending());
        EXPECT_EQ(Stock().FoodModels.size(), before + 1);
        EXPECT_EQ(Playing(blade), "idle") << "the cut over, the blade rests";
        // Resumed before the last 30 frames, so an animation that was merely held up by the pause
        // would show itself now. It also restores the shared time scale.
        if (c.pausedDuringTheCut) PauseTheGame(false);
        this->Step(30);
        EXPECT_EQ(Playing(blade), "idle") << "and keeps resting";
    }
}

TEST_F(PizzeriaAutoMachinesTest, TheBladeScoresAndCutsTheLogsMarksAndDropsItsPiecesWhenTheMarksAreDone) {
    auto* view = Find("Machines/Machine_SalamiSlicer").GetComponent<AutoCuttingAnimationView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->CutMarksAnimation.size(), 3u);
    ASSERT_EQ(view->CutPartsAnimation.size(), 1u) << "the log";
    const std::string mark = "Machines/Machine_SalamiSlicer/Body/CutMark_";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SkinOf(mark + std::to_string(i)), "empty") << i;
        EXPECT_EQ(Playing(mark + std::to_string(i)), "mark") << i;
    }
    // The first mark is the active one, which is why the skins below change on mark 0 while mark 1
    // stays "empty".
    EXPECT_EQ(view->ActiveCutMarkElementIndex(), 0);

    SwipeTheSlicer();
    this->Step(2);
    EXPECT_EQ(SkinOf(mark + "0"), "scored") << "the first skin at once";
    EXPECT_EQ(SkinOf(mark + "1"), "empty") << "only the active mark changes";
    EXPECT_EQ(view->FallingPieces(), 0u);
    // The cut takes 1.5 s: the second skin after 1.5^2 / 4 s, the pieces drop after 1.5^2 / 2 s.
    Seconds(0.6f);
    // 1.5^2 / 4 is 0.5625 s, so the 0.6 s just stepped are enough for the second skin but well
    // short of the drop at 1.125 s.
    EXPECT_EQ(SkinOf(mark + "0"), "cut");
    int frames = 0;
    // The limit of 120 frames ends the loop if the pieces never fall; the check after it then
    // fails instead of the test hanging.
    while (view->FallingPieces() == 0 && frames < 120) {
        this->Step();
        ++frames;
    }
    EXPECT_EQ(view->FallingPieces(), 3u) << "the pieces fall into the stock";
    // The sum leaves out the swipe's own frame, the two after it and the extra frame of Seconds.
    // The tolerance of 0.1 s has to cover these.
    EXPECT_NEAR(0.6f + frames * FrameTime, 1.125f, 0.1f);
    Seconds(0.6f);
    EXPECT_EQ(view->FallingPieces(), 0u) << "each fall lasts half a second";

    // The log and the marks stand still with the game.
    auto* log = Find("Machines/Machine_SalamiSlicer/Body/Log").GetComponent<engine::anim::SkeletonAnimation>();
    auto* firstMark = Find(mark + "0").GetComponent<engine::anim::SkeletonAnimation>();
    ASSERT_NE(log, nullptr);
    QF::Events::EventManager::Fire(Dozered::Events::OnPauseChanged{true});
    // Only the event was fired and the engine's time scale is untouched, so the views must have
    // stopped these themselves. The log is read at its component, the mark at its animation state.
    EXPECT_FLOAT_EQ(log->TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(firstMark->State()->TimeScale(), 0.0f);
    QF::Events::EventManager::Fire(Dozered::Events::OnPauseChanged{false});
    EXPECT_FLOAT_EQ(log->TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(firstMark->State()->TimeScale(), 1.0f);
}

TEST_F(PizzeriaAutoMachinesTest, TheStockShowsTheSlicesItHoldsFromNoneToItsLimit) {
    const std::string stock = "FoodSources/FoodSource_Salami/Stock";
    EXPECT_EQ(Playing(stock), "portions_0") << "empty at the start";
    const engine::Vector3 body = At("Machines/Machine_SalamiSlicer/Body");
    // Each round makes one slice and waits for it, because a click during a cut would be lost.
    // Three rounds reach the stock's limit, so portions_1 to portions_3 are all seen.
    for (int n = 1; n <= 3; ++n) {
        Click(body);
        Seconds(1.6f);
        ASSERT_EQ(Stock().FoodModels.size(), static_cast<size_t>(n));
        EXPECT_EQ(Playing(stock), "portions_" + std::to_string(n));
    }
    // A slice taken onto the bread leaves two.
    Click(At("FoodSources/FoodSource_Salami"));
    ASSERT_EQ(Stock().FoodModels.size(), 2u);
    EXPECT_EQ(Playing(stock), "portions_2");
}

TEST_F(PizzeriaAutoMachinesTest, ATapOnTheSlicerCutsTooAndItsStockStopsAtItsLimit) {
    const engine::Vector3 body = At("Machines/Machine_SalamiSlicer/Body");
    // Four full cuts are made for a stock of three, so the last one meets a full stock.
    for (int cut = 0; cut < 4; ++cut) {
        Click(body);
        Seconds(1.6f);
    }
    EXPECT_EQ(Stock().FoodModels.size(), 3u) << "the slicer's stock holds three slices at most";
    // A tap covers no distance, so the relay counts nothing: the cuts above came from the taps
    // themselves and not from a swipe.
    EXPECT_EQ(Find("Machines/Machine_SalamiSlicer/Body").GetComponent<SwipeTapRelay>()->Relayed(), 0);
}

TEST_F(PizzeriaAutoMachinesTest, TheScriptedPlayerSwipesTheSlicerAndServesWhatTheMachinesMade) {
    std::vector<std::string> actions;
    // Up to 400 rounds of 6 frames, 2400 frames in all. A round in which the player has nothing to
    // click is still stepped, which gives the machines time to cook and cut.
    for (int i = 0; i < 400 && actions.size() < 400; ++i) {
        if (auto point = Dozered::Kitchen::View::KitchenAutoPlayer::NextClick()) {
            actions.push_back(Dozered::Kitchen::View::KitchenAutoPlayer::LastAction());
            auto* input = engine::input::InputSystem::Current().Headless();
            // LastAction and LastSwipeEnd belong to the click NextClick has just returned, so they
            // are read before it is asked again. The points are already screen points and go to
            // the input without ToScreen.
            if (const auto& end = Dozered::Kitchen::View::KitchenAutoPlayer::LastSwipeEnd()) {
                input->Press(*point);
                input->Move(*end);
                input->Release(*end);
            } else {
                input->Tap(*point);
            }
        }
        this->Step(6);
    }
    auto did = [&](const std::string& start) {
        // rfind from position 0 can match only at the start, so this is a prefix test: "cup
        // Ready_" accepts any ready place, whatever its number.
        return std::any_of(actions.begin(), actions.end(), [&](const std::string& a) { return a.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(did("swipe over SalamiSlicer"));
    EXPECT_TRUE(did("stock Salami"));
    EXPECT_TRUE(did("plate Ready_0 of SalamiSlicer"));
    EXPECT_TRUE(did("cup Ready_")) << "the conveyor's garlic bread";
    // Looks for the food anywhere in any dish, so a slice served on bread counts for "Salami".
    const auto servedOf = [&](const std::string& food) {
        return std::any_of(orders.served.begin(), orders.served.end(), [&](const auto& foods) {
            return std::any_of(foods.begin(), foods.end(), [&](const auto& f) { return f.ToString() == food; });
        });
    };
    EXPECT_TRUE(servedOf("Salami"));
    EXPECT_TRUE(servedOf("GarlicBreadReady"));
}

// The pizzeria's first level has neither machine; the second only the conveyor.
class PizzeriaEarlyLevelsTest : public PizzeriaLevel<PizzeriaScene>, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        PizzeriaScene::SetUp();
        StartPizzeria(GetParam(), false);
    }
};

TEST_P(PizzeriaEarlyLevelsTest, TheMachinesOpenWithTheirLevels) {
    // Parameter 0 opens neither machine, 1 the conveyor alone and 2 both.
    const bool conveyor = GetParam() >= 1, slicer = GetParam() >= 2;
    EXPECT_EQ(Find("Machines/Machine_GarlicBreadConveyor").ActiveSelf(), conveyor);
    // The component is found on a closed machine as well, since the object stays in the layout and
    // is only inactive.
    EXPECT_EQ(Conveyor().IsMachineUnlocked(), conveyor);
    EXPECT_EQ(Find("Machines/Machine_SalamiSlicer").ActiveSelf(), slicer);
    EXPECT_EQ(Stock().Object()->ActiveSelf(), slicer) << "the slicer's stock shows with it";
    // Long enough for one bread to be cooked. On the first level the same wait shows that a closed
    // conveyor bakes nothing.
    Seconds(2.5f);
    EXPECT_EQ(Names(Place("Machines/Machine_GarlicBreadConveyor/Ready_0")), conveyor ? "GarlicBreadReady" : "");
}

// The parameters count from 0 but the test names from 1, so parameter 2 runs as "Level3".
INSTANTIATE_TEST_SUITE_P(Levels, PizzeriaEarlyLevelsTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

#ifdef HM_BUILTIN_ART_DIR
// In a real window with the pictures the build drew.
class PizzeriaAutoMachinesScreenshotTest : public PizzeriaLevel<viewstest::KitchenWindowOf<PizzeriaScene>> {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        // A skip raised in the base's SetUp ends only that function, so without this check the
        // level would be started with no window to draw in.
        if (IsSkipped()) return;
        StartPizzeria(2, true);
    }
    // Whether some pixel of the small box around the world point has the colour.
    static bool Drawn(const engine::sdl::Image& image, engine::Vector3 world, engine::Color color, float half = 0.2f) {
        const float unit = engine::Screen::Height() / 10.0f;
        // Samples every 0.02 units, about 21 by 21 points for the default half of 0.2, and stops
        // at the first match. One matching pixel is enough, so a box must not reach a neighbour of
        // the same colour.
        for (float dx = -half; dx <= half; dx += 0.02f)
            for (float dy = -half; dy <= half; dy += 0.02f) {
                const int x = static_cast<int>(engine::Screen::Width() / 2.0f + (world.x + dx) * unit);
                // The picture's rows run downward, so y is subtracted here where ToScreen adds it.
                const int y = static_cast<int>(engine::Screen::Height() / 2.0f - (world.y + dy) * unit);
                if (testkit::Near(image.At(x, y), color)) return true;
            }
        return false;
    }
    // Splits 0xRRGGBB into channels from 0 to 1 with full opacity: 0xd94b3b gives 217, 75 and 59,
    // each divided by 255.
    static engine::Color Hex(unsigned rgb) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
    }
};

// The conveyor's ready places are stops on its belt, drawn as such (and hidden under the running belt),
// not the flat stand-in of a missing picture.
TEST_F(PizzeriaAutoMachinesScreenshotTest, TheConveyorsReadyPlacesHaveTheirDrawing) {
    for (int i = 0; i < 3; ++i) {
        auto& place = Find("Machines/Machine_GarlicBreadConveyor/Ready_" + std::to_string(i));
        EXPECT_EQ(place.GetComponent<engine::render::QuadRenderer>(), nullptr) << i;
        auto* sprite = place.GetComponent<engine::render::SpriteRenderer>();
        ASSERT_TRUE(sprite && sprite->GetSprite()) << i;
        EXPECT_EQ(sprite->GetSprite()->Name(), "Ready_GarlicBreadConveyor");
    }
}

TEST_F(PizzeriaAutoMachinesScreenshotTest, TheBeltCarriesGarlicBreadAndTheSlicersBladeSpinsWhileItCutsAndRestsAfter) {
    const engine::Color beltGrey = Hex(0x5d6670), slicerRed = Hex(0xd94b3b), butter = Hex(0xffd23f), sweep = Hex(0x4aa3df),
                        bread = Hex(0xf6e0b0), salami = Hex(0xc0623f);
    const engine::Vector3 beltMiddle = At("Machines/Machine_GarlicBreadConveyor/Belt");
    const engine::Vector3 end = At("Machines/Machine_GarlicBreadConveyor/BeltEnd");
    const engine::Vector3 blade = At("Machines/Machine_SalamiSlicer/Body/Blade");
    const engine::Vector3 crate = At("FoodSources/FoodSource_Salami");
    auto image = testkit::TakeScreenshot(this->DataDir() / "machines.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, beltMiddle, beltGrey)) << "the conveyor's belt";
    // Each "not yet" check uses the same point, colour and box as its later counterpart, so the
    // two differ only by what the machines did in between.
    EXPECT_FALSE(Drawn(*image, end, butter, 0.1f)) << "nothing on the belt yet";
    EXPECT_TRUE(Drawn(*image, At("Machines/Machine_SalamiSlicer/Body"), slicerRed, 0.6f)) << "the slicer's body";
    EXPECT_TRUE(Drawn(*image, At("Machines/Machine_SalamiSlicer/Ready_0"), bread)) << "the bread on the slicer's first place";
    EXPECT_FALSE(Drawn(*image, blade, sweep, 0.3f)) << "the blade stands still";
    EXPECT_TRUE(Drawn(*image, At("Machines/Machine_SalamiSlicer/Body/Log"), salami, 0.1f)) << "the log on the carriage";
    EXPECT_FALSE(Drawn(*image, crate, salami, 0.5f)) << "the stock's crate is empty";

    Seconds(3.3f);  // cooked, carried and waiting at the belt's end
    SwipeTheSlicer();
    // A few frames into a cut of 1.5 s, so the picture catches the blade well before it stops.
    this->Step(2);
    image = testkit::TakeScreenshot(this->DataDir() / "carried_and_cutting.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, end, butter, 0.1f)) << "the garlic bread at the belt's end";
    EXPECT_TRUE(Drawn(*image, blade, sweep, 0.3f)) << "the blade at work";

    Seconds(1.6f);
    image = testkit::TakeScreenshot(this->DataDir() / "cut.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(Drawn(*image, blade, sweep, 0.3f)) << "the cut over, the blade rests";
    // Once the falling pieces are gone, the slice lies in the crate.
    Seconds(0.5f);
    // The pieces drop about 1.125 s into the cut and fall for half a second, so they land near
    // 1.625 s, about when the previous picture was taken. The further half second makes sure they
    // are gone.
    ASSERT_EQ(Find("Machines/Machine_SalamiSlicer").GetComponent<AutoCuttingAnimationView>()->FallingPieces(), 0u);
    image = testkit::TakeScreenshot(this->DataDir() / "stocked.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, crate, salami, 0.5f)) << "the cut slice in the stock's crate";
    EXPECT_FALSE(Find("FoodSources/FoodSource_Salami").GetComponent<engine::render::SpriteRenderer>()->Enabled())
        << "the crate's own picture gives way to the stock's";
}
#endif

}  // namespace
