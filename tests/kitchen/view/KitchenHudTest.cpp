#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/StandIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "game/windows/WindowPorts.h"
#include "game/starter/KitchenStarter.h"
#include "game/starter/StarterBringUp.h"
#include "progress/common/LevelStartParams.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/visitors/VisitorsHolder.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/view/boosters/SimpleBoosterButton.h"
#include "kitchen/view/boosters/BoosterComplexIconView.h"
#include "engine/anim/UIParticleSystem.h"
#include "util/camera/AspectUtility.h"
#include "util/camera/CamData.h"
#include "economy/buttons/BoosterAmountView.h"
#include "economy/manager/BoosterManager.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/view/combo/ComboView.h"
#include "kitchen/view/hud/GoalUI.h"
#include "kitchen/view/hud/LevelTypeUI.h"
#include "kitchen/view/scene/KitchenHudAssembler.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "kitchen/view/scene/OrlaneLevelEffectAssembler.h"
#include "kitchen/view/scene/KitchenHudLayout.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "foundation/util/PlatformDetector.h"
#include "util/wrappers/ButtonWrapper.h"
#include "engine/ui/Canvas.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/KitchenEvents.h"
#include "kitchen/play/effects/OrlaneLevelEffect.h"
#include "kitchen/windows/boosters/BoosterTableView.h"
#include "kitchen/windows/widgets/LevelAssetViews.h"
#include "foundation/engine/SafeRectangle.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"
#include "kitchen/windows/boosters/BoosterShopItem.h"
#include "kitchen/windows/boosters/BoosterWindow.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "economy/controller/BoostersController.h"
#include "config/controller/DefsController.h"
#include "economy/controller/CurrencyController.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/kitchen/play/KitchenLevelFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"
#include "tests/ui/BuiltInWindowManager.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "util/localization/behaviours/LocaleText.h"
#include "meta/scene/UpgradeSpritePresenter.h"

namespace {

using Dozered::Core::Starter::KitchenStarter;
using Dozered::Kitchen::View::KitchenHud;
using Dozered::Kitchen::View::KitchenHudAssembler;
using Dozered::Kitchen::View::KitchenSceneAssembler;
using Dozered::Common::UI::WindowController;
using Dozered::Common::UI::WindowManager;
using Dozered::Common::UI::WindowPause;

// A level of the built-in restaurant started by the real kitchen starter in its
// scene, over the built-in windows, stepped frame by frame.
class KitchenHudFixture : public kitchentest::KitchenFixture {
protected:
    void SetUp() override {
        Dozered::Kitchen::KitchenPlayTypes::Register();
        // The layout's upgrade pictures.
        Dozered::Meta::Scene::UpgradeLevelSprites::RegisterTemplateTypes();
        KitchenFixture::SetUp();
        configs = std::make_unique<kitchentest::BuiltInConfigs>();
        std::vector<std::shared_ptr<Dozered::Kitchen::KitchenLayout>> layouts;
        for (const auto& asset : restaurant->LoadAllAssets())
            if (auto layout = asset.As<Dozered::Kitchen::KitchenLayout>()) layouts.push_back(layout);
        State().Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(layouts);

        auto windowSystem = windowtest::UseBuiltInWindowManager(DataDir(), {"common_windows", "common_kitchen_windows"});
        bundles = windowSystem.bundles;
        windows = windowSystem.manager;
    }
    void TearDown() override {
        GetWorld().DestroyAll();
        Step();
        WindowController::UseWindowManager({});
        windows.reset();
        KitchenSceneAssembler::CurrentHooks() = {};
        KitchenStarter::ResetForTests();
        configs.reset();
        KitchenFixture::TearDown();
        engine::AssetBundle::UnloadAllAssetBundles();
        Dozered::Kitchen::Windows::KitchenWindowsHelper::SetUps() = {};
        Dozered::Core::Starter::StarterBringUp::ResetForTests();
    }
    static Dozered::Core::State::GameState& State() { return *Dozered::Core::State::GameState::Instance(); }

