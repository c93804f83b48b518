#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/state/GameState.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/bundles/Asset.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "economy/manager/BoosterManager.h"
#include "foundation/events/EventManager.h"
#include "game/starter/KitchenStarter.h"
#include "game/starter/StarterBringUp.h"
#include "progress/common/LevelStartParams.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/LevelProcessor.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/bubble/OrderHearts.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/place/IPlace.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "kitchen/play/visitors/StandInSeatParts.h"
#include "kitchen/play/visitors/VisitorController.h"
#include "kitchen/play/visitors/VisitorsHolder.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/view/scene/KitchenHudAssembler.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "kitchen/view/scene/KitchenVisitorsAssembler.h"
#include "kitchen/view/scene/KitchenPresentation.h"
#include "kitchen/view/sounds/KitchenSounds.h"
#include "meta/manager/MetaManagers.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/kitchen/play/KitchenLevelFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"
#include "meta/scene/UpgradeSpritePresenter.h"
#include "util/controller/SoundController.h"
#include "util/sound/SoundManager.h"

namespace {

using Dozered::Core::Starter::KitchenStarter;
using Dozered::Kitchen::View::KitchenSceneAssembler;
using Dozered::Kitchen::View::KitchenVisitorsAssembler;
using Dozered::Kitchen::Visitor::VisitorOrderController;
using Dozered::Kitchen::Visitor::VisitorsHolder;
using QF::Events::EventManager;
namespace Events = Dozered::Events;

// The built-in restaurant's first level started by the real kitchen starter in
// its scene, on the real configuration, stepped frame by frame.
class KitchenVisitorsFixture : public kitchentest::KitchenFixture {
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
        EventManager::Subscribe<Events::OrderCompleteOrderItem>(this, onItem);
        EventManager::Subscribe<Events::VisitorArrived>(this, onArrived);
    }
    void TearDown() override {
        EventManager::Unsubscribe<Events::OrderCompleteOrderItem>(onItem);
        EventManager::Unsubscribe<Events::VisitorArrived>(onArrived);
        GetWorld().DestroyAll();
        Step();
        KitchenSceneAssembler::CurrentHooks() = {};
        KitchenStarter::ResetForTests();
        configs.reset();
        KitchenFixture::TearDown();
        Dozered::Core::Starter::StarterBringUp::ResetForTests();
    }
    static Dozered::Core::State::GameState& State() { return *Dozered::Core::State::GameState::Instance(); }

    // The level launched as the level flow does it, then its kitchen scene.
    KitchenStarter& StartKitchen(std::vector<Dozered::Common::Enum::BoosterType> boosters = {}) {
        State().Require<::Dozered::Core::Controller::PauseController>().Clear();
        State().Require<::Dozered::Core::Controller::LevelController>().StartLevel(
            Dozered::Common::LevelStartParams(level, std::move(boosters)));
        KitchenStarter::Services().currentLevel = [this] { return level; };
        auto& scene = GetWorld().CreateScene("Kitchen_BurgerPicnicParty");
        GetWorld().CreateObject("Main Camera", &scene).AddComponent<engine::Camera>();
        auto& kitchen = GetWorld().CreateObject("KitchenStarter", &scene).AddComponent<KitchenStarter>();
        EXPECT_TRUE(RunUntil([&] { return kitchen.IsInit(); }, 10));
        return kitchen;
    }
    // A sound manager over the configured sounds whose clips carry their asset's name.
    Dozered::Manager::SoundManager& ListenToSounds() {
        // The built-in sound catalogue came after the game state loaded.
        State().Require<::Dozered::Core::Controller::SoundController>().TryRefreshConfig();
        engine::audio::AudioBackend::SetCurrent(nullptr);
        auto& sounds = Dozered::Manager::SoundManager::Create();
        sounds.SetClipLoader([](const Dozered::Common::SoundInfo& info, std::function<void(Dozered::Manager::ClipPtr)> done) {
            done(std::make_shared<engine::audio::AudioClip>(engine::audio::AudioClip{info.AssetName, 1.0f, nullptr}));
        });
        sounds.TryInit();
        return sounds;
    }
    // The clips started since the last look.
    std::vector<std::string> Heard() {
        auto heard = engine::audio::HeadlessAudioBackend::Current()->PlayedClips();
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(std::min(heardBefore, heard.size())));
        heardBefore += heard.size();
        return heard;
    }
    static bool Has(const std::vector<std::string>& heard, const std::string& clip) {
        return std::find(heard.begin(), heard.end(), clip) != heard.end();
    }
    // The shown copies under an animator's object, by the text they carry ("" without one).
    static std::vector<std::string> Shown(const engine::Component* animator) {
        std::vector<std::string> shown;
        if (!animator) return shown;
        for (const auto& child : animator->Object()->Children()) {
            if (!child->ActiveSelf()) continue;
            auto* text = child->GetComponentInChildren<engine::ui::Text>(true);
            shown.push_back(text && text->Object()->ActiveSelf() ? text->GetText() : "");
        }
        return shown;
    }
    VisitorsHolder* Holder() { return GetWorld().FindObjectOfType<VisitorsHolder>(); }
    std::vector<VisitorOrderController*> Seated() {
        std::vector<VisitorOrderController*> seated;
        if (auto* holder = Holder())
            for (auto* seat : holder->VisitorOrderControllers())
                if (!seat->IsFreeOrder() && seat->HasLiveTimer()) seated.push_back(seat);
        return seated;
    }
    // Serves the first open dish of the holder's orders as food a plate would hold.
    bool ServeFirstOpenDish() {
        auto* holder = Holder();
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

    const Dozered::Common::LevelId level{"BurgerPicnicParty", 0, Dozered::Common::LevelHandlerType::Normal};
    std::unique_ptr<kitchentest::BuiltInConfigs> configs;
    std::vector<size_t> servedFoods;
    size_t heardBefore = 0;
    int arrived = 0;
    QF::Events::Action<Events::OrderCompleteOrderItem> onItem{
        [this](const Events::OrderCompleteOrderItem& e) { servedFoods.push_back(e.Foods ? e.Foods->size() : 0); }};
    QF::Events::Action<Events::VisitorArrived> onArrived{[this](const Events::VisitorArrived&) { ++arrived; }};
};

