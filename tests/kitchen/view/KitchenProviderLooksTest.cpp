#include <gtest/gtest.h>

#include <string>

#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/view/provider/ProviderViews.h"
#include "kitchen/view/scene/KitchenProviderLooks.h"
#include "tests/kitchen/play/CookingFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"
#include "upgrades/controller/UpgradesController.h"

// The burger picnic's cheese crate shows the level of the cheese's upgrade: its
// look, the stand it is lifted onto and the lift, as the kitchen builds them.
namespace {

using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::View::AnimationFoodProviderView;
using Dozered::Kitchen::FoodProviderView;
using Dozered::Kitchen::View::KitchenProviderLooks;
using Dozered::Kitchen::View::SpriteFoodProviderView;
using Dozered::Kitchen::View::UpgradeDependentFoodProviderViewInitializer;
using engine::GameObject;
using engine::Vector2;

constexpr const char* Crate = "FoodSources/FoodSource_Cheese";
// The stand's picture is 20 pixels high; the crate keeps 4 of them under it.
constexpr float Lift = 0.2f - KitchenProviderLooks::CrateFoot;

template <class Base>
class CheeseCrateOf : public Base {
protected:
    // The cheese's upgrade bought to that level, at the sixth level (the cheese is open there).
    void StartKitchen(int cheeseLevel) {
        // Clicks are scripted: a headless input backend takes them, in a window too.
        auto& input = engine::input::InputSystem::Current();
        if (!input.Headless()) input.SetBackend(nullptr);
        this->GetWorld().CreateObject("Main Camera").template AddComponent<engine::Camera>().SetOrthographicSize(5);
        QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{
            Dozered::Common::LevelId("BurgerPicnicParty", 5, Dozered::Common::LevelHandlerType::Normal)});
        if (cheeseLevel > 0)
            Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::UpgradesController>().SetUpgradeLevel(
                "CheeseUpgrade", "BurgerPicnicParty", cheeseLevel);
        result = this->Assemble(true);
        ASSERT_NE(result.layout, nullptr);
        this->Step();
    }
    // A click at the world point, under the camera showing 5 units above and below the screen's centre.
    void Click(Vector2 world) {
        const float unit = engine::Screen::Height() / 10.0f;
        engine::input::InputSystem::Current().Headless()->Tap(
            {engine::Screen::Width() / 2.0f + world.x * unit, engine::Screen::Height() / 2.0f + world.y * unit});
        this->Step();
    }
    GameObject& Find(const std::string& path) {
        GameObject* object = result.layout->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    engine::anim::SkeletonAnimation& Look() {
        return *Find(std::string(Crate) + "/" + KitchenProviderLooks::LookName).template GetComponent<engine::anim::SkeletonAnimation>();
    }
    // The look's picture under its skin.
    std::string LookPicture() {
        auto& look = Look();
        const auto* take = look.Data()->FindAnimation(KitchenProviderLooks::LookAnimation);
        const auto& picture = take ? take->PictureFor(look.GetSkeleton().skin) : nullptr;
        return picture ? picture->Name() : "";
    }
    bool StandShown(int level) {
        return Find(std::string(Crate) + "/" + KitchenProviderLooks::StandsName + "/" + KitchenProviderLooks::StandPrefix + std::to_string(level))
            .ActiveSelf();
    }
    Dozered::Kitchen::View::KitchenSceneAssembler::Result result;
};

using CookingScene = viewstest::KitchenSceneOf<kitchentest::CookingFixture>;

struct CrateCase {
    int level;
    const char* skin;
    const char* picture;
    bool standShown;
    float lift;
};

class KitchenProviderLooksTest : public CheeseCrateOf<CookingScene>, public ::testing::WithParamInterface<CrateCase> {
protected:
    void SetUp() override {
        CookingScene::SetUp();
        engine::Screen::SetResolution(1280, 720);
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
        StartKitchen(GetParam().level);
    }
    void TearDown() override {
        engine::Screen::SetResolution(1080, 1920);
        CookingScene::TearDown();
    }
};

TEST_P(KitchenProviderLooksTest, TheCrateShowsItsUpgradesLevel) {
    const CrateCase& expected = GetParam();
    const bool bought = expected.level > 0;
    auto& crate = Find(Crate);
    auto* provider = crate.GetComponent<FoodProvider>();
    ASSERT_TRUE(provider && crate.ActiveInHierarchy()) << "the cheese is open at the sixth level";
    // The level's view stands in for the crate's own picture; the source's own view stays the provider's root.
    auto* own = crate.GetComponent<engine::render::SpriteRenderer>();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->Enabled());
    auto& lookObject = Find(std::string(Crate) + "/" + KitchenProviderLooks::LookName);
    auto& plainObject = Find(std::string(Crate) + "/" + KitchenProviderLooks::PlainName);
    auto* view = lookObject.GetComponent<AnimationFoodProviderView>();
    auto* plain = plainObject.GetComponent<SpriteFoodProviderView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(provider->ViewRoot.Get(), nullptr);
    EXPECT_EQ(provider->ViewRoot.Get()->ChildView.Get(), nullptr) << "the level's views are not the root's to set up";