    // The level launched as the level flow does it, then its kitchen scene.
    KitchenHud* StartKitchen(int index, std::vector<Dozered::Common::Enum::BoosterType> boosters = {}) {
        level = Dozered::Common::LevelId("BurgerPicnicParty", index, Dozered::Common::LevelHandlerType::Normal);
        State().Require<::Dozered::Core::Controller::PauseController>().Clear();
        State().Require<::Dozered::Core::Controller::LevelController>().StartLevel(
            Dozered::Common::LevelStartParams(level, std::move(boosters)));
        KitchenStarter::Services().currentLevel = [this] { return level; };
        auto& scene = GetWorld().CreateScene("Kitchen_BurgerPicnicParty");
        GetWorld().CreateObject("Main Camera", &scene).AddComponent<engine::Camera>();
        auto& kitchen = GetWorld().CreateObject("KitchenStarter", &scene).AddComponent<KitchenStarter>();
        EXPECT_TRUE(RunUntil([&] { return kitchen.IsInit(); }, 10));
        return GetWorld().FindObjectOfType<KitchenHud>();
    }
    static std::string GoalText(KitchenHud& hud) { return hud.TopBar->Goal->TextWrapper->Text()->GetText(); }
    static std::string LeftText(KitchenHud& hud) { return hud.TopBar->TypeBlock->Text->Text()->GetText(); }
    static std::string Goal(int32_t progress, int32_t goal) {
        return "<color=#" + std::string(KitchenHudAssembler::GoalCurrentColor) + ">" + std::to_string(progress) + "</color><color=#" +
               KitchenHudAssembler::GoalTotalColor + ">/" + std::to_string(goal) + "</color>";
    }
    static int32_t TargetCount() {
        const auto manager = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::KitchenLevelManager>(false);
        return manager && manager->TargetInfo() ? manager->TargetInfo()->Count : -1;
    }
    // Serves the first open dish of the seated visitors' orders, as a plate would.
    bool ServeFirstOpenDish() {
        auto* holder = GetWorld().FindObjectOfType<Dozered::Kitchen::Visitor::VisitorsHolder>();
        if (!holder || holder->Orders().empty()) return false;
        const auto* slot = holder->Orders().front().OrderController;
        if (!slot || !slot->Model.Foods) return false;
        std::vector<std::unique_ptr<Dozered::Kitchen::Food::FoodController>> foods;
        Dozered::Kitchen::Place::FoodsItem item;
        for (const auto& food : *slot->Model.Foods) {
            foods.push_back(std::make_unique<Dozered::Kitchen::Food::FoodController>());
            foods.back()->Food = food;
            item.Foods.push_back(foods.back().get());
        }
        return holder->TryCompleteOrderItem(item, nullptr);
    }

    Dozered::Common::LevelId level;
    std::unique_ptr<kitchentest::BuiltInConfigs> configs;
    std::shared_ptr<windowtest::BuiltInBundles> bundles;
    std::shared_ptr<WindowManager> windows;
};

std::string CaptionId(KitchenHud& hud) {
    auto* text = hud.LevelKindCaption->Object()->GetComponent<QF::Localization::Behaviours::LocaleText>();
    return text ? text->Id : "(no localized text)";
}

TEST_F(KitchenHudFixture, TheGoalCountsTheMoneyEarnedAsItsCoinsLand) {
    KitchenHud* hud = StartKitchen(0);
    ASSERT_NE(hud, nullptr) << "the kitchen builds its HUD";
    ASSERT_TRUE(hud->TopBar && hud->Combo && hud->PauseButton);
    EXPECT_TRUE(hud->TopBar->Object()->ActiveInHierarchy());
    const int32_t goal = TargetCount();
    ASSERT_GT(goal, 0);
    EXPECT_EQ(GoalText(*hud), Goal(0, goal));
    EXPECT_EQ(hud->TopBar->TypeBlock->Shown(), Dozered::Common::LevelType::Visitors);
    EXPECT_NE(LeftText(*hud).find(">3<"), std::string::npos) << LeftText(*hud) << ": the first level's visitors";
    // The caption names the level's kind in the player's language.
    EXPECT_EQ(CaptionId(*hud), KitchenHud::VisitorsCaptionId);
    auto* targetText = hud->TopBar->LevelTargetView->Object()->GetComponent<QF::Localization::Behaviours::LocaleText>();
    ASSERT_NE(targetText, nullptr);
    EXPECT_EQ(targetText->Id, "Kitchen.Hud.LevelTarget.money");
    // The booster row: one button a booster of the bottom bar, wired to its use.
    ASSERT_EQ(hud->Boosters.size(), KitchenHudAssembler::InLevelBoosters().size());
    ASSERT_TRUE(hud->BottomBar);
    for (size_t i = 0; i < hud->Boosters.size(); ++i) {
        auto* button = hud->Boosters[i].Button.Get();
        ASSERT_NE(button, nullptr);
        const Dozered::Common::Enum::BoosterType type = KitchenHudAssembler::InLevelBoosters()[i];
        EXPECT_EQ(button->Type(), type);
        EXPECT_EQ(hud->BottomBar->GetBoosterButton(type), button);
        // No configuration is read here, so none has a row (and no padlock either): no taps.
        EXPECT_FALSE(button->LockedImage->ActiveSelf());
        EXPECT_FALSE(button->PlusIcon->ActiveSelf());
        EXPECT_FALSE(button->Amount->Object()->ActiveSelf());
        EXPECT_FALSE(button->Button()->IsInteractable());
        // Its name in the player's language, as the shop names it.
        engine::GameObject* name = button->Object()->FindChild("Name");
        ASSERT_NE(name, nullptr);
        auto* text = name->GetComponent<QF::Localization::Behaviours::LocaleText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Id, "Windows.ShopWindow.Boosters." + Dozered::Common::BoosterTypeFactory::ConvertToString(type) + ".Name");
    }

    // A served dish: the goal moves by its price once its coins have flown to the bar's coin.
    auto process = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    ASSERT_TRUE(process);
    ASSERT_TRUE(RunUntil([&] { return ServeFirstOpenDish(); }, 60 * 40)) << "a visitor sits and orders";
    const int32_t earned = process->FoodIncome();
    ASSERT_GT(earned, 0);
    EXPECT_EQ(GoalText(*hud), Goal(0, goal)) << "nothing shows before the coins land";
    EXPECT_TRUE(RunUntil([&] { return GoalText(*hud) == Goal(earned, goal); }, 60 * 5)) << GoalText(*hud);
}