TEST_F(KitchenVisitorsFixture, VisitorsWalkInSitWithTheirBubblesAndAServedDishPaysItsPrice) {
    auto& kitchen = StartKitchen();
    auto* holder = Holder();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->VisitorOrderControllers().size(), 4u) << "every seat of the layout is a seat";
    EXPECT_EQ(kitchen.OrderController(), holder) << "the plates serve through the holder";
    ASSERT_NE(kitchen.FlyingItemsManager(), nullptr);
    EXPECT_EQ(kitchen.FlyingItemsManager()->FreeCoins(), Dozered::Kitchen::Visitor::Order::FlyingItemsManager::CoinsForOneOrder);
    for (auto* seat : holder->VisitorOrderControllers()) {
        ASSERT_NE(seat->Bubble(), nullptr) << "a drawn bubble";
        EXPECT_NE(seat->Bubble()->View(), nullptr) << "a drawn bubble";
        ASSERT_NE(seat->Figure(), nullptr) << "a drawn figure";
        EXPECT_TRUE(seat->Figure()->Pool) << "the figure walks in from the holder's pool";
    }

    // The level's first visitor comes in: walking, it has no order yet; seated, its bubble shows its dishes.
    ASSERT_TRUE(RunUntil([&] { return !holder->FreeSeats().empty() && holder->FreeSeats().size() < 4; }, 60 * 20));
    if (arrived == 0) {
        EXPECT_FALSE(ServeFirstOpenDish()) << "nothing is open while the visitor walks in";
    }
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 60 * 10));
    const auto seated = Seated();
    ASSERT_FALSE(seated.empty());
    auto* figure = seated.front()->Figure();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->CurrentVisitor(), nullptr);
    EXPECT_TRUE(figure->CurrentVisitor()->Object()->ActiveInHierarchy()) << "the figure stands at its seat";
    auto* bubble = seated.front()->Bubble();
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(bubble->View(), nullptr);
    EXPECT_TRUE(bubble->View()->Object()->ActiveInHierarchy()) << "the bubble is shown";
    EXPECT_FALSE(bubble->IsFree());

    // A served dish pays the configured price of its foods at the player's upgrade levels.
    auto process = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    ASSERT_TRUE(process);
    const auto* slot = holder->Orders().front().OrderController;
    int32_t price = 0;
    using Dozered::Kitchen::PlaceUpgrades;
    for (const auto& food : *slot->Model.Foods)
        if (const auto level = PlaceUpgrades::CurrentLevelInfo(PlaceUpgrades::GetFoodUpgrade(food.ToString()))) price += level->FoodPrice;
    const int32_t before = process->FoodIncome();
    ASSERT_TRUE(ServeFirstOpenDish());
    ASSERT_EQ(servedFoods.size(), 1u);
    EXPECT_EQ(servedFoods.front(), slot->Model.Foods ? slot->Model.Foods->size() : 0u);
    EXPECT_GT(price, 0);
    EXPECT_EQ(process->FoodIncome() - before, price);
    // The dish's coins fly out of the bubble.
    EXPECT_TRUE(RunUntil([&] {
        return kitchen.FlyingItemsManager()->FreeCoins() < Dozered::Kitchen::Visitor::Order::FlyingItemsManager::CoinsForOneOrder;
    }, 120));

    // Served in full, the visitor leaves and its bubble's content goes off: no empty bubble stays over the seat.
    auto* content = bubble->View()->RootCanvasGroup->Object();
    EXPECT_TRUE(RunUntil([&] {
        ServeFirstOpenDish();
        return !content->ActiveSelf();
    }, 60 * 30));
}

TEST_F(KitchenVisitorsFixture, FoodPricesFollowTheUpgradeLevels) {
    StartKitchen();
    auto process = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    ASSERT_TRUE(process);
    auto upgrades = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::UpgradeManager>(false);
    ASSERT_TRUE(upgrades);
    struct Case {
        const char* food;
        int level;
        int32_t price;
    };
    for (const Case& c : {Case{"BurgerCutletsReady", 0, 5}, Case{"BurgerCutletsReady", 2, 10}, Case{"SodaReady", 1, 4}, Case{"Bun", 0, 0},
                          Case{"Unknown", 0, 0}}) {
        upgrades->SetCurrentUpgradeLevel(c.food == std::string("SodaReady") ? "SodaUpgrade" : "BurgerCutletsUpgrade", c.level);
        Dozered::Kitchen::Food::FoodModel food(Dozered::Kitchen::Models::FoodModel(c.food));
        EXPECT_EQ(process->CalculateMoneyForFoods({&food}), std::make_pair(c.price, 0)) << c.food << " at level " << c.level;
    }
}