    // The crate's initializer holds a view per level and set up the level's one only.
    auto* byLevel = crate.GetComponent<UpgradeDependentFoodProviderViewInitializer>();
    ASSERT_NE(byLevel, nullptr);
    EXPECT_EQ(byLevel->Provider.Get(), provider);
    ASSERT_EQ(byLevel->FoodProviderViews.size(), 2u);
    EXPECT_EQ(byLevel->FoodProviderViews[0].Get(), plain);
    EXPECT_EQ(byLevel->FoodProviderViews[1].Get(), view);
    EXPECT_EQ(plainObject.ActiveSelf(), !bought);
    EXPECT_EQ(lookObject.ActiveSelf(), bought);
    EXPECT_EQ(plain->Provider(), bought ? nullptr : provider);
    EXPECT_EQ(view->Provider(), bought ? provider : nullptr);
    FoodProviderView* enabled = bought ? static_cast<FoodProviderView*>(view) : plain;
    EXPECT_EQ(enabled->UpgradeLevel(), expected.level);
    auto* plainSprite = plainObject.GetComponent<engine::render::SpriteRenderer>();
    ASSERT_NE(plainSprite, nullptr);
    ASSERT_NE(plainSprite->GetSprite(), nullptr);
    EXPECT_EQ(plainSprite->GetSprite()->Name(), "FoodSource_Cheese");
    EXPECT_TRUE(Look().Enabled());

    if (bought) {
        EXPECT_EQ(Look().GetSkeleton().skin, expected.skin);
        EXPECT_EQ(LookPicture(), expected.picture);
    }
    // One stand per level: the first level's has nothing to draw.
    EXPECT_EQ(StandShown(0), !expected.standShown);
    EXPECT_EQ(StandShown(1), expected.standShown);
    const auto at = Look().GetTransform().LocalPosition();
    EXPECT_NEAR(at.x, 0, 1e-5);
    EXPECT_NEAR(at.y, expected.lift, 1e-5);
    EXPECT_EQ(at.z, 0);

    // Bought, the look plays at the start, not held: a taken food plays it once more from its start.
    auto* wrapper = lookObject.GetComponent<Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper>();
    ASSERT_NE(wrapper, nullptr);
    if (bought) {
        EXPECT_NE(Look().TimeScale(), 0);
        Step(30);
        EXPECT_GT(Look().State()->GetCurrent(0)->TrackTime(), 0);
    }
    // Held still before the take, the look moves on a take only where it is the level's view.
    wrapper->SetupPause(true);
    Step();
    ASSERT_EQ(provider->GetFood().ToString(), "Cheese");
    EXPECT_EQ(Look().TimeScale() != 0, bought) << "a take animates the enabled view only";
    if (bought) {
        EXPECT_NEAR(Look().State()->GetCurrent(0)->TrackTime(), 0, 1e-6);
        EXPECT_EQ(Look().GetSkeleton().skin, expected.skin) << "the level's skin stays";
    }
    EXPECT_EQ(plainSprite->GetSprite()->Name(), "FoodSource_Cheese") << "a take leaves the still picture";

    // The crate takes its taps where its level's view is drawn, lifted or not.
    int taps = 0;
    QF::Events::Action<FoodProvider*> onTap{[&taps](FoodProvider*) { ++taps; }};
    provider->OnTap.Subscribe(this, onTap);
    Click({-3.5f, -3.0f + expected.lift + 0.1f});
    provider->OnTap.Unsubscribe(onTap);
    EXPECT_EQ(taps, 1);
}