TEST_F(KitchenHudFixture, ATimedLevelCountsItsSecondsDownAndThePauseButtonOpensThePauseWindow) {
    KitchenHud* hud = StartKitchen(2);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->TopBar->TypeBlock->Shown(), Dozered::Common::LevelType::Time);
    EXPECT_EQ(CaptionId(*hud), KitchenHud::TimeCaptionId);
    ASSERT_TRUE(RunUntil([&] { return !LeftText(*hud).empty(); }, 120));
    const int first = std::stoi(LeftText(*hud));
    EXPECT_GE(first, 70);
    EXPECT_LE(first, 75);
    Step(60 * 3);
    const int later = std::stoi(LeftText(*hud));
    EXPECT_GE(first - later, 2) << "three seconds later";
    EXPECT_LE(first - later, 4);

    // The pause button's tap opens the kitchen's pause window, which stops the clock.
    auto* button = hud->PauseButton->Object()->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
    ASSERT_TRUE(RunUntil([&] { return windows->HasWindow(Dozered::Kitchen::Windows::KitchenWindowsHelper::PauseWindow); }, 120));
    EXPECT_TRUE(State().Require<::Dozered::Core::Controller::PauseController>().IsPaused());
    Step(30);
    const std::string paused = LeftText(*hud);
    Step(60 * 2);
    EXPECT_EQ(LeftText(*hud), paused) << "the time stands while paused";

}

// Each in-level booster button, with none owned, offers the pack the built-in
// configuration sells at its price, and the buy button credits that pack.
TEST_F(KitchenHudFixture, TheInLevelBoosterButtonsSellTheirConfiguredPacks) {
    // The game state came before the built-in configuration here: read it now.
    State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
    State().Require<::Dozered::Core::Controller::BoostersController>().UnlockAllBoosters();
    KitchenHud* hud = StartKitchen(0);
    ASSERT_NE(hud, nullptr);
    auto process = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    auto boosters = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::BoosterManager>(false);
    ASSERT_TRUE(process && boosters);
    ASSERT_TRUE(RunUntil([&] { return process->IsLevelActive(); }, 120));
    auto& currency = State().Require<::Dozered::Core::Controller::CurrencyController>();
    const auto soft = Dozered::Common::Enum::CurrencyType::Soft;
    currency.AddCurrency(soft, 5000, "test");
    for (const auto& booster : hud->Boosters) {
        const auto type = booster.Button->Type();
        const std::string name = Dozered::Common::BoosterTypeFactory::ConvertToString(type);
        const int32_t price = boosters->GetBoosterPackPrice(type, false);
        const int32_t pack = boosters->GetBoostersAmountToBuy(type, false);
        ASSERT_TRUE(RunUntil([&] { return process->IsLevelActive(); }, 120)) << name;
        EXPECT_GT(price, 0) << name;
        EXPECT_GT(pack, 0) << name;
        booster.Button->Button()->Click();
        ASSERT_TRUE(RunUntil([&] { return windows->HasWindow(Dozered::Common::UI::CommonWindowsHelper::BoosterWindow); }, 120))
            << name;
        auto* window = dynamic_cast<Dozered::Kitchen::Windows::BoosterWindow*>(windows->CurrentWindow()->Window());
        ASSERT_NE(window, nullptr) << name;
        auto* item = window->BoosterShopItem.Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->PriceButtonView->PriceText->GetText(), std::to_string(price)) << name;
        const int32_t coins = currency.GetCurrencyValue(soft);
        const int32_t had = boosters->GetBoosterAmount(type);
        item->BuyButton->Button()->Click();
        EXPECT_EQ(boosters->GetBoosterAmount(type), had + pack) << name;
        EXPECT_EQ(currency.GetCurrencyValue(soft), coins - price) << name;
        // Gone, its closing animation too.
        ASSERT_TRUE(RunUntil([&] {
            return !windows->HasActiveWindowType(Dozered::Common::UI::WindowType{Dozered::Common::UI::CommonWindowsHelper::BoosterWindow});
        }, 120));
    }
    // A booster the configuration does not sell opens nothing.
    boosters->ShowBoosterWindow(Dozered::Common::Enum::BoosterType::AdVisitor, false);
    Step(30);
    EXPECT_FALSE(windows->HasWindow(Dozered::Common::UI::CommonWindowsHelper::BoosterWindow));
}

// An owned booster's button, used: its icon's sparks fly out over the HUD for
// their time, on the icon's canvas drawn on top until the sparks show.
class UsedBoosterFixture : public KitchenHudFixture {
protected:
    using BoosterType = Dozered::Common::Enum::BoosterType;
    Dozered::Kitchen::View::SimpleBoosterButton* OwnedButton(BoosterType type) {
        State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
        auto& owned = State().Require<::Dozered::Core::Controller::BoostersController>();
        owned.UnlockAllBoosters();
        owned.AddBoosters(type, 2, "test");
        KitchenHud* hud = StartKitchen(0);
        if (!hud) return nullptr;
        auto process = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
        if (!process || !RunUntil([&] { return process->IsLevelActive(); }, 120)) return nullptr;
        Step(10);
        return hud->BottomBar->GetBoosterButton(type);
    }
};