// The kitchen's level-wide sounds play from the kitchen the starter builds:
// the start booster's, a served dish's, the combo's steps, burnt and thrown
// food and an in-level booster's, each a sound of the common sound bundle.
TEST_F(KitchenVisitorsFixture, TheKitchensLevelWideSoundsPlayOnItsMoments) {
    using BoosterType = Dozered::Common::Enum::BoosterType;
    auto& manager = ListenToSounds();
    StartKitchen({BoosterType::KingsFeast});
    auto* sounds = GetWorld().FindObjectOfType<Dozered::Kitchen::View::KitchenSound>();
    ASSERT_NE(sounds, nullptr) << "the kitchen has its sounds";
    ASSERT_NE(GetWorld().FindObjectOfType<Dozered::Kitchen::View::ComboSounds>(), nullptr) << "and the combo's";
    Step(2);
    EXPECT_TRUE(Has(Heard(), "Booster_KingsFeast")) << "the level starts with the king's feast";
    // Every sound the kitchen plays is configured, in the common sound bundle.
    for (const auto* id : {&sounds->BurnSound, &sounds->OrderItemCompleteSound, &sounds->ReadySound, &sounds->TipsSound,
                           &sounds->TrashSound, &sounds->UpgradeSound, &sounds->BubbleTipSound, &sounds->ProgressChangedSound,
                           &sounds->SweetDreamsBoosterSound, &sounds->KingsFeastBoosterSound}) {
        ASSERT_TRUE(*id && (*id)->IsValid());
        const auto infos = manager.GetAllSoundInfos(**id);
        ASSERT_FALSE(infos.empty()) << (*id)->ToString();
        EXPECT_EQ(infos.front()->BundleName, "sounds_common") << (*id)->ToString();
    }

    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 60 * 30));
    Heard();
    ASSERT_TRUE(ServeFirstOpenDish());
    Step();
    EXPECT_TRUE(Has(Heard(), "Order_Item_Complete")) << "a served dish";

    // The combo's steps as the combo manager reports them: each shown step plays
    // its numbered sound (the fourth has a crowd's cheer as its other variant).
    struct Case {
        int32_t step;
        std::vector<std::string> clips;
    };
    for (const Case& c : {Case{1, {"Combo_2"}}, Case{2, {"Combo_3"}}, Case{3, {"Combo_4", "Combo_4_Crowd"}}, Case{4, {"Combo_5"}},
                          Case{6, {"Combo_5"}}}) {
        EventManager::Fire(Events::ComboStepChanged{c.step, 5, 3.0f, 0, 5 * (c.step + 1), 0});
        Step(3);
        const auto heard = Heard();
        EXPECT_TRUE(std::any_of(c.clips.begin(), c.clips.end(), [&](const std::string& clip) { return Has(heard, clip); }))
            << "step " << c.step;
    }

    // A plate of the kitchen holding burnt food, then thrown away.
    auto* plate = GetWorld().FindObjectOfType<Dozered::Kitchen::FoodPlace>();
    ASSERT_NE(plate, nullptr);
    plate->ReceiveFood(Dozered::Kitchen::Models::FoodModel("BurgerCutletsBurnt"), false);
    EXPECT_TRUE(Has(Heard(), "Food_Burnt"));
    ASSERT_TRUE(plate->AbleToThrowToTrash());
    plate->ThrowToTrash();
    Step(40);  // the food goes once its trash animation has run half a second
    EXPECT_TRUE(Has(Heard(), "Trash_Food"));

    auto boosters = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::BoosterManager>(false);
    ASSERT_TRUE(boosters);
    boosters->ActivateBooster(BoosterType::SweetDreams, false);
    EXPECT_TRUE(Has(Heard(), "Booster_SweetDreams"));
}

