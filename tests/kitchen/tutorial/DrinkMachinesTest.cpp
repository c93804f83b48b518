#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/view/anim/PouringAnimations.h"
#include "kitchen/view/anim/PouringFollowers.h"
#include "kitchen/view/scene/KitchenDrinkMachines.h"
#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/render/Camera.h"
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"
#include "tutorial/controller/TutorialsController.h"
#include "upgrades/controller/UpgradesController.h"

// The sushi bar's tea and the pancake house's coffee, poured on the kitchens the
// game builds for their levels: the pot rises from its rest, travels to each
// cup that starts filling, pours while the drink rises in it and goes back down.
namespace {

using Dozered::Kitchen::Mechanics::SeparatePlacesAutoCooker;
using Dozered::Kitchen::View::ComplexDrinkCupAnimation;
using Dozered::Kitchen::View::ComplexDrinkPouringAnimation;
using Dozered::Kitchen::View::ComplexPouringAnimationBehaviour;
using Dozered::Kitchen::View::ComplexPouringShadowAnimation;
using Dozered::Kitchen::View::CupFillLevel;
using Dozered::Kitchen::View::KitchenDrinkMachines;
using Dozered::Kitchen::View::PouringAnimationStepInfo;
using Dozered::Kitchen::View::SkeletalAnimationWrapper;
using kitchentutorialtest::BaseDozeredPlace;
using kitchentutorialtest::BaseDozeredTutorialHandler;
using kitchentutorialtest::FoodPlace;
using kitchentutorialtest::TutorialsController;
using Type = Dozered::Kitchen::View::PouringAnimationType;

struct Case {
    const char* restaurant;
    const char* machine;
    const char* readyDrink;
    // A tutorial the player has seen already, so that none holds the level.
    std::vector<const char*> shown;
};

class DrinkMachinesTest : public kitchentutorialtest::KitchenTutorialFixture, public ::testing::WithParamInterface<Case> {
protected:
    DrinkMachinesTest() { restaurantName = GetParam().restaurant; }

    // machineLevel: the bought level of the machine's upgrade.
    void Start(int machineLevel = 0) {
        AtLevel(1);
        if (machineLevel > 0)
            State().Require<Dozered::Core::Controller::UpgradesController>().SetUpgradeLevel(std::string(GetParam().machine) + "Upgrade",
                                                                                            restaurantName, machineLevel);
        for (const char* tutorial : GetParam().shown) State().Require<TutorialsController>().CompleteTutorial(tutorial, restaurantName);
        StartKitchen();
        mechanic = BaseDozeredTutorialHandler::FindUnlockedMechanic<SeparatePlacesAutoCooker>(GetParam().machine);
        ASSERT_NE(mechanic, nullptr) << GetParam().machine;
        machine = mechanic->Object();
        engine::GameObject* pot = machine->FindChild("Pot");
        ASSERT_NE(pot, nullptr) << "the machine's pot";
        behaviour = pot->GetComponent<ComplexPouringAnimationBehaviour>();
        view = pot->GetComponent<ComplexDrinkPouringAnimation>();
        ASSERT_TRUE(behaviour && view);
        ASSERT_FALSE(behaviour->CupsAnimWrappers.empty());
        onStep = QF::Events::Action<PouringAnimationStepInfo>([this](const PouringAnimationStepInfo& s) { steps.push_back(s.Type); });
        behaviour->OnAnimationStepChanged.Subscribe(this, onStep);
    }
    BaseDozeredPlace* Cup(int i) { return mechanic->DozeredPlaces->FryPlaces[static_cast<size_t>(i)]; }
    ComplexDrinkCupAnimation& CupView(int i) { return *behaviour->CupsAnimWrappers[static_cast<size_t>(i)]; }
    float Distance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    SeparatePlacesAutoCooker* mechanic = nullptr;
    engine::GameObject* machine = nullptr;
    ComplexPouringAnimationBehaviour* behaviour = nullptr;
    ComplexDrinkPouringAnimation* view = nullptr;
    std::vector<Type> steps;
    QF::Events::Action<PouringAnimationStepInfo> onStep;
};

TEST_P(DrinkMachinesTest, ACupFillsThroughThePotsStepsAndThePotGoesBackToItsRest) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return Cup(0)->IsDozered() || behaviour->IsPlaying(); }, 60 * 20)) << "the machine fills its first cup";
    engine::GameObject* pot = behaviour->Object();
    const engine::Vector3 cup = Cup(0)->Object()->GetTransform().Position();
    const engine::Vector3 rest = pot->GetTransform().Position();
    auto* fill = CupView(0).Object()->GetComponent<CupFillLevel>();
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(behaviour->IsPlaying()) << "the cup was queued as it started";
    EXPECT_EQ(behaviour->CurrentStep(), Type::TeapotUp) << "the pot rises first";
    EXPECT_LT(fill->Shown(), 0.05f) << "nothing poured yet";

    // The pot travels to the cup and pours while the cup is filled.
    ASSERT_TRUE(RunUntil([&] { return behaviour->CurrentStep() == Type::PourDrink; }, 60 * 5));
    EXPECT_LT(Distance(pot->GetTransform().Position(), cup), Distance(rest, cup)) << "over the cup";
    EXPECT_GT(pot->GetTransform().Position().y, cup.y) << "above it";
    ASSERT_TRUE(RunUntil([&] { return CupView(0).IsPlaying(); }, 60 * 5)) << "the drink starts to rise a share into the pour";
    Step(10);
    const float rising = fill->Shown();
    EXPECT_GT(rising, 0);
    EXPECT_LT(rising, 1);
    ASSERT_TRUE(RunUntil([&] { return !Cup(0)->IsDozered(); }, 60 * 5));
    EXPECT_EQ(Cup(0)->Place()->FoodModels().front().ToString(), GetParam().readyDrink);

    // Poured out, the pot goes back down to its rest and the cup stays full.
    ASSERT_TRUE(RunUntil([&] { return !behaviour->IsPlaying(); }, 60 * 5));
    EXPECT_LT(Distance(pot->GetTransform().Position(), rest), 1e-3f);
    EXPECT_GT(fill->Shown(), 0.95f);
    EXPECT_EQ(steps, (std::vector<Type>{Type::PourDrink, Type::TeapotDown})) << "after its rise";

    // Its shadow settled with it; it had risen while the pot was away.
    auto* shadow = machine->FindChild("PotShadow")->GetComponent<SkeletalAnimationWrapper>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->Animation()->State()->GetCurrent(0)->GetAnimation().name, "settle");
    // The pot went in front of the cups on its way up and back behind them down at its rest.
    EXPECT_EQ(behaviour->Animation->Animation()->SortingOrder(), KitchenDrinkMachines::PotRestOrder);
    EXPECT_EQ(CupView(0).Animation->Animation()->SortingOrder(), KitchenDrinkMachines::CupOrder);
    EXPECT_EQ(CupView(0).Animation->Skeleton()->skin, "default") << "the machine's first level";
}