TEST_F(UsedBoosterFixture, AUsedBoostersIconThrowsItsSparksOverTheHud) {
    auto* button = OwnedButton(BoosterType::TrashCan);
    ASSERT_NE(button, nullptr);
    auto* icon = button->BoosterIconView.Get();
    ASSERT_NE(icon, nullptr);
    auto* sparks = icon->IconParticles.Get();
    auto* canvas = icon->OverrideOrderCanvas.Get();
    ASSERT_TRUE(sparks && canvas);
    EXPECT_EQ(sparks->Picture() != nullptr, Dozered::Kitchen::KitchenArt::Find(KitchenHudAssembler::BoosterSparks.picture) != nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), KitchenHudAssembler::SortingOrder + 1) << "over the HUD";
    EXPECT_FALSE(sparks->IsPlaying());

    ASSERT_TRUE(button->Button()->IsInteractable());
    button->Button()->Click();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_TRUE(icon->IsPressed());
    EXPECT_EQ(canvas->SortingLayerName(), "UI/Front");
    EXPECT_EQ(canvas->SortingOrder(), 9999);
    Step();
    EXPECT_FALSE(icon->IsPressed()) << "its sparks are showing";
    EXPECT_EQ(canvas->SortingOrder(), KitchenHudAssembler::SortingOrder + 1);
    // They fly for their time, then stop; a second use throws them again.
    const int frames = static_cast<int>(KitchenHudAssembler::BoosterSparks.seconds * 60);
    Step(frames - 6);
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_GT(sparks->Progress(), 0.8f);
    Step(10);
    EXPECT_FALSE(sparks->IsPlaying());
    button->Button()->Click();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_FLOAT_EQ(sparks->Progress(), 0);
}

// The running kitchen with its HUD in a real window of 640 x 360 pixels (half the HUD's reference size).
class KitchenHudScreenshotTest : public viewstest::KitchenWindowOf<KitchenHudFixture> {
protected:
    // Pixels in the box (screen pixels, y down) near the colour.
    static int Count(const engine::sdl::Image& image, int x0, int y0, int x1, int y1, engine::Color colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += testkit::Near(image.At(x, y), colour) ? 1 : 0;
        return n;
    }
};

TEST_F(KitchenHudScreenshotTest, TheHudDrawsItsBarsComboAndBoostersAroundTheKitchen) {
    KitchenHud* hud = StartKitchen(2);
    ASSERT_NE(hud, nullptr);
    // A chain of three served items shows the combo's block.
    QF::Events::EventManager::Fire(Dozered::Events::ComboStepChanged{2, 3, 4, 0, 9, 0});
    Step(40);
    EXPECT_EQ(hud->Combo->ComboBlockView->StepText->Text()->GetText(), "x3");

    const auto image = testkit::TakeScreenshot(DataDir() / "hud.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 640);
    using A = KitchenHudAssembler;
    // The top corners: the goal panel with the pause button and the gold coin,
    // the time panel with its light pill and dark seconds.
    EXPECT_GT(Count(*image, 60, 0, 120, 30, A::BarColor), 600) << "the goal panel";
    EXPECT_GT(Count(*image, 4, 4, 26, 26, A::PauseColor), 250) << "the pause button";
    EXPECT_GT(Count(*image, 4, 4, 26, 26, engine::Color::White()), 30) << "its two bars";
    EXPECT_GT(Count(*image, 31, 5, 47, 21, A::CoinColor), 100) << "the coin";
    EXPECT_GT(Count(*image, 520, 0, 580, 30, A::BarColor), 500) << "the time panel";
    EXPECT_GT(Count(*image, 584, 3, 636, 27, A::PillColor), 300) << "the pill";
    EXPECT_GT(Count(*image, 584, 3, 636, 27, A::BarColor), 20) << "the seconds on it";
    EXPECT_LT(Count(*image, 150, 0, 490, 30, A::BarColor), 10) << "the bubbles' strip stays free";
    // The combo's block between the seats and the counter.
    EXPECT_GT(Count(*image, 518, 131, 592, 159, A::ComboColor), 900) << "the combo block";
    EXPECT_GT(Count(*image, 518, 131, 592, 159, engine::Color::White()), 40) << "its number";
    // The booster row under the counter, each in its booster's colour under the
    // disabled tint, as none of them is open to the player yet.
    const engine::Color tint = engine::ui::ColorBlock{}.disabledColor;
    for (size_t i = 0; i < A::InLevelBoosters().size(); ++i) {
        const std::string name = Dozered::Common::BoosterTypeFactory::ConvertToString(A::InLevelBoosters()[i]);
        const int x = 195 + 125 * static_cast<int>(i);
        const uint32_t floor = image->At(x - 61, 340);
        const auto under = [&](int shift) { return static_cast<float>((floor >> shift) & 0xFF) / 255.0f; };
        const engine::Color colour = engine::render::StandIn::ColorFor(name);
        const auto blend = [&](float c, float b) { return c * tint.r * tint.a + b * (1 - tint.a); };
        const engine::Color dimmed{blend(colour.r, under(24)), blend(colour.g, under(16)), blend(colour.b, under(8)), 1};
        EXPECT_GT(Count(*image, x - 55, 325, x + 55, 355, dimmed), 1500) << name;
    }
    // The kitchen's stations are still in sight: 36 pixels a unit from the middle.
    auto at = [&](float x, float y) { return image->At(static_cast<int>(320 + x * 36), static_cast<int>(180 - y * 36)); };
    EXPECT_TRUE(testkit::Near(at(-5.5f, -3.45f), engine::render::StandIn::ColorFor("Bun"))) << "the crate of buns";
    EXPECT_TRUE(testkit::Near(at(4.6f, -3.45f), engine::render::StandIn::ColorFor("SodaRaw"))) << "the soda source";
    EXPECT_TRUE(testkit::Near(at(-1.0f, 2.5f), KitchenSceneAssembler::SeatColor)) << "a seat";
}

// A kitchen built before on a screen of another size (the simulated device's,
// or the window before a resize) read the safe area there: this kitchen's HUD
// still fills its own window.
TEST_F(KitchenHudScreenshotTest, AKitchenOnAnotherScreenBeforeLeavesTheHudInThisWindow) {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(QF::Utils::SafeRectangle::SafeScreen(), (engine::Rect{0, 0, 1080, 1920}));
    engine::Screen::SetResolution(width, height);
    KitchenHud* hud = StartKitchen(2);
    ASSERT_NE(hud, nullptr);
    Step(10);
    const auto image = testkit::TakeScreenshot(DataDir() / "hud_after_another_screen.png");
    ASSERT_TRUE(image);
    using A = KitchenHudAssembler;
    EXPECT_GT(Count(*image, 60, 0, 120, 30, A::BarColor), 600) << "the goal panel";
    EXPECT_GT(Count(*image, 4, 4, 26, 26, A::PauseColor), 250) << "the pause button";
    EXPECT_GT(Count(*image, 520, 0, 580, 30, A::BarColor), 500) << "the time panel";
}

engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name);