// The complete-all-orders booster finishes the dearest order at once: that
// bubble plays its wave once, with its sparks, while its dishes are ticked
// off; the bubbles of the orders still waiting stay still.
TEST_F(KitchenVisitorsFixture, CompletingAllOrdersPlaysTheWaveOnTheBubbleItFinishes) {
    using BoosterType = Dozered::Common::Enum::BoosterType;
    using Parts = Dozered::Kitchen::Visitor::StandInSeatParts;
    StartKitchen();
    ASSERT_TRUE(RunUntil([&] { return arrived >= 2; }, 60 * 40));
    Step(60);
    const auto seated = Seated();
    ASSERT_FALSE(seated.empty());
    auto wave = [](VisitorOrderController* seat) { return seat->Bubble()->View()->OrderWaveAnimation.Get(); };
    auto sparks = [](VisitorOrderController* seat) { return seat->Bubble()->View()->OrderWaveParticles.Get(); };
    for (auto* seat : seated) {
        ASSERT_TRUE(wave(seat) && sparks(seat));
        EXPECT_FALSE(wave(seat)->Object()->ActiveSelf()) << "no wave while the order waits";
        EXPECT_FALSE(sparks(seat)->IsPlaying());
    }
    auto boosters = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::BoosterManager>(false);
    ASSERT_TRUE(boosters);
    ASSERT_TRUE(boosters->ActivateBooster(BoosterType::CompleteAllOrders, true));
    std::vector<VisitorOrderController*> waving;
    for (auto* seat : seated)
        if (wave(seat)->Object()->ActiveSelf()) waving.push_back(seat);
    ASSERT_EQ(waving.size(), 1u) << "the one order the booster finished";
    auto* played = wave(waving.front());
    EXPECT_TRUE(sparks(waving.front())->IsPlaying());
    Step(12);
    ASSERT_NE(played->AnimationState(), nullptr);
    ASSERT_NE(played->AnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(played->AnimationState()->GetCurrent(0)->GetAnimation().name, Parts::WaveAnimation);
    EXPECT_GT(played->GetCurrentTime(), 0.1f) << "the wave runs";
    EXPECT_LT(played->GetCurrentTime(), Parts::WaveSeconds);
    EXPECT_GT(sparks(waving.front())->Progress(), 0.1f);
    for (auto* seat : seated) {
        if (seat == waving.front()) continue;
        EXPECT_FALSE(wave(seat)->Object()->ActiveSelf()) << "a waiting order's bubble";
        EXPECT_FALSE(sparks(seat)->IsPlaying());
    }
    // The sparks fly for their time, once.
    Step(static_cast<int>(Parts::WaveSparks.seconds * 60));
    EXPECT_FALSE(sparks(waving.front())->IsPlaying());
}

// Each dish the complete-all-orders booster ticks off bursts with its shock
// wave and its particles as its check mark shows, slot after slot; a dish
// served by hand shows only its check mark, and the other bubbles stay still.
TEST_F(KitchenVisitorsFixture, CompletingAllOrdersPlaysTheShockwaveOnTheSlotsItTicksOff) {
    using BoosterType = Dozered::Common::Enum::BoosterType;
    using Dozered::Kitchen::Visitor::Order::OrderItemView;
    using Parts = Dozered::Kitchen::Visitor::StandInSeatParts;
    StartKitchen();
    ASSERT_TRUE(RunUntil([&] { return arrived >= 2; }, 60 * 40));
    Step(60);
    auto slots = [](VisitorOrderController* seat) {
        return seat->Bubble()->View()->Object()->GetComponentsInChildren<OrderItemView>(true);
    };
    auto bursting = [](OrderItemView* slot) {
        return slot->BoosterShockwave->Object()->ActiveSelf() || slot->BoosterShockwaveParticles->IsPlaying();
    };
    auto checked = [](OrderItemView* slot) { return slot->CheckmarkAnimation->Object()->ActiveSelf(); };
    for (auto* seat : Seated())
        for (auto* slot : slots(seat)) {
            ASSERT_TRUE(slot->BoosterShockwave && slot->BoosterShockwaveParticles) << "every slot has its shock wave";
            EXPECT_FALSE(bursting(slot)) << "no shock wave while the order waits";
        }

    // A dish served by hand: its check mark, no shock wave anywhere.
    ASSERT_TRUE(ServeFirstOpenDish());
    Step(6);
    int marks = 0;
    for (auto* seat : Holder()->VisitorOrderControllers())
        for (auto* slot : slots(seat)) {
            marks += checked(slot) ? 1 : 0;
            EXPECT_FALSE(bursting(slot)) << "a plain serve";
        }
    EXPECT_EQ(marks, 1);
    Step(3 * 60);  // its check mark and coins are over

    const auto seated = Seated();
    ASSERT_FALSE(seated.empty());
    auto boosters = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::BoosterManager>(false);
    ASSERT_TRUE(boosters);
    ASSERT_TRUE(boosters->ActivateBooster(BoosterType::CompleteAllOrders, true));
    VisitorOrderController* finished = nullptr;
    for (auto* seat : seated)
        if (seat->Bubble()->View()->OrderWaveAnimation->Object()->ActiveSelf()) finished = seat;
    ASSERT_NE(finished, nullptr);
    std::vector<OrderItemView*> ticked;
    for (auto* slot : slots(finished))
        if (slot->IsCompleting()) ticked.push_back(slot);
    ASSERT_FALSE(ticked.empty());
    for (auto* slot : ticked) EXPECT_FALSE(bursting(slot)) << "each slot waits its turn";
    // The first slot waits longest: 0.2 s for each slot from it to the row's end.
    Step(static_cast<int>(0.2f * 3 * 60) + 4);
    for (auto* slot : ticked) {
        EXPECT_TRUE(checked(slot));
        ASSERT_TRUE(slot->BoosterShockwave->Object()->ActiveSelf()) << slot->Object()->Name();
        auto* state = slot->BoosterShockwave->AnimationState();
        ASSERT_NE(state, nullptr);
        ASSERT_NE(state->GetCurrent(0), nullptr);
        EXPECT_EQ(state->GetCurrent(0)->GetAnimation().name, slot->BoosterShockwaveAnimationName);
        EXPECT_GE(slot->BoosterShockwave->GetCurrentTime(), 0.0f);
        EXPECT_LT(slot->BoosterShockwave->GetCurrentTime(), Parts::ShockwaveSeconds) << "played once, from its start";
        EXPECT_TRUE(slot->BoosterShockwaveParticles->IsPlaying());
    }
    Step(6);
    EXPECT_GT(ticked.front()->BoosterShockwave->GetCurrentTime(), 0.05f) << "the shock wave runs";
    for (auto* seat : seated) {
        if (seat == finished) continue;
        for (auto* slot : slots(seat)) EXPECT_FALSE(bursting(slot)) << "a waiting order's bubble";
    }
    // Once the slots are ticked off their shock waves are off and the particles stopped.
    Step(3 * 60);
    for (auto* slot : ticked) EXPECT_FALSE(bursting(slot));
}

// The kitchen's backdrop takes the restaurant's back and table pictures, each
// on its own image of the background's canvas behind the stations.
TEST_F(KitchenVisitorsFixture, TheBackdropShowsTheRestaurantsBackAndTablePictures) {
    ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u);
    StartKitchen();
    auto* setter = GetWorld().FindObjectOfType<Dozered::Kitchen::View::BackgroundSetter>();
    ASSERT_NE(setter, nullptr);
    ASSERT_TRUE(setter->BackRenderer && setter->TableRenderer);
    ASSERT_TRUE(setter->BackRenderer->GetSprite() && setter->TableRenderer->GetSprite());
    EXPECT_EQ(setter->BackRenderer->GetSprite()->Name(), "Kitchen_Back");
    EXPECT_EQ(setter->TableRenderer->GetSprite()->Name(), "Kitchen_Counter");
    auto* canvas = setter->Object()->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), KitchenSceneAssembler::BackgroundOrder);
    // The backdrop fills its canvas: two frames on it keeps its size.
    auto* rect = setter->Object()->GetComponent<engine::RectTransform>();
    const float height = rect->GetRect().height;
    Step(3);
    EXPECT_EQ(rect->GetRect().height, height);
    EXPECT_FLOAT_EQ(height * setter->GetTransform().LocalScale().y, KitchenSceneAssembler::BackgroundHeight);
}