TEST_P(DrinkMachinesTest, AServedCupIsRefilledAndPouredAgainFromEmpty) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return Cup(0)->Place()->ContainsOnlyReady() && !Cup(0)->Place()->IsEmpty() && !behaviour->IsPlaying(); },
                         60 * 20));
    auto* fill = CupView(0).Object()->GetComponent<CupFillLevel>();
    // The first visitor wants the drink, or another will: serve whenever one does.
    ASSERT_TRUE(RunUntil([&] {
        mechanic->DozeredPlaces->OnPlaceGroupTap.Fire();
        return Cup(0)->IsDozered();
    }, 60 * 60)) << "served, the machine fills the cup again";
    Step();
    EXPECT_TRUE(behaviour->IsPlaying()) << "and the pot pours it";
    EXPECT_LT(fill->Shown(), 0.05f) << "from an empty cup";
    ASSERT_TRUE(RunUntil([&] { return !behaviour->IsPlaying(); }, 60 * 10));
    EXPECT_GT(fill->Shown(), 0.95f);
}

TEST_P(DrinkMachinesTest, TheUpgradedMachineFillsTwoCupsInOneRunWithTheirFoam) {
    Start(1);
    ASSERT_TRUE(RunUntil([&] { return behaviour->IsPlaying(); }, 60 * 20));
    ASSERT_TRUE(Cup(0)->IsDozered() && Cup(1)->IsDozered()) << "both cups start together";
    EXPECT_EQ(behaviour->CupsToFill(), (std::deque<int>{0, 1}));
    const engine::Vector3 second = Cup(1)->Object()->GetTransform().Position();
    ASSERT_TRUE(RunUntil([&] { return !behaviour->IsPlaying(); }, 60 * 10));
    EXPECT_EQ(steps, (std::vector<Type>{Type::PourDrink, Type::MoveToNextCup, Type::PourDrink, Type::TeapotDown}))
        << "from the first cup on to the second, then down";
    EXPECT_GT(second.x, Cup(0)->Object()->GetTransform().Position().x);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(CupView(i).Object()->GetComponent<CupFillLevel>()->Shown(), 0.95f) << i;
        EXPECT_EQ(CupView(i).Animation->Skeleton()->skin, "foam") << "the upgraded machine's drink, cup " << i;
        EXPECT_FALSE(Cup(i)->IsDozered());
    }
}

INSTANTIATE_TEST_SUITE_P(TheSushiBarsTeaAndThePancakeHousesCoffee, DrinkMachinesTest,
                         ::testing::Values(Case{"Sushi", "TeaMachine", "TeaReady", {"Sushi", "Gyoza"}},
                                           Case{"Pancakes", "CoffeeMachine", "CoffeeReady", {"PancakesFirstPlay"}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.restaurant); });

}  // namespace