// The HUD's layout adapters, applied when the HUD starts: on desktop the
// canvas scaling too, and the exit button that asks the scene to go back;
// on a phone (the tests' platform, and the game's by default) the same
// landscape layout and no exit button.
class KitchenHudLayoutTest : public KitchenHudFixture, public ::testing::WithParamInterface<engine::RuntimePlatform> {
protected:
    KitchenHudLayoutTest() {
        engine::RuntimeIdentity identity;
        identity.platform = GetParam();
        UseIdentity(identity);
    }
};

TEST_P(KitchenHudLayoutTest, TheHudsLayoutIsAppliedWhenItStartsAndTheExitButtonShowsOnDesktopOnly) {
    namespace DA = Dozered::Kitchen::UI::DesktopAdapter;
    using L = Dozered::Kitchen::View::KitchenHudLayout;
    const bool desktop = GetParam() == engine::RuntimePlatform::Desktop;
    ASSERT_EQ(QF::Utils::PlatformDetector::IsDesktopRuntimePlatform(), desktop);
    int wentBack = 0;
    auto& goBack = DA::DesktopExitGameButton::ForceGoBack();
    const auto before = goBack;
    goBack = [&] { ++wentBack; };
    KitchenHud* hud = StartKitchen(2);
    ASSERT_NE(hud, nullptr);
    Step(2);
    auto* group = hud->Object()->GetComponent<DA::DesktopAdapterGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NE(hud->Object()->GetComponent<DA::DesktopAdapterAutoStarter>(), nullptr);
    EXPECT_EQ(group->SubAdapters.size(), desktop ? 5u : 4u)
        << "the play area, the top bar, the booster row's place and size, and the scaling on desktop";
    EXPECT_EQ(hud->Object()->GetComponent<DA::CanvasScalerDesktopAdapter>() != nullptr, desktop);
    auto* scaler = hud->Object()->GetComponent<engine::ui::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->ReferenceResolution(), L::DesktopReference);
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1);
    // The play area holds the bars: the whole safe area on a phone, the HUD's reference layout in its middle on desktop.
    auto* play = FindNamed(*hud->Object(), L::PlayAreaName);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Parent(), FindNamed(*hud->Object(), "SafeArea"));
    EXPECT_EQ(hud->TopBar->Object()->Parent(), play);
    EXPECT_EQ(hud->BottomBar->Object()->Parent(), play);
    auto* area = play->GetComponent<engine::RectTransform>();
    EXPECT_EQ(area->AnchorMin(), desktop ? (engine::Vector2{0.5f, 0.5f}) : (engine::Vector2{0, 0}));
    EXPECT_EQ(area->AnchorMax(), desktop ? (engine::Vector2{0.5f, 0.5f}) : (engine::Vector2{1, 1}));
    EXPECT_EQ(area->SizeDelta(), desktop ? L::DesktopPlayAreaSize : (engine::Vector2{0, 0}));
    EXPECT_EQ(area->AnchoredPosition(), (engine::Vector2{0, 0}));
    auto* bar = hud->TopBar->Object()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(bar->OffsetMin(), (engine::Vector2{0, -KitchenHudAssembler::BarHeight}));
    EXPECT_EQ(bar->OffsetMax(), (engine::Vector2{0, 0}));
    auto* row = FindNamed(*hud->Object(), "BoosterRow")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(row->AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(row->Object()->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    // A bar moved meanwhile goes back to its place when the variant is applied again.
    bar->SetOffsetMax({0, -30});
    group->ApplyAdapter(!desktop);
    EXPECT_EQ(bar->OffsetMax(), (engine::Vector2{0, 0}));
    EXPECT_EQ(area->SizeDelta(), desktop ? L::DesktopPlayAreaSize : (engine::Vector2{0, 0})) << "the same play area again";
    // The other variant's play area, and back.
    group->ApplyAdapter(desktop);
    EXPECT_EQ(area->SizeDelta(), desktop ? (engine::Vector2{0, 0}) : L::DesktopPlayAreaSize);
    EXPECT_EQ(area->AnchorMax(), desktop ? (engine::Vector2{1, 1}) : (engine::Vector2{0.5f, 0.5f}));
    group->ApplyAdapter(!desktop);

    auto* exit = FindNamed(*hud->Object(), "ExitButton");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->ActiveSelf(), desktop);
    if (desktop) {
        exit->GetComponent<engine::ui::Button>()->Click();
        EXPECT_EQ(wentBack, 1) << "the scene's back action";
    }
    goBack = before;
}