// A served dish's coins and a fully served visitor's tips float their amount
// over the bubble, the tips with a smile; the hearts and the combo carry the
// event items they send out while their event runs (none runs here).
TEST_F(KitchenVisitorsFixture, ServedDishesAndTipsFloatTheirAmountsOverTheBubble) {
    auto& kitchen = StartKitchen();
    auto* flights = kitchen.FlyingItemsManager();
    ASSERT_NE(flights, nullptr);
    auto* dishTexts = flights->OrderCoinsTextAnimator.Get();
    auto* tipsTexts = flights->TipsCoinsTextAnimator.Get();
    auto* smiles = flights->TipsSmile.Get();
    ASSERT_NE(dishTexts, nullptr);
    ASSERT_NE(tipsTexts, nullptr);
    ASSERT_NE(smiles, nullptr);
    EXPECT_GT(dishTexts->FreeCount(), 0) << "texts are made ahead";
    for (auto* seat : Holder()->VisitorOrderControllers()) {
        auto* slider = seat->Bubble()->View()->Slider.Get();
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->EventItemsAnimator) << "the hearts send out event items";
    }
    auto* hud = GetWorld().FindObjectOfType<Dozered::Kitchen::View::KitchenHud>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->ComboEventItems) << "the combo sends out tournament items";
    EXPECT_TRUE(hud->ComboEventItems->IsTournamentItem);
    hud->ShowEventItems({0, 0, 0}, 4);
    EXPECT_TRUE(Shown(hud->ComboEventItems.Get()).empty()) << "no tournament runs";

    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 60 * 30));
    auto process = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    ASSERT_TRUE(process);
    const int32_t before = process->FoodIncome();
    ASSERT_TRUE(ServeFirstOpenDish());
    const int32_t price = process->FoodIncome() - before;
    ASSERT_GT(price, 0);
    // The coins leave the bubble half a second after its check mark, with their amount.
    ASSERT_TRUE(RunUntil([&] { return !Shown(dishTexts).empty(); }, 120));
    EXPECT_EQ(Shown(dishTexts), (std::vector<std::string>{"+" + std::to_string(price)}));
    // Served in full, the visitor tips: its amount and the smile float up and fade, then go back.
    ASSERT_TRUE(RunUntil([&] {
        ServeFirstOpenDish();
        return !Shown(tipsTexts).empty();
    }, 60 * 30));
    const auto tips = Shown(tipsTexts);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips.front().substr(0, 1), "+");
    EXPECT_EQ(Shown(smiles).size(), 1u);
    EXPECT_TRUE(RunUntil([&] { return Shown(tipsTexts).empty() && Shown(smiles).empty(); }, 240));
}

// Leaving the level closes every order; the end flow waits until the last
// visitor has walked out, then returns to the start screen.
TEST_F(KitchenVisitorsFixture, TheEndFlowWaitsUntilEveryVisitorHasLeft) {
    // The start screen's load is counted, and the loads put back however the test ends.
    struct CountedStart {
        Dozered::Core::Controller::LevelScenes saved = Dozered::Core::Controller::LevelScenes::Current();
        int loads = 0;
        CountedStart() { Dozered::Core::Controller::LevelScenes::Current().GoToStart = [this] { ++loads; }; }
        ~CountedStart() { Dozered::Core::Controller::LevelScenes::Current() = saved; }
    } start;
    const int& startLoads = start.loads;
    StartKitchen();
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 60 * 30));
    const auto seated = Seated();
    ASSERT_FALSE(seated.empty());
    auto process = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    ASSERT_TRUE(process);
    process->LeaveLevel(false);
    // The seated visitor's bubble hides and the visitor walks out over frames.
    int framesWaited = 0;
    while (seated.front()->FinishedOrder().IsPending() && framesWaited < 600) {
        EXPECT_EQ(startLoads, 0) << "frame " << framesWaited;
        Step(1);
        ++framesWaited;
    }
    EXPECT_GT(framesWaited, 0) << "the visitor took frames to leave";
    EXPECT_FALSE(seated.front()->FinishedOrder().IsPending());
    EXPECT_TRUE(RunUntil([&] { return startLoads > 0; }, 600));
    EXPECT_EQ(startLoads, 1);
}