INSTANTIATE_TEST_SUITE_P(CheeseLevels, KitchenProviderLooksTest,
                         ::testing::Values(CrateCase{0, "level_0", "FoodSource_Cheese", false, 0},
                                           CrateCase{1, "level_1", "FoodSource_Cheese_Level1", true, Lift}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// A source whose food's upgrade has no later look drawn keeps its own picture.
class KitchenProviderLooksOthersTest : public CheeseCrateOf<CookingScene> {
protected:
    void SetUp() override {
        CookingScene::SetUp();
        engine::Screen::SetResolution(1280, 720);
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
        StartKitchen(1);
    }
    void TearDown() override {
        engine::Screen::SetResolution(1080, 1920);
        CookingScene::TearDown();
    }
};

TEST_F(KitchenProviderLooksOthersTest, SourcesWithoutLevelLooksKeepTheirPicture) {
    for (const char* source : {"FoodSource_Bun", "FoodSource_BurgerCutletsRaw", "FoodSource_FriesRaw"}) {
        auto& object = Find(std::string("FoodSources/") + source);
        EXPECT_EQ(object.FindChild(KitchenProviderLooks::LookName), nullptr) << source;
        EXPECT_EQ(object.FindChild(KitchenProviderLooks::StandsName), nullptr) << source;
        EXPECT_EQ(object.FindChild(KitchenProviderLooks::PlainName), nullptr) << source;
        EXPECT_EQ(object.GetComponent<UpgradeDependentFoodProviderViewInitializer>(), nullptr) << source;
        auto* sprite = object.GetComponent<engine::render::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << source;
        EXPECT_TRUE(sprite->Enabled()) << source;
    }
}

// The same crate in a real window, drawn from the build's pictures.
class KitchenProviderLooksScreenshotTest : public CheeseCrateOf<viewstest::KitchenWindowOf<CookingScene>> {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        if (IsSkipped()) return;
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    }
    static engine::Color Colour(unsigned rgb) {
        return engine::Color{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
    }
    // The crate at x -3.5, y -3, its 130 x 110 canvas' foot at y -3.55: the bought crate's body under its band
    // (84 to 106 pixels down the canvas), where the first crate shows its wooden side.
    static Vector2 Body() { return {-3.5f + 0.3f, -3.55f + 0.14f + Lift}; }
    uint32_t Pixel(const engine::sdl::Image& image, Vector2 world) {
        const float unit = engine::Screen::Height() / 10.0f;
        return image.At(static_cast<int>(engine::Screen::Width() / 2.0f + world.x * unit),
                        static_cast<int>(engine::Screen::Height() / 2.0f - world.y * unit));
    }
};

TEST_F(KitchenProviderLooksScreenshotTest, TheBoughtCheeseCrateIsPaintedAndStandsRaised) {
    const engine::Color wood = Colour(0xc98d5a), red = Colour(0xd94b3b), gold = Colour(0xffd23f);
    // The stand's plank: 2 to 10 pixels under the top of the 20 pixels stand, on the canvas' foot.
    const Vector2 body = Body(), plank{-3.5f - 0.3f, -3.55f + 0.14f};
    StartKitchen(1);
    Step(2);
    auto image = testkit::TakeScreenshot(this->DataDir() / "cheese_bought.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(testkit::Near(Pixel(*image, body), red)) << "the painted crate";
    EXPECT_FALSE(testkit::Near(Pixel(*image, body), wood));
    EXPECT_TRUE(testkit::Near(Pixel(*image, plank), wood)) << "the stand's plank under it";
    EXPECT_TRUE(testkit::Near(Pixel(*image, {-3.5f - 0.1f, -3.0f + 0.3f + Lift}), gold)) << "the cheese wheel on top";
}

TEST_F(KitchenProviderLooksScreenshotTest, TheFirstCheeseCrateIsWoodenOnTheCounter) {
    const engine::Color wood = Colour(0xc98d5a), red = Colour(0xd94b3b);
    StartKitchen(0);
    Step(2);
    auto image = testkit::TakeScreenshot(this->DataDir() / "cheese_first.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(testkit::Near(Pixel(*image, Body()), wood)) << "the crate's own wooden side";
    EXPECT_FALSE(testkit::Near(Pixel(*image, Body()), red));
}

}  // namespace