INSTANTIATE_TEST_SUITE_P(Platforms, KitchenHudLayoutTest, ::testing::Values(engine::RuntimePlatform::Android, engine::RuntimePlatform::Desktop),
                         [](const auto& info) { return info.param == engine::RuntimePlatform::Desktop ? "Desktop" : "Phone"; });

// A used booster's golden sparks are drawn round its icon, over the button.
class UsedBoosterScreenshotTest : public viewstest::KitchenWindowOf<UsedBoosterFixture> {
protected:
    void SetUp() override {
        viewstest::KitchenWindowOf<UsedBoosterFixture>::SetUp();
        if (IsSkipped()) return;
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    }
    // Pixels in the box (screen pixels, y down) near the colour.
    static int Count(const engine::sdl::Image& image, int x0, int y0, int x1, int y1, engine::Color colour) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) n += testkit::Near(image.At(x, y), colour) ? 1 : 0;
        return n;
    }
};

TEST_F(UsedBoosterScreenshotTest, TheUsedBoostersSparksAreDrawnRoundItsIcon) {
    auto* button = OwnedButton(BoosterType::TrashCan);
    ASSERT_NE(button, nullptr);
    auto* icon = button->BoosterIconView.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->IconParticles->Picture(), nullptr) << "the build drew the spark";
    // The icon's middle on the 640 x 360 window (half the reference pixels), and the sparks' box round it.
    const auto middle = icon->GetTransform().Position();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto screen = camera->WorldToScreenPoint(middle);
    const int x = static_cast<int>(screen.x), y = 360 - static_cast<int>(screen.y);
    const int halfWidth = static_cast<int>(KitchenHudAssembler::BoosterSparks.box.x / 4);
    const int halfHeight = static_cast<int>(KitchenHudAssembler::BoosterSparks.box.y / 4);
    const auto gold = engine::Color::FromBytes(0xff, 0xd2, 0x3f);
    auto goldRound = [&](const engine::sdl::Image& image) { return Count(image, x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight, gold); };
    const auto before = testkit::TakeScreenshot(DataDir() / "booster_icon_before.png");
    ASSERT_TRUE(before);
    button->Button()->Click();
    // A third of their way out, before they fade.
    Step(static_cast<int>(KitchenHudAssembler::BoosterSparks.seconds * 60 / 3));
    const auto during = testkit::TakeScreenshot(DataDir() / "booster_icon_sparks.png");
    ASSERT_TRUE(during);
    EXPECT_GT(goldRound(*during), goldRound(*before) + 15) << "the sparks round the icon at " << x << ", " << y;
}

// On desktop the exit button is drawn in the HUD's bottom right corner.
class KitchenHudDesktopScreenshotTest : public KitchenHudScreenshotTest {
protected:
    KitchenHudDesktopScreenshotTest() {
        engine::RuntimeIdentity identity;
        identity.platform = engine::RuntimePlatform::Desktop;
        UseIdentity(identity);
    }
};