// The running kitchen in a real window.
class KitchenVisitorsScreenshotTest : public viewstest::KitchenWindowOf<KitchenVisitorsFixture> {
protected:
    // The kitchen started and two visitors seated a moment: its frame in the file, and the seats taken.
    std::optional<engine::sdl::Image> TwoSeated(const std::string& file, std::vector<VisitorOrderController*>& seated) {
        StartKitchen();
        if (!RunUntil([&] { return arrived >= 2; }, 60 * 40)) return std::nullopt;
        Step(30);
        seated = Seated();
        if (seated.size() < 2) return std::nullopt;
        return testkit::TakeScreenshot(DataDir() / file);
    }
    // The kind of the visitor on the seat (its figure's body is named after it); empty without one.
    static std::string KindOn(VisitorOrderController& seat) {
        auto* figure = seat.Figure();
        auto* visitor = figure ? figure->CurrentVisitor() : nullptr;
        if (!visitor || visitor->Object()->Children().empty()) return {};
        return visitor->Object()->Children().front()->Name();
    }
    // World (x, y) to pixels: 36 a unit from the screen's centre, y up; a point off the screen reads as 0.
    static uint32_t At(const engine::sdl::Image& image, float x, float y) {
        const int px = static_cast<int>(320 + x * 36), py = static_cast<int>(180 - y * 36);
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) return 0;
        return image.At(px, py);
    }
};

TEST_F(KitchenVisitorsScreenshotTest, SeatedVisitorsShowTheirOrderBubblesOverTheirSeats) {
    std::vector<VisitorOrderController*> seated;
    const auto image = TwoSeated("kitchen_visitors.png", seated);
    ASSERT_TRUE(image) << "two visitors seated, and the frame saved";
    auto at = [&](float x, float y) { return At(*image, x, y); };
    const float unit = KitchenVisitorsAssembler::UnitsPerPixel;
    for (auto* seat : seated) {
        const auto p = seat->GetTransform().Position();
        const std::string kind = KindOn(*seat);
        ASSERT_FALSE(kind.empty()) << "a figure on the seat at " << p.x;
        // Some pixel of the box around (x, y), in canvas pixels from the seat, has the colour: labels and outlines cover the rest.
        auto drawn = [&](float x, float y, float half, engine::Color colour) {
            for (float dx = -half; dx <= half; dx += 2)
                for (float dy = -half; dy <= half; dy += 2)
                    if (testkit::Near(at(p.x + (x + dx) * unit, p.y + (y + dy) * unit), colour)) return true;
            return false;
        };
        EXPECT_TRUE(drawn(-30, 85, 20, engine::render::StandIn::ColorFor(kind))) << kind << " on the seat at " << p.x;
        EXPECT_TRUE(drawn(-90, 270, 8, Dozered::Kitchen::Visitor::StandInSeatParts::BubbleColor)) << "the bubble over the seat at " << p.x;
    }
    EXPECT_TRUE(testkit::Near(at(0, 4.8f), KitchenSceneAssembler::WallColor)) << "the wall between the bubbles";
}

// A served dish's amount floats in gold over its bubble.
TEST_F(KitchenVisitorsScreenshotTest, AServedDishFloatsItsCoinsAmountOverTheBubble) {
    auto& kitchen = StartKitchen();
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 60 * 40));
    auto* texts = kitchen.FlyingItemsManager()->OrderCoinsTextAnimator.Get();
    ASSERT_NE(texts, nullptr);
    ASSERT_TRUE(ServeFirstOpenDish());
    ASSERT_TRUE(RunUntil([&] { return !Shown(texts).empty(); }, 120));
    // Floating up, before it fades.
    Step(20);
    const auto shown = Shown(texts);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().substr(0, 1), "+");
    engine::GameObject* text = nullptr;
    for (const auto& child : texts->Object()->Children())
        if (child->ActiveSelf()) text = child.get();
    ASSERT_NE(text, nullptr);
    const auto image = testkit::TakeScreenshot(DataDir() / "kitchen_coins_text.png");
    ASSERT_TRUE(image);
    const auto p = text->GetTransform().Position();
    // Gold glyphs within the text's box (200 x 60 canvas pixels), with no coin in it.
    const float unit = KitchenVisitorsAssembler::UnitsPerPixel;
    for (const auto& coin : kitchen.FlyingItemsManager()->OrderCoins) {
        if (!coin->ActiveSelf()) continue;
        const auto c = coin->GetTransform().Position();
        ASSERT_FALSE(std::abs(c.x - p.x) < 112 * unit && std::abs(c.y - p.y) < 42 * unit) << "a coin over the text";
    }
    int gold = 0;
    for (float dx = -100; dx <= 100; dx += 2)
        for (float dy = -30; dy <= 30; dy += 2)
            gold += testkit::Near(At(*image, p.x + dx * unit, p.y + dy * unit), KitchenVisitorsAssembler::CoinColor);
    EXPECT_GT(gold, 3) << "the amount's gold letters";
}