namespace {

// The sushi bar's third level in a window of 640 x 360 pixels with the pictures the
// build drew: the clay teapot pours its green tea into the cup, then stands at its rest
// beside the salmon grill.
class SushiBarLevel : public kitchentutorialtest::KitchenTutorialFixture {
protected:
    SushiBarLevel() { restaurantName = "Sushi"; }
};

class DrinkMachineScreenshotTest : public viewstest::KitchenWindowOf<SushiBarLevel> {
protected:
    // The pictures of the sushi bar's and the common kitchen bundle, cached as the kitchen's bundles cache them.
    size_t CacheSushiBarArt() {
        namespace fs = std::filesystem;
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        for (const char* bundle : {"kitchens_sushi_prefabs", "kitchens_common"}) {
            std::error_code error;
            for (const auto& file : fs::directory_iterator(fs::path(HM_BUILTIN_ART_DIR) / bundle, error)) {
                std::ifstream in(file.path(), std::ios::binary);
                std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
                sprites.push_back(std::make_shared<engine::Sprite>(file.path().stem().string(), "png", std::move(bytes)));
            }
        }
        State().Require<Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(sprites);
        return sprites.size();
    }
    // How many pixels of the colour lie in the box of the given half size round the world point.
    static int Count(const engine::sdl::Image& image, engine::Vector3 world, float half, engine::Color colour) {
        const engine::Camera* camera = engine::Camera::Main();
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        const float unit = image.height / 10.0f;
        int found = 0;
        for (int y = static_cast<int>(image.height - p.y - half * unit); y <= static_cast<int>(image.height - p.y + half * unit); ++y)
            for (int x = static_cast<int>(p.x - half * unit); x <= static_cast<int>(p.x + half * unit); ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height) found += static_cast<bool>(testkit::Near(image.At(x, y), colour));
        return found;
    }
};

TEST_F(DrinkMachineScreenshotTest, TheTeapotPoursIntoTheCupAndGoesBackToItsRest) {
    if (IsSkipped()) return;
    ASSERT_GT(CacheSushiBarArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    AtLevel(2);
    StartKitchen();
    auto* tea = BaseDozeredTutorialHandler::FindUnlockedMechanic<SeparatePlacesAutoCooker>("TeaMachine");
    ASSERT_NE(tea, nullptr);
    engine::GameObject* pot = tea->Object()->FindChild("Pot");
    ASSERT_NE(pot, nullptr);
    auto* behaviour = pot->GetComponent<ComplexPouringAnimationBehaviour>();
    BaseDozeredPlace* cup = tea->DozeredPlaces->FryPlaces.front();
    auto* fill = behaviour->CupsAnimWrappers.front()->Object()->GetComponent<CupFillLevel>();
    const engine::Vector3 rest = pot->GetTransform().Position();
    const engine::Color clay{0xc0 / 255.0f, 0x62 / 255.0f, 0x3f / 255.0f, 1}, tea_{0x6b / 255.0f, 0xbf / 255.0f, 0x59 / 255.0f, 1};

    ASSERT_TRUE(RunUntil([&] { return behaviour->CurrentStep() == Type::PourDrink && fill->Shown() > 0.3f; }, 60 * 20));
    Step();
    auto image = testkit::TakeScreenshot(DataDir() / "pouring.png");
    ASSERT_TRUE(image);
    const engine::Vector3 over = pot->GetTransform().Position(), at = cup->Object()->GetTransform().Position();
    // The pot's clay body stands in the upper part of its picture, over the cup; its stream runs down into the cup.
    EXPECT_GT(Count(*image, {over.x, over.y + 0.15f, 0}, 0.2f, clay), 20) << "the teapot over the cup";
    EXPECT_EQ(Count(*image, {rest.x, rest.y + 0.15f, 0}, 0.15f, clay), 0) << "away from its rest";
    EXPECT_GT(Count(*image, {at.x, at.y + 0.3f, 0}, 0.12f, tea_), 4) << "the tea's stream above the cup";
    EXPECT_GT(Count(*image, {at.x, at.y - 0.04f, 0}, 0.1f, tea_), 4) << "the tea rising in the cup";

    ASSERT_TRUE(RunUntil([&] { return !behaviour->IsPlaying(); }, 60 * 10));
    // The level's salmon grill beside, its raw salmon laid on its grate by a tap.
    auto* grill = BaseDozeredTutorialHandler::FindUnlockedMechanic<Dozered::Kitchen::Mechanics::AddingCanBurnMechanic>("SalmonGrill");
    ASSERT_NE(grill, nullptr);
    FoodPlace* grate = grill->DozeredPlace->Place();
    grate->OnTap.Fire(grate);
    Step(2);
    image = testkit::TakeScreenshot(DataDir() / "rest.png");
    ASSERT_TRUE(image);
    EXPECT_GT(Count(*image, {rest.x, rest.y + 0.15f, 0}, 0.2f, clay), 20) << "the teapot back at its rest";
    EXPECT_EQ(Count(*image, {at.x, at.y + 0.3f, 0}, 0.12f, tea_), 0) << "no stream once it is back";
    const engine::Color rawSalmon{0xff / 255.0f, 0xb4 / 255.0f, 0xa2 / 255.0f, 1};
    EXPECT_GT(Count(*image, grate->Object()->GetTransform().Position(), 0.25f, rawSalmon), 10) << "the raw salmon on the grill";
}

}  // namespace