TEST_F(KitchenHudDesktopScreenshotTest, TheExitButtonIsDrawnInTheBottomRightCorner) {
    KitchenHud* hud = StartKitchen(2);
    ASSERT_NE(hud, nullptr);
    Step(10);
    const auto image = testkit::TakeScreenshot(DataDir() / "hud_exit.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 640);
    using L = Dozered::Kitchen::View::KitchenHudLayout;
    // 48 x 48 reference pixels, 14 from the corner: half that on the 640 x 360 window.
    const int right = 640 - 7, bottom = 360 - 7;
    const auto red = engine::Color::FromBytes(0xd9, 0x4b, 0x3b);
    const bool pictured = Dozered::Kitchen::KitchenArt::Find(L::ExitPicture) != nullptr;
    EXPECT_GT(Count(*image, right - 24, bottom - 24, right, bottom, pictured ? red : L::ExitColor), 100) << "the exit button";
    EXPECT_LT(Count(*image, right - 60, bottom - 24, right - 30, bottom, pictured ? red : L::ExitColor), 10) << "only in its corner";
}

// On desktop the bars keep to the play area, the kitchen's 16:9 view in the
// middle of a wider window (the canvas fits the window's height), while the
// exit button stays in the window's corner; a narrower window shows the
// kitchen in a band across its middle, the bars in its corners.
struct DesktopWindow {
    int width, height;
    const char* file;
};

class KitchenHudDesktopWindowTest : public KitchenHudDesktopScreenshotTest, public ::testing::WithParamInterface<DesktopWindow> {
protected:
    KitchenHudDesktopWindowTest() {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
    }
};

TEST_P(KitchenHudDesktopWindowTest, TheBarsKeepToThePlayAreaInTheWindowsMiddle) {
    const auto [width, height, file] = GetParam();
    KitchenHud* hud = StartKitchen(2);
    ASSERT_NE(hud, nullptr);
    // The kitchen's camera fits the 16:9 view as the program's does.
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    camera->Object()->AddComponent<Dozered::Utils::AspectUtility>().MinAspectRatio = Dozered::Utils::CamData::DefaultAspect;
    Step(10);
    const auto image = testkit::TakeScreenshot(DataDir() / file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, width);
    // The kitchen's 16:9 view: as wide as the window up to 16:9 (in a band across a narrower
    // window's middle), as high as the window beyond.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float viewWidth = aspect > 16.0f / 9.0f ? static_cast<float>(height) * 16 / 9 : static_cast<float>(width);
    const float scale = viewWidth / KitchenHudAssembler::ReferenceWidth;
    const int left = static_cast<int>((static_cast<float>(width) - viewWidth) / 2);
    const int right = left + static_cast<int>(viewWidth);
    const int top = static_cast<int>((static_cast<float>(height) - 720 * scale) / 2);
    const auto px = [&](float reference) { return static_cast<int>(reference * scale); };
    using A = KitchenHudAssembler;
    const int panelArea = px(110) * px(50);
    EXPECT_GT(Count(*image, left + px(125), top, left + px(235), top + px(50), A::BarColor), panelArea / 2)
        << "the goal panel in the play area's top left corner";
    EXPECT_GT(Count(*image, right - px(235), top, right - px(125), top + px(50), A::BarColor), panelArea / 2)
        << "the time panel in its top right corner";
    if (left > 8) {
        EXPECT_LT(Count(*image, 0, 0, left - 4, height, A::BarColor), 10) << "nothing left of the play area";
        EXPECT_LT(Count(*image, right + 4, 0, width - px(90), height, A::BarColor), 10) << "nor right of it, but the exit button";
    }
    using L = Dozered::Kitchen::View::KitchenHudLayout;
    const bool pictured = Dozered::Kitchen::KitchenArt::Find(L::ExitPicture) != nullptr;
    const auto red = engine::Color::FromBytes(0xd9, 0x4b, 0x3b);
    const int corner = px(L::ExitButtonMargin + L::ExitButtonSize);
    EXPECT_GT(Count(*image, width - corner, height - top - corner, width, height - top, pictured ? red : L::ExitColor), px(20) * px(20))
        << "the exit button in the window's corner";
}

INSTANTIATE_TEST_SUITE_P(Windows, KitchenHudDesktopWindowTest,
                         ::testing::Values(DesktopWindow{640, 360, "hud_desktop_16x9.png"}, DesktopWindow{400, 360, "hud_desktop_narrow.png"},
                                           DesktopWindow{800, 350, "hud_desktop_wide.png"}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A level in the special mode: the waves roll along the kitchen's foot, left of
// the booster row, where a normal level shows the floor.
TEST_F(KitchenHudScreenshotTest, TheSpecialModesWavesRollAlongTheKitchensFoot) {
    const auto foot = [&](const char* name, std::vector<Dozered::Common::Enum::BoosterType> boosters) {
        KitchenHud* hud = StartKitchen(2, std::move(boosters));
        EXPECT_NE(hud, nullptr);
        Step(30);
        auto image = testkit::TakeScreenshot(DataDir() / name);
        std::vector<uint32_t> pixels;
        if (image)
            for (int y = 318; y < 356; ++y)
                for (int x = 2; x < 120; ++x) pixels.push_back(image->At(x, y));
        GetWorld().DestroyAll();
        Step();
        KitchenStarter::ResetForTests();
        Dozered::Core::Starter::StarterBringUp::ResetForTests();
        return pixels;
    };
    const auto normal = foot("foot_normal.png", {});
    const auto special = foot("foot_special.png", {Dozered::Common::Enum::BoosterType::OrlaneLevel});
    ASSERT_EQ(normal.size(), special.size());
    ASSERT_FALSE(normal.empty());
    size_t changed = 0;
    for (size_t i = 0; i < normal.size(); ++i) changed += normal[i] != special[i] ? 1 : 0;
    EXPECT_GT(changed, normal.size() / 2) << "the waves cover the floor's corner";
}

engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children())
        if (auto* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// The kitchen a level runs in carries the level-wide views: the safe area the
// bars keep to, the goal icon that bounces as coins land, the marks of the
// pre-level boosters the level runs with, and in the special level mode the
// top bar's other frame and the waves along the kitchen's foot.
TEST_F(KitchenHudFixture, TheKitchenShowsTheLevelsBoostersAndItsSpecialMode) {
    using BoosterType = Dozered::Common::Enum::BoosterType;
    const struct {
        std::vector<BoosterType> boosters;
        bool orlane;
    } table[] = {
        {{}, false},
        {{BoosterType::NonStickShield, BoosterType::OrlaneLevel}, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.orlane ? "special mode" : "normal");
        KitchenHud* hud = StartKitchen(0, row.boosters);
        ASSERT_NE(hud, nullptr);
        Step();
        Step();
        // The bars sit in the safe area: the whole window on the desktop.
        auto* safe = FindNamed(*hud->Object(), "SafeArea");
        ASSERT_NE(safe, nullptr);
        EXPECT_NE(safe->GetComponent<QF::Utils::SafeRectangle>(), nullptr);
        EXPECT_TRUE(hud->TopBar->Object()->Parent()->Parent() == safe) << "in the play area";
        auto* rect = safe->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{0, 0}));
        EXPECT_EQ(rect->AnchorMax(), (engine::Vector2{1, 1}));

        // A mark for each pre-level booster, shown only for the ones the level runs with.
        auto* marks = FindNamed(*hud->Object(), "ActiveBoosters");
        ASSERT_NE(marks, nullptr);
        ASSERT_EQ(marks->Children().size(), 3u);
        for (const auto& mark : marks->Children()) {
            ASSERT_NE(mark->GetComponent<Dozered::Kitchen::Windows::BoosterTableView>(), nullptr);
            const bool active = mark->Name() == "NonStickShield" && row.orlane;
            EXPECT_EQ(mark->ActiveSelf(), active) << mark->Name();
        }

        // The top bar's frame: the special mode's set when it runs (once the pictures are loaded).
        auto* replacer = hud->TopBar->SpriteReplacer.Get();
        ASSERT_NE(replacer, nullptr);
        EXPECT_EQ(hud->TopBar->IsOrlaneMode(), row.orlane);
        const auto& set = row.orlane && replacer->OrlaneSpriteSet ? *replacer->OrlaneSpriteSet : replacer->DefaultSpriteSet;
        if (set.LeftCorner) {
            EXPECT_EQ(replacer->LeftCornerImage->GetSprite(), set.LeftCorner);
            EXPECT_EQ(replacer->RightCornerImage->GetSprite(), set.RightCorner);
        }

        // The waves: shown and rolling only in the special mode.
        auto* effect = GetWorld().FindObjectOfType<Dozered::Kitchen::Place::OrlaneLevelEffect>(true);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Object()->ActiveSelf(), row.orlane);
        EXPECT_EQ(effect->Sparks->IsPlaying(), row.orlane);
        if (row.orlane) {
            auto* track = effect->Waves->AnimationState()->GetCurrent(0);
            ASSERT_NE(track, nullptr);
            EXPECT_EQ(track->GetAnimation().name, Dozered::Kitchen::View::OrlaneLevelEffectAssembler::WavesStartAnimation);
            EXPECT_TRUE(RunUntil(
                [&] {
                    auto* now = effect->Waves->AnimationState()->GetCurrent(0);
                    return now && now->GetAnimation().name == Dozered::Kitchen::View::OrlaneLevelEffectAssembler::WavesLoopAnimation;
                },
                200))
                << "the waves roll on after rising in";
        }

        // The goal's icon bounces as a coin lands on it.
        auto* icon = hud->TopBar->LevelTargetIcon.Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Object(), hud->TopBar->SoftCoinsPlace->Object());
        EXPECT_FALSE(icon->BounceSequence());
        QF::Events::EventManager::Fire(Dozered::Events::CoinDeliveryFinished{});
        EXPECT_TRUE(icon->BounceSequence());

        GetWorld().DestroyAll();
        Step();
        KitchenStarter::ResetForTests();
        Dozered::Core::Starter::StarterBringUp::ResetForTests();
    }
}

// The kitchen program's composition sets the game's window pause before every
// test, so a test that needs it finds it whatever ran before (the HUD's own
// tests used to set and clear it themselves).
TEST_F(KitchenHudFixture, EveryTestStartsWithTheGamesWindowPause) {
    auto* pauses = State().Get<::Dozered::Core::Controller::PauseController>();
    ASSERT_NE(pauses, nullptr);
    pauses->Clear();
    const int window = 0;
    WindowPause::PauseBy(&window);
    EXPECT_TRUE(pauses->IsPaused());
    WindowPause::UnpauseBy(&window);
    EXPECT_FALSE(pauses->IsPaused());
}

}  // namespace