// In the Orlane level mode a seated visitor's bubble is larger and wears the
// mode's own background; in a plain level it keeps its plain one.
class OrlaneBubbleTest : public KitchenVisitorsFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        KitchenVisitorsFixture::SetUp();
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    }
};

TEST_P(OrlaneBubbleTest, TheBubbleWearsTheOrlaneBackgroundOnlyInThatMode) {
    using Parts = Dozered::Kitchen::Visitor::StandInSeatParts;
    const bool orlane = GetParam();
    StartKitchen(orlane ? std::vector<Dozered::Common::Enum::BoosterType>{Dozered::Common::Enum::BoosterType::OrlaneLevel}
                        : std::vector<Dozered::Common::Enum::BoosterType>{});
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 60 * 40));
    Step(2);
    const auto seated = Seated();
    ASSERT_FALSE(seated.empty());
    auto* view = seated.front()->Bubble()->View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->BubbleBack && view->BubbleRoot);
    EXPECT_EQ(view->BubbleBack->Enabled(), orlane);
    EXPECT_EQ(view->BubbleRoot->SizeDelta().x, orlane ? Parts::OrlaneBubbleSize.x : Parts::BubbleSize.x);
    EXPECT_EQ(view->BubbleRoot->SizeDelta().y, orlane ? Parts::OrlaneBubbleSize.y : Parts::BubbleSize.y);
    if (orlane) {
        ASSERT_NE(view->BubbleBack->GetSprite(), nullptr);
        EXPECT_EQ(view->BubbleBack->GetSprite()->Name(), Parts::OrlanePicture());
        EXPECT_EQ(view->BubbleBack->GetType(), engine::ui::Image::Type::Sliced);
    }
    // Every seat's bubble waits with the same look.
    for (auto* seat : Holder()->VisitorOrderControllers())
        EXPECT_TRUE(seat->Bubble()->View()->CustomBubbleBack) << "the Orlane background is known to every bubble";
}

INSTANTIATE_TEST_SUITE_P(Modes, OrlaneBubbleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orlane" : "Plain"; });

// The same kitchen with the pictures the build drew for the built-in bundles:
// the food sources and visitors are drawn from their sprites, not as stand-ins.
class KitchenArtScreenshotTest : public KitchenVisitorsScreenshotTest {
protected:
    void SetUp() override {
        KitchenVisitorsScreenshotTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    }
    // The kitchen started with the boosters and a visitor seated, its bubble grown to its full size.
    std::vector<VisitorOrderController*> SeatedWithGrownBubbles(std::vector<Dozered::Common::Enum::BoosterType> boosters = {}) {
        StartKitchen(std::move(boosters));
        if (!RunUntil([&] { return arrived > 0; }, 60 * 40)) return {};
        Step(45);
        return Seated();
    }
};

TEST_F(KitchenArtScreenshotTest, FoodSourcesAndVisitorsAreDrawnFromTheirSprites) {
    std::vector<VisitorOrderController*> seated;
    const auto image = TwoSeated("kitchen_art.png", seated);
    ASSERT_TRUE(image) << "two visitors seated, and the frame saved";
    auto at = [&](float x, float y) { return At(*image, x, y); };
    // Some pixel of the box of half `half` units around (x, y) has the colour.
    auto drawn = [&](float x, float y, float half, engine::Color colour) {
        for (float dx = -half; dx <= half; dx += 0.02f)
            for (float dy = -half; dy <= half; dy += 0.02f)
                if (testkit::Near(at(x + dx, y + dy), colour)) return true;
        return false;
    };
    using engine::render::StandIn;
    const auto wood = engine::Color::FromBytes(0xc9, 0x8d, 0x5a);
    for (const auto& [food, x] : std::vector<std::pair<std::string, float>>{
             {"Bun", -5}, {"Cheese", -3.5f}, {"BurgerCutletsRaw", -2}, {"FriesRaw", 3.5f}, {"SodaRaw", 5}}) {
        EXPECT_TRUE(drawn(x + 0.4f, -3.2f, 0.06f, wood)) << "the crate of " << food;
        EXPECT_FALSE(drawn(x + 0.4f, -3.2f, 0.06f, StandIn::ColorFor(food))) << food << "'s stand-in";
    }
    // Each kind's own shirt, low on the figure's left (in canvas pixels from the seat).
    const std::map<std::string, engine::Color> shirts{{"Student", engine::Color::FromBytes(0x4a, 0xa3, 0xdf)},
                                                      {"Grandpa", engine::Color::FromBytes(0x6b, 0xbf, 0x59)},
                                                      {"Tourist", engine::Color::FromBytes(0xff, 0x9f, 0x43)}};
    const float unit = KitchenVisitorsAssembler::UnitsPerPixel;
    for (auto* seat : seated) {
        const auto p = seat->GetTransform().Position();
        const std::string kind = KindOn(*seat);
        ASSERT_FALSE(kind.empty()) << "a figure on the seat at " << p.x;
        ASSERT_TRUE(shirts.contains(kind)) << kind;
        EXPECT_TRUE(drawn(p.x - 25 * unit, p.y + 30 * unit, 0.05f, shirts.at(kind))) << kind << " on the seat at " << p.x;
        EXPECT_FALSE(drawn(p.x - 25 * unit, p.y + 30 * unit, 0.05f, StandIn::ColorFor(kind))) << kind << "'s stand-in";
    }
}

// The complete-all-orders booster's wave rings the bubble it finishes in bright blue,
// and each of its dishes bursts with its pink shock wave as it is ticked off.
TEST_F(KitchenArtScreenshotTest, TheWaveRingsTheBubbleTheBoosterFinishes) {
    const auto seated = SeatedWithGrownBubbles();
    ASSERT_FALSE(seated.empty());
    const auto before = testkit::TakeScreenshot(DataDir() / "kitchen_wave_before.png");
    ASSERT_TRUE(before);
    auto boosters = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::BoosterManager>(false);
    ASSERT_TRUE(boosters);
    ASSERT_TRUE(boosters->ActivateBooster(Dozered::Common::Enum::BoosterType::CompleteAllOrders, true));
    VisitorOrderController* finished = nullptr;
    for (auto* seat : seated)
        if (seat->Bubble()->View()->OrderWaveAnimation->Object()->ActiveSelf()) finished = seat;
    ASSERT_NE(finished, nullptr);
    Step(6);
    const auto during = testkit::TakeScreenshot(DataDir() / "kitchen_wave.png");
    ASSERT_TRUE(during);
    // The ring round the bubble's body, a little past its edge (in canvas pixels round its middle).
    const auto middle = finished->Bubble()->View()->BubbleRoot->GetTransform().Position();
    const float unit = KitchenVisitorsAssembler::UnitsPerPixel;
    const auto blue = engine::Color::FromBytes(0x35, 0xc9, 0xe6);
    auto ring = [&](const engine::sdl::Image& image) {
        int n = 0;
        for (float dx = -135; dx <= 135; dx += 1)
            for (float dy = -80; dy <= 80; dy += 1) n += testkit::Near(At(image, middle.x + dx * unit, middle.y + dy * unit), blue) ? 1 : 0;
        return n;
    };
    EXPECT_GT(ring(*during), ring(*before) + 50) << "the wave round the bubble at " << middle.x;

    // As each ticked-off dish shows its check mark, its shock wave bursts pink over its slot.
    std::vector<engine::Vector3> ticked;
    for (auto* slot : finished->Bubble()->View()->Object()->GetComponentsInChildren<Dozered::Kitchen::Visitor::Order::OrderItemView>(true))
        if (slot->IsCompleting()) ticked.push_back(slot->GetTransform().Position());
    ASSERT_FALSE(ticked.empty());
    Step(static_cast<int>(0.2f * 3 * 60) + 4 - 6);  // the first slot waits longest
    const auto burst = testkit::TakeScreenshot(DataDir() / "kitchen_shockwave.png");
    ASSERT_TRUE(burst);
    const auto pink = engine::Color::FromBytes(0xff, 0x3d, 0x9a);
    auto bursts = [&](const engine::sdl::Image& image, const engine::Vector3& at) {
        int n = 0;
        for (float dx = -48; dx <= 48; dx += 1)
            for (float dy = -48; dy <= 48; dy += 1) n += testkit::Near(At(image, at.x + dx * unit, at.y + dy * unit), pink) ? 1 : 0;
        return n;
    };
    for (const auto& at : ticked)
        EXPECT_GT(bursts(*burst, at), bursts(*before, at) + 30) << "the shock wave over the slot at " << at.x;
}

// In the Orlane mode the seated visitors' bubbles are drawn with the mode's purple-edged background.
TEST_F(KitchenArtScreenshotTest, OrlaneBubblesAreDrawnWithTheModesBackground) {
    const auto seated = SeatedWithGrownBubbles({Dozered::Common::Enum::BoosterType::OrlaneLevel});
    ASSERT_FALSE(seated.empty());
    const auto image = testkit::TakeScreenshot(DataDir() / "kitchen_orlane_bubble.png");
    ASSERT_TRUE(image);
    const float unit = KitchenVisitorsAssembler::UnitsPerPixel;
    const auto purple = engine::Color::FromBytes(0x7a, 0x4f, 0xb8);
    for (auto* seat : seated) {
        const auto p = seat->GetTransform().Position();
        // The bubble's left and right edges (250 canvas pixels wide round its middle 240 over the seat).
        auto drawn = [&](float x, float y, float half, engine::Color colour) {
            for (float dx = -half; dx <= half; dx += 1)
                for (float dy = -half; dy <= half; dy += 1)
                    if (testkit::Near(At(*image, p.x + (x + dx) * unit, p.y + (y + dy) * unit), colour)) return true;
            return false;
        };
        EXPECT_TRUE(drawn(-118, 240, 6, purple)) << "the left edge over the seat at " << p.x;
        EXPECT_TRUE(drawn(118, 240, 6, purple)) << "the right edge over the seat at " << p.x;
        EXPECT_FALSE(drawn(0, 280, 4, purple)) << "the bubble's middle stays light at " << p.x;
    }
}

}  // namespace
