#include "core/events/LevelEvents.h"
#include "foundation/events/EventManager.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "content/controller/TemplatesController.h"
#include "engine/render/SpriteRenderer.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "ui/common/art/UiArt.h"
#include "engine/render/StandIn.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/view/anim/MachineCookingAnimation.h"
#include "kitchen/view/anim/MachinePlaceViews.h"
#include "kitchen/view/boosters/BaseBoosterView.h"
#include "kitchen/view/food/FoodTapGlow.h"
#include "kitchen/view/boosters/PlaceBoosterEffects.h"
#include "kitchen/view/provider/ProviderViews.h"
#include "kitchen/view/scene/KitchenMachines.h"
#include "kitchen/view/scene/KitchenPlaceEffects.h"
#include "kitchen/play/effects/NonStickShieldEffect.h"
#include "kitchen/play/effects/TrashFoodEffect.h"
#include "kitchen/view/scene/KitchenTapSounds.h"
#include "core/view/TapListenerSoundPlayer.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/view/scene/KitchenUpgradeViews.h"
#include "kitchen/view/upgrade/UpgradeViews.h"
#include "kitchen/play/KitchenEvents.h"
#include "upgrades/manager/UpgradeManager.h"
#include "kitchen/view/timers/DozeredTimerHolder.h"
#include "tests/kitchen/play/CookingFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"
#include "meta/scene/UpgradeSpritePresenter.h"
#include "upgrades/controller/UpgradesController.h"
#include "engine/render/SpriteRenderer.h"
#include "core/state/GameState.h"

// The built-in kitchen cooking under the mouse: clicks on its stations, the engine stepped.
namespace {

using BoosterType = Dozered::Common::Enum::BoosterType;
using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::View::KitchenMachines;
using Dozered::Kitchen::View::MachineStatePicture;
using engine::GameObject;
using engine::Vector2;

// Clicks on the kitchen's stations by their world positions, under a camera
// showing 5 units above and below the origin at the screen's centre.
template <class Base>
class KitchenClicks : public Base {
protected:
    void StartKitchen() {
        // The clicks are scripted: a headless input backend takes them, in a window too.
        auto& input = engine::input::InputSystem::Current();
        if (!input.Headless()) input.SetBackend(nullptr);
        this->GetWorld().CreateObject("Main Camera").template AddComponent<engine::Camera>().SetOrthographicSize(5);
        result = this->Assemble(true);
        ASSERT_NE(result.layout, nullptr);
        this->Step();  // draws the kitchen once, so a click finds what it hits
    }
    // A click at the world point, in screen pixels from the bottom left.
    void Click(Vector2 world) {
        const float unit = engine::Screen::Height() / 10.0f;
        engine::input::InputSystem::Current().Headless()->Tap(
            {engine::Screen::Width() / 2.0f + world.x * unit, engine::Screen::Height() / 2.0f + world.y * unit});
        this->Step();
    }
    void Seconds(float seconds) { this->Step(static_cast<int>(seconds / Base::FrameTime) + 1); }
    GameObject& Find(const std::string& path) {
        GameObject* object = result.layout->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    FoodPlace& Place(const std::string& path) { return *Find(path).template GetComponent<FoodPlace>(); }
    static std::string Names(const FoodPlace& place) {
        std::string text;
        for (const auto& food : place.FoodModels()) text += (text.empty() ? "" : ",") + food.ToString();
        return text;
    }

    // The looks of the food object that draw now.
    static std::vector<std::string> DrawnLooks(Dozered::Kitchen::Food::FoodController& food) {
        std::vector<std::string> looks;
        for (auto* sprite : food.Object()->template GetComponentsInChildren<engine::render::SpriteRenderer>(false))
            looks.push_back(sprite->Object()->Name());
        return looks;
    }

    Dozered::Kitchen::View::KitchenSceneAssembler::Result result;
};

// The kitchen of the built-in restaurant's first level, its configuration read.
using CookingScene = viewstest::KitchenSceneOf<kitchentest::CookingFixture>;

class KitchenMachinesTest : public KitchenClicks<CookingScene> {
protected:
    void SetUp() override {
        CookingScene::SetUp();
        if (withArt) {
            ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
        }
        engine::Screen::SetResolution(1280, 720);
        // Cheese and fries open from later levels on: the upgrades are read for the sixth level.
        QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{
            Dozered::Common::LevelId("BurgerPicnicParty", 5, Dozered::Common::LevelHandlerType::Normal)});
        for (BoosterType type : activeBoosters) boosters->ActivateBooster(type, false);
        BeforeKitchen();
        StartKitchen();
    }
    // What the player did before this kitchen load.
    virtual void BeforeKitchen() {}
    void TearDown() override {
        engine::Screen::SetResolution(1080, 1920);
        CookingScene::TearDown();
    }

    // With the pictures the build drew for the built-in bundles.
    bool withArt = false;
    // The boosters running in the level from its start.
    std::vector<BoosterType> activeBoosters;
};

TEST_F(KitchenMachinesTest, EachMachineSpotBecomesAMechanicWithCookingPlaces) {
    enum class Kind { Frying, SelfFilling, SelfCooking };
    struct Case {
        const char* machine;
        int places;
        Kind kind;
        const char* sound;  // its places' sound while they cook
    };
    for (const Case& c : {Case{"BurgerCutletsMachine", 3, Kind::Frying, "Grill_Sizzle"},
                          Case{"FryerMachine", 1, Kind::SelfCooking, "Fryer_Bubbling"},
                          Case{"SodaMachine", 2, Kind::SelfFilling, "Soda_Pour"}}) {
        GameObject& machine = Find(std::string("Machines/Machine_") + c.machine);
        auto* mechanic = machine.GetComponent<Dozered::Kitchen::Mechanics::KitchenMechanic>();
        ASSERT_NE(mechanic, nullptr) << c.machine;
        EXPECT_EQ(mechanic->MachineName.ToString(), c.machine);
        const Kind kind = dynamic_cast<Dozered::Kitchen::Mechanics::SeparatePlacesAutoCooker*>(mechanic)  ? Kind::SelfFilling
                          : dynamic_cast<Dozered::Kitchen::Mechanics::AutoDozeredMechanic*>(mechanic) ? Kind::SelfCooking
                                                                                                      : Kind::Frying;
        EXPECT_EQ(kind, c.kind) << c.machine;
        int places = 0;
        for (const auto& child : machine.Children())
            if (auto* dozered = child->GetComponent<Dozered::Kitchen::BaseDozeredPlace>(); dozered && child->GetComponent<FoodPlace>()) {
                ++places;
                const auto& stages = dozered->DozeredSounds.Sounds;
                ASSERT_EQ(stages.size(), 1u) << c.machine;
                EXPECT_EQ(*stages.front().Sound->Value(), c.sound) << c.machine;
                EXPECT_EQ(stages.front().Sound->RestaurantName(), "BurgerPicnicParty") << c.machine;
            }
        EXPECT_EQ(places, c.places) << c.machine;
    }
    EXPECT_EQ(KitchenMachines::Find("NoSuchMachine"), nullptr);
}

TEST_F(KitchenMachinesTest, EveryTapOnAFoodSourceGivesItsPickUpSoundAndOnlyThere) {
    const std::string take = Dozered::Kitchen::View::KitchenTapSounds::FoodSourceSound;
    soundInfos.emplace_back(take, "Common", "sounds_common", take, 1.0f);
    const auto takes = [&] {
        const auto& heard = Heard();
        return std::count(heard.begin(), heard.end(), take);
    };
    // Each food source listens to its own tap listener.
    int sources = 0;
    for (const auto& source : Find("FoodSources").Children()) {
        auto* player = source->GetComponent<Dozered::Common::TapListenerSoundPlayer>();
        ASSERT_NE(player, nullptr) << source->Name();
        EXPECT_EQ(player->TapListener.Get(), source->GetComponent<Dozered::Kitchen::TapListener>()) << source->Name();
        ++sources;
    }
    EXPECT_EQ(sources, 5);
    takes();
    Click({-2, -3});  // the crate of raw cutlets
    EXPECT_EQ(takes(), 1);
    EXPECT_EQ(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")), "BurgerCutletsRaw") << "the tap still cooks";
    Click({-2, -3});  // a second cutlet, into the second pan
    EXPECT_EQ(takes(), 1);
    Click({-2, -3});  // both pans are busy: the crate still answers the tap
    EXPECT_EQ(takes(), 1);
    Click({-2.8f, -1.5f});  // a pan is no food source
    Click({0, 4.5f});       // nor is the wall
    EXPECT_EQ(takes(), 0);
}

TEST_F(KitchenMachinesTest, ClicksCookACutletAndBuildABurgerOnAPlate) {
    // Two pans and two plates at the first upgrade level: the third of each is put away.
    EXPECT_TRUE(Find("Machines/Machine_BurgerCutletsMachine/Place_1").ActiveInHierarchy());
    EXPECT_FALSE(Find("Machines/Machine_BurgerCutletsMachine/Place_2").ActiveInHierarchy());
    EXPECT_FALSE(Find("Plates/Plate_2").ActiveInHierarchy());

    FoodPlace& pan = Place("Machines/Machine_BurgerCutletsMachine/Place_0");
    FoodPlace& plate = Place("Plates/Plate_0");
    Click({-2, -3});  // the crate of raw cutlets
    EXPECT_EQ(Names(pan), "BurgerCutletsRaw");
    Dozered::Kitchen::View::DozeredTimerHolder* timer = nullptr;
    for (auto* holder : GetWorld().FindObjectsOfType<Dozered::Kitchen::View::DozeredTimerHolder>())
        if (holder->Dozered.Get() == Find("Machines/Machine_BurgerCutletsMachine/Place_0").GetComponent<Dozered::Kitchen::BaseDozeredPlace>()) timer = holder;
    ASSERT_NE(timer, nullptr);
    Step();
    EXPECT_NE(timer->CurrentView(), nullptr) << "the cooking shows its timer";
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Grill_Sizzle"})) << "the grill sizzles while the cutlet cooks";
    Click({-2.8f, -1.5f});  // the raw cutlet is not ready: nothing moves
    EXPECT_EQ(Names(pan), "BurgerCutletsRaw");
    Seconds(3);  // the first level's cooking time
    EXPECT_EQ(Names(pan), "BurgerCutletsReady");
    // The bell rings for the cutlet (the soda machine's cups may ring it too), the sizzle does not start again.
    const auto& ready = Heard();
    EXPECT_NE(std::find(ready.begin(), ready.end(), "Bell"), ready.end());
    EXPECT_EQ(std::find(ready.begin(), ready.end(), "Grill_Sizzle"), ready.end());

    EXPECT_EQ(Names(plate), "Bun") << "every plate starts with its bun";
    Click({-2.8f, -1.5f});  // the cooked cutlet onto the burger
    EXPECT_TRUE(pan.IsEmpty());
    EXPECT_EQ(Names(plate), "Bun,BurgerCutletsReady");
    Click({-3.5f, -3});  // the cheese
    EXPECT_EQ(Names(plate), "Bun,BurgerCutletsReady,Cheese");
}

TEST_F(KitchenMachinesTest, ACutletLeftOnThePanBurns) {
    FoodPlace& pan = Place("Machines/Machine_BurgerCutletsMachine/Place_0");
    Click({-2, -3});
    Click({-2, -3});
    EXPECT_EQ(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_1")), "BurgerCutletsRaw") << "the second click fills the next pan";
    Seconds(3 + 6);
    EXPECT_EQ(Names(pan), "BurgerCutletsBurnt");
}

TEST_F(KitchenMachinesTest, AClickOnTheTrashCanThrowsTheBurntCutletAway) {
    if (!Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::KitchenTrashManager>(false))
        Resolver().AddManager(std::make_shared<Dozered::Manager::KitchenTrashManager>(), this);
    FoodPlace& pan = Place("Machines/Machine_BurgerCutletsMachine/Place_0");
    Click({-2, -3});
    Seconds(3 + 6);
    ASSERT_EQ(Names(pan), "BurgerCutletsBurnt");
    Click({-6.5f, -3});  // the trash can
    Seconds(2);
    EXPECT_TRUE(pan.IsEmpty()) << Names(pan);
}

TEST_F(KitchenMachinesTest, TheSodaMachineFillsItsCupsByItself) {
    FoodPlace& cup = Place("Machines/Machine_SodaMachine/Place_0");
    EXPECT_EQ(Names(cup), "SodaRaw");
    EXPECT_FALSE(Find("Machines/Machine_SodaMachine/Place_1").ActiveInHierarchy()) << "one cup at the first level";
    Seconds(2);
    EXPECT_EQ(Names(cup), "SodaReady");
}

TEST_F(KitchenMachinesTest, FriesCookInTheFryerBasketByThemselvesAndWaitOnItsTraysToBeServed) {
    FoodPlace& basket = Place("Machines/Machine_FryerMachine/Place_0");
    FoodPlace& tray = Place("Machines/Machine_FryerMachine/Ready_0");
    Click({3.5f, -3});  // the crate of raw fries
    EXPECT_EQ(Names(basket), "FriesRaw");
    Click({3.5f, -3});
    EXPECT_EQ(Names(basket), "FriesRaw") << "one batch at a time";
    Seconds(4);
    EXPECT_TRUE(basket.IsEmpty()) << "the batch leaves the basket by itself";
    EXPECT_EQ(Names(tray), "FriesReady");
    EXPECT_TRUE(Place("Machines/Machine_FryerMachine/Ready_1").IsEmpty()) << "one portion at the first level";
    Click({1.4f, -1.5f});  // a tap on the basket starts the next batch
    EXPECT_EQ(Names(basket), "FriesRaw");
    Click({2.2f, -1.5f});  // nobody ordered fries: the tray keeps them
    EXPECT_EQ(Names(tray), "FriesReady");
}

// A machine tapped as a whole gives under the tap and springs back; the grill,
// whose pans are tapped one by one, does not.
TEST_F(KitchenMachinesTest, AMachineTappedAsAWholeGivesUnderTheTap) {
    using Dozered::Kitchen::View::InteractionScaler;
    EXPECT_EQ(Find("Machines/Machine_BurgerCutletsMachine").GetComponent<InteractionScaler>(), nullptr);
    EXPECT_NE(Find("Machines/Machine_FryerMachine").GetComponent<InteractionScaler>(), nullptr);
    ASSERT_NE(Find("Machines/Machine_SodaMachine").GetComponent<InteractionScaler>(), nullptr);
    auto& body = Find("Machines/Machine_SodaMachine/Body").GetTransform();
    EXPECT_FLOAT_EQ(body.LocalScale().x, 1);
    Click({5, -2.05f});  // the soda machine's body
    EXPECT_GE(body.LocalScale().x, 0.95f);
    EXPECT_LT(body.LocalScale().x, 1.0f) << "squeezed by the tap";
    Seconds(0.3f);
    EXPECT_NEAR(body.LocalScale().x, 1.0f, 1e-4) << "back to its size";
}

// The kitchen with the build's pictures: each machine's body is drawn for what its places do.
class KitchenMachineArtTest : public KitchenMachinesTest {
protected:
    KitchenMachineArtTest() { withArt = true; }
    std::string Body(const std::string& machine) {
        auto* sprite = Find("Machines/Machine_" + machine + "/Body").GetComponent<engine::render::SpriteRenderer>();
        return sprite && sprite->GetSprite() ? sprite->GetSprite()->Name() : "";
    }
    MachineStatePicture::State StateOf(const std::string& machine) {
        auto* picture = Find("Machines/Machine_" + machine + "/Body/" + machine).GetComponent<MachineStatePicture>();
        EXPECT_NE(picture, nullptr) << machine;
        return picture ? picture->Current() : MachineStatePicture::State::Idle;
    }
};

TEST_F(KitchenMachineArtTest, AMachineIsDrawnIdleCookingReadyAndBurningAsItsPansAre) {
    using State = MachineStatePicture::State;
    EXPECT_EQ(Body("FryerMachine"), "Machine_FryerMachine_idle");
    EXPECT_EQ(Body("BurgerCutletsMachine"), "Machine_BurgerCutletsMachine_idle");
    EXPECT_EQ(Body("SodaMachine"), "Machine_SodaMachine_cooking") << "the soda machine fills its cup at once";
    Click({-2, -3});  // a raw cutlet onto the first pan
    Step();
    EXPECT_EQ(StateOf("BurgerCutletsMachine"), State::Cooking);
    EXPECT_EQ(Body("BurgerCutletsMachine"), "Machine_BurgerCutletsMachine_cooking");
    Seconds(3);  // cooked; its six seconds of burning begin
    EXPECT_EQ(Place("Machines/Machine_BurgerCutletsMachine/Place_0").FoodModels().front().ToString(), "BurgerCutletsReady");
    EXPECT_EQ(Body("BurgerCutletsMachine"), "Machine_BurgerCutletsMachine_ready");
    EXPECT_EQ(Body("SodaMachine"), "Machine_SodaMachine_ready") << "a full cup waits";
    Seconds(1);
    EXPECT_EQ(StateOf("BurgerCutletsMachine"), State::Ready) << "a third of the burn time gone";
    ASSERT_TRUE(RunUntil([&] { return StateOf("BurgerCutletsMachine") == State::Burning; }, 60 * 4)) << "burning before it burns";
    EXPECT_EQ(Body("BurgerCutletsMachine"), "Machine_BurgerCutletsMachine_burning");
    EXPECT_EQ(Place("Machines/Machine_BurgerCutletsMachine/Place_0").FoodModels().front().ToString(), "BurgerCutletsReady");
    Seconds(4);
    EXPECT_EQ(Place("Machines/Machine_BurgerCutletsMachine/Place_0").FoodModels().front().ToString(), "BurgerCutletsBurnt");
    EXPECT_EQ(StateOf("BurgerCutletsMachine"), State::Burning) << "a burnt cutlet still on the pan";
    EXPECT_EQ(StateOf("FryerMachine"), State::Idle);
}

// Round each cooking place the kitchen draws what its food does: a pan's rim
// follows its cutlet from raw to burnt with steam, then smoke, over it; the
// fryer's basket glows while it cooks; a full cup shows its tick.
// The plate's bun shows its own look alone and only its look in the dish under
// the cutlet: the place hides the one before it shows the other.
TEST_F(KitchenMachineArtTest, ABunUnderItsCutletIsDrawnOnceAsPartOfTheBurger) {
    FoodPlace& plate = Place("Plates/Plate_0");
    ASSERT_EQ(Names(plate), "Bun");
    Dozered::Kitchen::Food::FoodController* bun = plate.Info().Foods.front();
    EXPECT_EQ(DrawnLooks(*bun), (std::vector<std::string>{"SpriteFoodView"}));
    Click({-2, -3});
    Seconds(3);
    Click({-2.8f, -1.5f});  // the cooked cutlet onto the burger
    ASSERT_EQ(Names(plate), "Bun,BurgerCutletsReady");
    EXPECT_EQ(DrawnLooks(*bun), (std::vector<std::string>{"SpriteDishView"}));
    EXPECT_EQ(DrawnLooks(*plate.Info().Foods.back()), (std::vector<std::string>{"SpriteDishView"}));
}

// Thrown away, the burnt cutlet goes up in its puff of smoke and bubbles and
// leaves the pan only when the removal moment comes.
TEST_F(KitchenMachineArtTest, TheTrashPuffPlaysOverTheBurntCutletBeforeItGoes) {
    if (!Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::KitchenTrashManager>(false))
        Resolver().AddManager(std::make_shared<Dozered::Manager::KitchenTrashManager>(), this);
    FoodPlace& pan = Place("Machines/Machine_BurgerCutletsMachine/Place_0");
    auto* trash = pan.TrashFoodEffect.Get();
    ASSERT_NE(trash, nullptr) << "every place has its trash animation";
    auto* puff = trash->BaseEffect->Object()->GetComponent<engine::anim::SkeletonAnimation>();
    ASSERT_TRUE(puff->Enabled()) << "drawn from its picture";
    Click({-2, -3});
    Seconds(3 + 6);
    ASSERT_EQ(Names(pan), "BurgerCutletsBurnt");
    EXPECT_EQ(puff->GetColor().a, 0) << "nothing shows before the food is thrown away";
    Click({-6.5f, -3});  // the trash can
    Step(5);
    EXPECT_TRUE(trash->IsPlaying());
    EXPECT_GT(puff->GetColor().a, 0.3f);
    EXPECT_TRUE(trash->RandomBubbles->IsPlaying());
    EXPECT_EQ(Names(pan), "BurgerCutletsBurnt") << "the food waits for its moment";
    Seconds(Dozered::Manager::KitchenTrashManager::TrashEffectParams{}.ActualRemovalDelay);
    EXPECT_TRUE(pan.IsEmpty()) << Names(pan);
    Seconds(1);
    EXPECT_FALSE(trash->IsPlaying());
    EXPECT_EQ(puff->GetColor().a, 0);
}

class KitchenPlaceViewsTest : public KitchenMachineArtTest {
protected:
    engine::anim::SkeletonAnimation& Rim(const std::string& pan) {
        return *Find("Machines/Machine_BurgerCutletsMachine/" + pan + "/Rim").GetComponent<engine::anim::SkeletonAnimation>();
    }
    // The rim's animation and the picture it draws.
    std::pair<std::string, std::string> RimShows(const std::string& pan) {
        auto& skeleton = Rim(pan);
        const std::string animation = skeleton.State()->GetCurrent(0)->GetAnimation().name;
        const auto& picture = skeleton.Data()->FindAnimation(animation)->PictureFor(skeleton.GetSkeleton().skin);
        return {animation, picture ? picture->Name() : ""};
    }
    bool Puffing(const std::string& system) {
        return Find("Machines/Machine_BurgerCutletsMachine/Place_0/Vapours/" + system).GetComponent<engine::anim::ParticleSystem>()->IsPlaying();
    }
};

TEST_F(KitchenPlaceViewsTest, APansRimFollowsItsCutletAndTheFryersBasketGlowsWhileItCooks) {
    using Dozered::Kitchen::View::DozeredStageDependentView;
    using Dozered::Kitchen::View::DozeredSwitchAnimation;
    using Dozered::Kitchen::View::BoosterDependantSkinSwitcher;
    auto& rimObject = Find("Machines/Machine_BurgerCutletsMachine/Place_0/Rim");
    ASSERT_NE(rimObject.GetComponent<DozeredSwitchAnimation>(), nullptr);
    ASSERT_NE(rimObject.GetComponent<BoosterDependantSkinSwitcher>(), nullptr);
    ASSERT_NE(Find("Machines/Machine_BurgerCutletsMachine/Place_0/Vapours").GetComponent<Dozered::Kitchen::View::DozeredStageDependentParticleSystemView>(), nullptr);
    EXPECT_TRUE(Rim("Place_0").Enabled()) << "drawn from its pictures";
    EXPECT_EQ(RimShows("Place_0"), (std::pair<std::string, std::string>{"empty", "Place_Rim_empty"}));
    EXPECT_EQ(Rim("Place_0").GetSkeleton().skin, "basic");
    EXPECT_FALSE(Puffing("Steam"));

    Click({-2, -3});  // a raw cutlet onto the first pan
    EXPECT_EQ(RimShows("Place_0"), (std::pair<std::string, std::string>{"raw", "Place_Rim_raw"}));
    EXPECT_EQ(RimShows("Place_1").first, "empty") << "each pan its own rim";
    EXPECT_TRUE(Puffing("Steam"));
    Seconds(3);
    EXPECT_EQ(RimShows("Place_0").first, "ready");
    EXPECT_FALSE(Puffing("Steam")) << "a ready cutlet steams no more";
    Seconds(6);
    ASSERT_EQ(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")), "BurgerCutletsBurnt");
    EXPECT_EQ(RimShows("Place_0"), (std::pair<std::string, std::string>{"burnt", "Place_Rim_burnt"}));
    EXPECT_TRUE(Puffing("Smoke"));

    // The fryer's basket: its rim glows while the fries cook, rests once they are on the tray.
    auto& basket = Find("Machines/Machine_FryerMachine/Place_0/Rim");
    ASSERT_NE(basket.GetComponent<DozeredStageDependentView>(), nullptr);
    const auto basketShows = [&] { return basket.GetComponent<engine::render::SpriteRenderer>()->GetSprite()->Name(); };
    EXPECT_EQ(basketShows(), "Place_Rim_empty");
    Click({3.5f, -3});  // the crate of raw fries
    EXPECT_EQ(basketShows(), "Place_Rim_raw");
    Seconds(4);
    EXPECT_EQ(basketShows(), "Place_Rim_empty");
}

TEST_F(KitchenPlaceViewsTest, AFullCupShowsItsTick) {
    auto& tick = Find("Machines/Machine_SodaMachine/Place_0/ReadyTick");
    ASSERT_NE(Find("Machines/Machine_SodaMachine/Place_0").GetComponent<Dozered::Kitchen::Place::CustomEffectView>(), nullptr);
    EXPECT_FALSE(tick.ActiveSelf()) << "the cup is still filling";
    Seconds(2);
    ASSERT_EQ(Names(Place("Machines/Machine_SodaMachine/Place_0")), "SodaReady");
    EXPECT_TRUE(tick.ActiveSelf());
    EXPECT_EQ(tick.GetComponent<engine::render::SpriteRenderer>()->GetSprite()->Name(), "Place_Ready_Tick");
}

// The boosters that guard the pans show on them from the level's start.
class KitchenPlaceViewsBoosterTest : public KitchenPlaceViewsTest, public ::testing::WithParamInterface<BoosterType> {
protected:
    KitchenPlaceViewsBoosterTest() { activeBoosters = {GetParam()}; }
};

TEST_P(KitchenPlaceViewsBoosterTest, APansRimShowsTheBoosterThatGuardsIt) {
    if (GetParam() == BoosterType::NonStickShield) {
        // The shield lays raw cutlets on the pans by itself from the start.
        EXPECT_EQ(Rim("Place_0").GetSkeleton().skin, "shield");
        ASSERT_EQ(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")), "BurgerCutletsRaw");
        EXPECT_EQ(RimShows("Place_0"), (std::pair<std::string, std::string>{"raw", "Place_Rim_raw_shield"}));
        Seconds(3);
        EXPECT_EQ(RimShows("Place_0"), (std::pair<std::string, std::string>{"ready", "Place_Rim_ready_shield"}));
    } else {
        // Under KitchenKnight a pan cooks at once: it shows ready all level.
        EXPECT_EQ(RimShows("Place_0"), (std::pair<std::string, std::string>{"ready", "Place_Rim_ready"}));
        Click({-2, -3});
        Step(2);
        EXPECT_EQ(RimShows("Place_0").first, "ready");
    }
}

INSTANTIATE_TEST_SUITE_P(Boosters, KitchenPlaceViewsBoosterTest, ::testing::Values(BoosterType::NonStickShield, BoosterType::KitchenKnight),
                         [](const auto& info) { return info.param == BoosterType::NonStickShield ? "NonStickShield" : "KitchenKnight"; });

// Each cooking place carries both boosters' effect views under its timer
// holder; a running booster flashes its effect over its places when it comes
// and each time a place's food is ready.
class PlaceBoosterEffectsTest : public KitchenPlaceViewsTest {
protected:
    template <class View>
    View& EffectOn(const std::string& place) {
        auto* dozered = Find("Machines/Machine_BurgerCutletsMachine/" + place).GetComponent<Dozered::Kitchen::BaseDozeredPlace>();
        for (auto* holder : GetWorld().FindObjectsOfType<Dozered::Kitchen::View::DozeredTimerHolder>(true))
            if (holder->Dozered.Get() == dozered)
                if (auto* view = holder->Object()->GetComponentInChildren<View>(true)) return *view;
        ADD_FAILURE() << "no effect view over " << place;
        return *GetWorld().FindObjectOfType<View>(true);
    }
    // How visible the view's drawing is (0 when not drawn at all).
    template <class View>
    float Shown(const std::string& place) {
        auto& view = EffectOn<View>(place);
        auto* effect = view.AnimationWrapper.Get();
        if (!effect || !effect->Object()->ActiveInHierarchy()) return 0;
        const auto* skeleton = effect->Object()->template GetComponent<engine::anim::SkeletonAnimation>();
        return skeleton && skeleton->Enabled() ? skeleton->GetColor().a : 0;
    }
    std::string Playing(Dozered::Kitchen::View::BaseBoosterView& view) {
        const auto* entry = view.AnimationWrapper->Animation()->State()->GetCurrent(0);
        return view.IsAnimationActive && entry ? entry->GetAnimation().name : "";
    }
};

using Dozered::Kitchen::View::InstantDozeredBoostView;
using Dozered::Kitchen::View::NoOvercookBoostView;

TEST_F(PlaceBoosterEffectsTest, NoEffectShowsWhileNoBoosterRuns) {
    for (const char* place : {"Place_0", "Place_1", "Place_2"}) {
        EXPECT_FALSE(EffectOn<InstantDozeredBoostView>(place).IsAnimationActive) << place;
        EXPECT_FALSE(EffectOn<NoOvercookBoostView>(place).IsAnimationActive) << place;
        EXPECT_EQ(Shown<InstantDozeredBoostView>(place), 0) << place;
        EXPECT_EQ(Shown<NoOvercookBoostView>(place), 0) << place;
    }
    // The effects are drawn from their pictures.
    auto* knight = EffectOn<InstantDozeredBoostView>("Place_0").AnimationWrapper->Animation();
    EXPECT_EQ(knight->Data()->FindAnimation("activation")->picture->Name(), "Booster_KitchenKnight_Effect");
    Click({-2, -3});
    Seconds(3);
    ASSERT_EQ(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")), "BurgerCutletsReady");
    EXPECT_EQ(Shown<InstantDozeredBoostView>("Place_0"), 0) << "ready food without the booster shows nothing";
    EXPECT_EQ(Shown<NoOvercookBoostView>("Place_0"), 0);
}

TEST_F(PlaceBoosterEffectsTest, KitchenKnightBoughtInTheLevelFlashesOnEveryPlaceThenOnEachReadyFood) {
    ASSERT_TRUE(boosters->ActivateBooster(BoosterType::KitchenKnight, true));
    Step(6);
    // The machine's first level has two pans in use; the third stays off, its effect with it.
    ASSERT_FALSE(Find("Machines/Machine_BurgerCutletsMachine/Place_2").ActiveInHierarchy());
    EXPECT_EQ(Shown<InstantDozeredBoostView>("Place_2"), 0);
    for (const char* place : {"Place_0", "Place_1"}) {
        EXPECT_EQ(Playing(EffectOn<InstantDozeredBoostView>(place)), "activation") << place;
        EXPECT_GT(Shown<InstantDozeredBoostView>(place), 0.3f) << place;
    }
    Seconds(Dozered::Kitchen::View::PlaceBoosterEffects::ActivationSeconds);
    EXPECT_FALSE(EffectOn<InstantDozeredBoostView>("Place_0").IsAnimationActive) << "the activation played once";
    EXPECT_EQ(Shown<InstantDozeredBoostView>("Place_0"), 0);
    Click({-2, -3});  // a cutlet, ready at once
    Step(4);
    EXPECT_EQ(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")), "BurgerCutletsReady");
    EXPECT_EQ(Playing(EffectOn<InstantDozeredBoostView>("Place_0")), "action");
    EXPECT_GT(Shown<InstantDozeredBoostView>("Place_0"), 0.3f);
    EXPECT_EQ(Shown<InstantDozeredBoostView>("Place_1"), 0) << "only the place whose food got ready";
    Seconds(Dozered::Kitchen::View::PlaceBoosterEffects::ActionSeconds);
    EXPECT_EQ(Shown<InstantDozeredBoostView>("Place_0"), 0);
}

// A machine shows the level of its upgrade the player bought: its trim, a
// rosette at the last level, padlocks over the places the level keeps shut,
// and its burst at the first kitchen load after the purchase.
class BoughtMachineTest : public KitchenMachineArtTest {
protected:
    void BeforeKitchen() override {
        Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::UpgradesController>().SetUpgradeLevel(
            "BurgerCutletsMachineUpgrade", "BurgerPicnicParty", bought);
        QF::Events::EventManager::Subscribe<Dozered::Events::KitchenUpgradeEffect>(this, onEffect);
    }
    void TearDown() override {
        QF::Events::EventManager::Unsubscribe<Dozered::Events::KitchenUpgradeEffect>(onEffect);
        KitchenMachineArtTest::TearDown();
    }
    // The level of the cutlet machine's upgrade bought before the kitchen.
    int bought = 0;
    std::string Trim(const std::string& machine) {
        using Dozered::Kitchen::View::KitchenUpgradeViews;
        auto* skeleton = Find("Machines/Machine_" + machine + "/Body/" + KitchenUpgradeViews::TrimName).GetComponent<engine::anim::SkeletonAnimation>();
        const auto* drawn = skeleton && skeleton->Data() ? skeleton->Data()->FindAnimation(KitchenUpgradeViews::TrimAnimation) : nullptr;
        const auto& picture = drawn ? drawn->PictureFor(skeleton->GetSkeleton().skin) : nullptr;
        return picture ? picture->Name() : "";
    }
    bool Shown(const std::string& path) { return Find("Machines/" + path).ActiveInHierarchy(); }
    // The gauge's playing animation and the picture it shows.
    std::pair<std::string, std::string> Gauge(const std::string& machine) {
        using Dozered::Kitchen::View::KitchenUpgradeViews;
        auto* skeleton = Find("Machines/Machine_" + machine + "/Body/" + KitchenUpgradeViews::GaugeName).GetComponent<engine::anim::SkeletonAnimation>();
        auto* entry = skeleton && skeleton->State() ? skeleton->State()->GetCurrent(0) : nullptr;
        if (!entry) return {};
        const auto& picture = entry->GetAnimation().PictureFor(skeleton->GetSkeleton().skin);
        return {entry->GetAnimation().name + (entry->Loop() ? " loop" : ""), picture ? picture->Name() : ""};
    }
    int effects = 0;
    QF::Events::Action<Dozered::Events::KitchenUpgradeEffect> onEffect{[this](const Dozered::Events::KitchenUpgradeEffect&) { ++effects; }};
};

class KitchenUpgradeViewsTest : public BoughtMachineTest, public ::testing::WithParamInterface<int> {
protected:
    KitchenUpgradeViewsTest() { bought = GetParam(); }
};

class RosetteGlintTest : public BoughtMachineTest {
protected:
    RosetteGlintTest() { bought = 2; }
};

TEST_P(KitchenUpgradeViewsTest, AMachineLooksAsItsUpgradesLevelAndItsBurstPlaysOnce) {
    using Dozered::Kitchen::View::KitchenUpgradeViews;
    const int level = GetParam();
    // Its trim by level (steel, copper, silver), the rosette at its last level (2) only;
    // the third pan opens from level 1 on, its padlock shown before.
    EXPECT_EQ(Trim("BurgerCutletsMachine"), "Machine_Trim_" + std::to_string(level));
    // Its gauge plays the level's animation, drawn with the level's needle.
    EXPECT_EQ(Gauge("BurgerCutletsMachine"),
              std::make_pair("state_" + std::to_string(level + 1) + " loop", "Machine_Gauge_" + std::to_string(level)));
    EXPECT_EQ(Shown("Machine_BurgerCutletsMachine/Body/UpgradeBadge"), level == 2);
    EXPECT_EQ(Shown("Machine_BurgerCutletsMachine/Lock_Place_2"), level == 0);
    EXPECT_EQ(Shown("Machine_BurgerCutletsMachine/Place_2"), level > 0);
    EXPECT_EQ(Find("Machines/Machine_BurgerCutletsMachine").FindChild("Lock_Place_1"), nullptr) << "the first level has two pans: no lock over them";
    // The soda machine never bought: steel, one cup of two open, no rosette, no burst.
    EXPECT_EQ(Trim("SodaMachine"), "Machine_Trim_0");
    EXPECT_EQ(Gauge("SodaMachine"), std::make_pair(std::string("state_1 loop"), std::string("Machine_Gauge_0")));
    EXPECT_TRUE(Shown("Machine_SodaMachine/Lock_Place_1"));
    EXPECT_FALSE(Shown("Machine_SodaMachine/Place_1"));
    EXPECT_FALSE(Shown("Machine_SodaMachine/Body/UpgradeBadge"));
    EXPECT_TRUE(Find("Machines/Machine_SodaMachine/UpgradeEffect").Children().empty());

    auto& effect = Find("Machines/Machine_BurgerCutletsMachine/UpgradeEffect");
    auto upgrades = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::UpgradeManager>(false);
    ASSERT_TRUE(upgrades);
    if (level == 0) {
        EXPECT_TRUE(effect.Children().empty()) << "nothing bought, no burst";
        EXPECT_EQ(effects, 0);
        return;
    }
    ASSERT_EQ(effect.Children().size(), 1u) << "the burst's copy";
    auto& copy = *effect.Children().front();
    EXPECT_NE(copy.GetComponent<Dozered::Kitchen::View::UpgradeEffectView>(), nullptr);
    auto* burst = copy.GetComponent<engine::anim::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    ASSERT_TRUE(burst->Picture());
    EXPECT_EQ(burst->Picture()->Name(), KitchenUpgradeViews::EffectPicture);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_EQ(effects, 1) << "the upgrade's sound is asked for once";
    EXPECT_TRUE(upgrades->IsShownUpgradeInRestaurant("BurgerCutletsMachineUpgrade")) << "the next load shows no burst";
    Seconds(KitchenUpgradeViews::EffectSeconds + 0.1f);
    EXPECT_FALSE(burst->IsPlaying()) << "played once";
}

TEST_F(RosetteGlintTest, TheRosettesGlintFadesOutAndInForAsLongAsItShows) {
    using Dozered::Kitchen::View::KitchenUpgradeViews;
    auto& badge = Find("Machines/Machine_BurgerCutletsMachine/Body/UpgradeBadge");
    ASSERT_TRUE(badge.ActiveInHierarchy());
    auto* glint = badge.FindChild("Sparkle")->GetComponent<engine::render::SpriteRenderer>();
    ASSERT_TRUE(glint->GetSprite());
    EXPECT_EQ(glint->GetSprite()->Name(), KitchenUpgradeViews::SparklePicture);
    const float start = glint->GetColor().a;
    Seconds(KitchenUpgradeViews::SparkleSeconds / 2);
    const float half = glint->GetColor().a;
    EXPECT_LT(half, start);
    EXPECT_GT(half, 0.2f);
    Seconds(KitchenUpgradeViews::SparkleSeconds / 2);
    EXPECT_LT(glint->GetColor().a, 0.1f) << "faded out over its duration";
    Seconds(KitchenUpgradeViews::SparkleSeconds);
    EXPECT_GT(glint->GetColor().a, 0.9f) << "and back in";
    // Hidden, its fade stops where it is.
    badge.SetActive(false);
    const float stopped = glint->GetColor().a;
    Seconds(KitchenUpgradeViews::SparkleSeconds / 2);
    EXPECT_EQ(glint->GetColor().a, stopped);
}

INSTANTIATE_TEST_SUITE_P(Levels, KitchenUpgradeViewsTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The knight's and the shield's objects on the cooking places: shown by the
// boosters running from the level's start, and played as the food is finished.
class PlaceKnightAndShieldTest : public KitchenMachineArtTest, public ::testing::WithParamInterface<BoosterType> {
protected:
    PlaceKnightAndShieldTest() { activeBoosters = {GetParam()}; }
    GameObject& Pan() { return Find("Machines/Machine_BurgerCutletsMachine/Place_0"); }
    static float Alpha(Dozered::Kitchen::Place::SkeletalAnimationWrapper* animation) {
        if (!animation || !animation->Object()->ActiveInHierarchy()) return 0;
        return animation->Object()->GetComponent<engine::anim::SkeletonAnimation>()->GetColor().a;
    }
    float ShieldAlpha() {
        auto* shield = Pan().GetComponent<Dozered::Kitchen::BaseDozeredPlace>()->NonStickShieldEffect.Get();
        return shield ? Alpha(shield->Effect->Animation.Get()) : -1;
    }
};

TEST_P(PlaceKnightAndShieldTest, TheBoostersObjectsShowOnlyWhileTheirBoosterRuns) {
    const bool knight = GetParam() == BoosterType::KitchenKnight;
    Step();
    EXPECT_EQ(Find("Machines/Machine_BurgerCutletsMachine/KitchenKnightPatch").ActiveSelf(), knight);
    EXPECT_EQ(Pan().FindChild("KitchenKnightFoodPatch")->ActiveSelf(), knight);
    EXPECT_EQ(Pan().FindChild("NonStickShieldEffect")->ActiveSelf(), !knight);
    auto* sparkle = Place("Machines/Machine_BurgerCutletsMachine/Place_0").OrlaneKnightEffect.Get();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->Stars->Object()->ActiveSelf());

    Click({-2, -3});  // a cutlet: ready at once under KitchenKnight
    if (!knight) Seconds(3);
    ASSERT_EQ(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")), "BurgerCutletsReady");
    Step(4);
    // The stars and the glow sparkle over the finished cutlet under KitchenKnight alone.
    EXPECT_EQ(Alpha(sparkle->Stars.Get()) > 0.3f, knight);
    EXPECT_EQ(Alpha(sparkle->Glow.Get()) > 0.3f, knight);
    // The shield rises over the finished food under NonStickShield alone.
    Seconds(0.4f);
    EXPECT_EQ(ShieldAlpha() > 0.9f, !knight) << ShieldAlpha();
    Seconds(Dozered::Kitchen::View::KitchenPlaceEffects::KnightSeconds);
    EXPECT_FALSE(sparkle->Stars->Object()->ActiveSelf()) << "the stars go when their animation ends";
    EXPECT_FALSE(sparkle->Glow->Object()->ActiveSelf());
    Click({-2.8f, -1.5f});  // the ready cutlet onto its burger
    // (NonStickShield puts the next raw cutlet on the emptied pan.)
    ASSERT_NE(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")), "BurgerCutletsReady");
    Seconds(0.4f);
    EXPECT_EQ(ShieldAlpha(), 0) << "the shield goes with the food";
}

INSTANTIATE_TEST_SUITE_P(Boosters, PlaceKnightAndShieldTest, ::testing::Values(BoosterType::NonStickShield, BoosterType::KitchenKnight),
                         [](const auto& info) { return info.param == BoosterType::NonStickShield ? "NonStickShield" : "KitchenKnight"; });

class PlaceShieldEffectsTest : public PlaceBoosterEffectsTest {
protected:
    PlaceShieldEffectsTest() { activeBoosters = {BoosterType::NonStickShield}; }
};

TEST_F(PlaceShieldEffectsTest, TheShieldShowsOverReadyFoodAndGoesWhenTheFoodIsTaken) {
    // Active from the level's start: its activation plays without an event.
    EXPECT_EQ(Playing(EffectOn<NoOvercookBoostView>("Place_0")), "activation");
    Seconds(Dozered::Kitchen::View::PlaceBoosterEffects::ActivationSeconds);
    EXPECT_EQ(Shown<NoOvercookBoostView>("Place_0"), 0);
    ASSERT_EQ(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")), "BurgerCutletsRaw");
    ASSERT_TRUE(RunUntil([&] { return Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")) == "BurgerCutletsReady"; }, 60 * 4));
    Step(3);
    EXPECT_EQ(Playing(EffectOn<NoOvercookBoostView>("Place_0")), "action");
    EXPECT_GT(Shown<NoOvercookBoostView>("Place_0"), 0.3f);
    EXPECT_EQ(Shown<InstantDozeredBoostView>("Place_0"), 0) << "KitchenKnight does not run";
    Click({-2.8f, -1.5f});  // the ready cutlet onto its burger
    Step(2);
    EXPECT_NE(Names(Place("Machines/Machine_BurgerCutletsMachine/Place_0")), "BurgerCutletsReady");
    EXPECT_EQ(Shown<NoOvercookBoostView>("Place_0"), 0) << "the taken food's shield is gone at once";
}

// The same clicks in a real window: what they cook is drawn where it lies.
class KitchenCookingScreenshotTest : public KitchenClicks<viewstest::KitchenWindowOf<CookingScene>> {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        if (IsSkipped()) return;
        // The foods are drawn from their pictures; the machines and plates stay as their stand-ins.
        ASSERT_EQ(viewstest::CacheBuiltInBurgerPictures({"Bun", "BurgerCutletsRaw", "BurgerCutletsReady"}), 3u)
            << "the build drew no foods into " << HM_BUILTIN_ART_DIR;
        StartKitchen();
    }
    // Whether some pixel of the small box around the world point has the colour
    // (a food is a small stand-in, mostly its label).
    static bool Drawn(const engine::sdl::Image& image, Vector2 world, engine::Color color) {
        const float unit = engine::Screen::Height() / 10.0f;
        for (float dx = -0.3f; dx <= 0.3f; dx += 0.03f)
            for (float dy = -0.15f; dy <= 0.15f; dy += 0.03f) {
                const int x = static_cast<int>(engine::Screen::Width() / 2.0f + (world.x + dx) * unit);
                const int y = static_cast<int>(engine::Screen::Height() / 2.0f - (world.y + dy) * unit);
                if (testkit::Near(image.At(x, y), color)) return true;
            }
        return false;
    }
};

TEST_F(KitchenCookingScreenshotTest, AClickedCutletCooksOnItsPanAndJoinsTheBurger) {
    using engine::render::StandIn;
    const Vector2 pan{-2.8f, -1.5f}, plate{-5.8f, -1.5f};
    Click({-2, -3});
    Step(5);
    auto image = testkit::TakeScreenshot(this->DataDir() / "raw.png");
    ASSERT_TRUE(image);
    // The fills of the foods' pictures.
    const engine::Color rawCutlet{0xef / 255.0f, 0x8f / 255.0f, 0x8f / 255.0f, 1}, readyCutlet{0x8a / 255.0f, 0x4b / 255.0f, 0x2a / 255.0f, 1},
        bun{0xe8 / 255.0f, 0xa2 / 255.0f, 0x4a / 255.0f, 1};
    EXPECT_TRUE(Drawn(*image, pan, rawCutlet)) << "the raw cutlet on the first pan";

    Seconds(3);
    Click(pan);
    Step(30);  // the cutlet's flight to the plate
    image = testkit::TakeScreenshot(this->DataDir() / "burger.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(Drawn(*image, pan, readyCutlet)) << "the pan is empty again";
    EXPECT_TRUE(Drawn(*image, {plate.x, plate.y - 0.15f}, bun)) << "the bun on the first plate, its bottom under the cutlet";
    EXPECT_TRUE(Drawn(*image, {plate.x, plate.y + 0.12f}, readyCutlet)) << "the cutlet stacked a layer above the bun";
}

// With every picture the build drew: a pan's rim glows round a raw cutlet in the window.
class KitchenPlaceViewsScreenshotTest : public KitchenCookingScreenshotTest {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        if (IsSkipped()) return;
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
        StartKitchen();
    }
};

TEST_F(KitchenPlaceViewsScreenshotTest, ARawCutletsPanGlowsOrangeAndTheOtherPanDoesNot) {
    // A rim's line runs 0.3 units left and right of its pan's middle: the first
    // pan's left side, the second pan's right side (away from the first pan's).
    const Vector2 pan{-2.8f - 0.3f, -1.5f}, otherPan{-2.0f + 0.3f, -1.5f}, rim{0, 0};
    const engine::Color glow{0xff / 255.0f, 0xc5 / 255.0f, 0x3d / 255.0f, 1};
    auto image = testkit::TakeScreenshot(this->DataDir() / "empty_pans.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(Drawn(*image, {pan.x + rim.x, pan.y + rim.y}, glow)) << "an empty pan has a plain rim";
    Click({-2, -3});
    Step(5);
    image = testkit::TakeScreenshot(this->DataDir() / "raw_pan.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, {pan.x + rim.x, pan.y + rim.y}, glow)) << "the raw cutlet's pan glows";
    EXPECT_FALSE(Drawn(*image, {otherPan.x + rim.x, otherPan.y + rim.y}, glow)) << "the empty pan beside it does not";
}

TEST_F(KitchenPlaceViewsScreenshotTest, APanTheFirstLevelKeepsShutIsDrawnUnderItsPadlock) {
    // The padlock's gold body, just under the middle of the third pan, right of its keyhole; the first pan has none.
    const engine::Color padlock{0xff / 255.0f, 0xc5 / 255.0f, 0x3d / 255.0f, 1};
    auto image = testkit::TakeScreenshot(this->DataDir() / "shut_pan.png");
    ASSERT_TRUE(image);
    const float unit = engine::Screen::Height() / 10.0f;
    const auto at = [&](Vector2 world) {
        return image->At(static_cast<int>(engine::Screen::Width() / 2.0f + world.x * unit), static_cast<int>(engine::Screen::Height() / 2.0f - world.y * unit));
    };
    EXPECT_TRUE(testkit::Near(at({-1.12f, -1.57f}), padlock)) << "the third pan's padlock";
    EXPECT_FALSE(testkit::Near(at({-2.72f, -1.57f}), padlock)) << "the first pan is open";
}

// With the cutlet machine's upgrade bought twice (its last level) and KitchenKnight
// bought in the level: its silver trim and its rosette on the machine's body,
// its third pan open, the knives flashing over its pans.
class KitchenUpgradeAndBoosterScreenshotTest : public KitchenCookingScreenshotTest {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        if (IsSkipped()) return;
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
        Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::UpgradesController>().SetUpgradeLevel(
            "BurgerCutletsMachineUpgrade", "BurgerPicnicParty", 2);
        StartKitchen();
    }
};

TEST_F(KitchenUpgradeAndBoosterScreenshotTest, TheMachinesTrimRosetteAndTheKnivesFlashAreDrawn) {
    // The burst's gold, the silver trim's face, the rosette's gold, the lock's plate, the knives' blades.
    const engine::Color gold{0xff / 255.0f, 0xd2 / 255.0f, 0x3f / 255.0f, 1}, silver{0xc8 / 255.0f, 0xd0 / 255.0f, 0xd8 / 255.0f, 1},
        rosette{0xff / 255.0f, 0xc5 / 255.0f, 0x3d / 255.0f, 1}, blade{0xee / 255.0f, 0xf3 / 255.0f, 0xf7 / 255.0f, 1},
        padlock{0xff / 255.0f, 0xc5 / 255.0f, 0x3d / 255.0f, 1};
    // The body spans the pans 0.4 units beyond each (x -3.2 .. -0.8), 0.55 under the places, 0.5 high:
    // the trim along its foot, the rosette on its top right corner.
    const Vector2 trim{-2.5f, -1.5f - 0.55f - 0.19f}, badge{-2 + 1.2f - 0.15f, -1.5f - 0.55f + 0.25f}, thirdPan{-1.2f, -1.5f};
    const Vector2 pan{-2.8f, -1.5f};
    // The purchase's burst over the machine plays once at the kitchen's start.
    const Vector2 burst{-2, -1.3f};
    auto image = testkit::TakeScreenshot(this->DataDir() / "burst.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, burst, gold)) << "the upgrade's burst";
    Seconds(Dozered::Kitchen::View::KitchenUpgradeViews::EffectSeconds + 0.1f);
    image = testkit::TakeScreenshot(this->DataDir() / "upgraded.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, trim, silver)) << "the last level's silver trim";
    EXPECT_TRUE(Drawn(*image, badge, rosette)) << "the rosette of the last level";
    // The gauge's dial, on the body's top left corner: its green arc.
    const engine::Color dialGreen{0x6b / 255.0f, 0xbf / 255.0f, 0x59 / 255.0f, 1};
    EXPECT_TRUE(Drawn(*image, {-3.2f + 0.25f, -1.5f - 0.55f + 0.25f - 0.17f}, dialGreen)) << "the upgrade's gauge";
    // The padlock's body sits just under the middle of the place it shuts, right of its keyhole.
    const float unit = engine::Screen::Height() / 10.0f;
    const auto lockBody = image->At(static_cast<int>(engine::Screen::Width() / 2.0f + (thirdPan.x + 0.08f) * unit),
                                    static_cast<int>(engine::Screen::Height() / 2.0f - (thirdPan.y - 0.07f) * unit));
    EXPECT_FALSE(testkit::Near(lockBody, padlock)) << "the third pan is open: no padlock over it";
    EXPECT_FALSE(Drawn(*image, pan, blade)) << "no knives yet";
    ASSERT_TRUE(boosters->ActivateBooster(BoosterType::KitchenKnight, true));
    Step(10);  // the flash at its brightest
    image = testkit::TakeScreenshot(this->DataDir() / "knives.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, pan, blade)) << "the knives over the first pan";
    EXPECT_TRUE(Drawn(*image, {pan.x + 0.8f, pan.y}, blade)) << "and over the second";
    Seconds(1);
    image = testkit::TakeScreenshot(this->DataDir() / "knives_gone.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(Drawn(*image, pan, blade)) << "the flash is over";
}

// KitchenKnight running from the level's start: its pennant on the cutlet
// machine and its stars over a cutlet finished at once; then, without it, the
// trash's puff over a burnt cutlet thrown away.
class KitchenPlaceEffectsScreenshotTest : public KitchenCookingScreenshotTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        if (IsSkipped()) return;
        ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
        if (!Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::KitchenTrashManager>(false))
            Resolver().AddManager(std::make_shared<Dozered::Manager::KitchenTrashManager>(), this);
        if (GetParam()) boosters->ActivateBooster(BoosterType::KitchenKnight, false);
        StartKitchen();
    }
    // Pixels of the box round the world point for which the test holds.
    template <class Test>
    static int Count(const engine::sdl::Image& image, Vector2 world, float half, Test test) {
        const float unit = engine::Screen::Height() / 10.0f;
        int count = 0;
        for (int x = static_cast<int>(engine::Screen::Width() / 2.0f + (world.x - half) * unit);
             x <= static_cast<int>(engine::Screen::Width() / 2.0f + (world.x + half) * unit); ++x)
            for (int y = static_cast<int>(engine::Screen::Height() / 2.0f - (world.y + half) * unit);
                 y <= static_cast<int>(engine::Screen::Height() / 2.0f - (world.y - half) * unit); ++y)
                if (test(image.At(x, y))) ++count;
        return count;
    }
    static int Channel(uint32_t rgba, int i) { return static_cast<int>((rgba >> (24 - 8 * i)) & 0xFF); }
    // The stars' light gold: bright red and green, little blue.
    static bool StarGold(uint32_t p) { return Channel(p, 0) > 235 && Channel(p, 1) > 185 && Channel(p, 2) < 120; }
    Vector2 World(const std::string& path) {
        const engine::Vector3 at = Find(path).GetTransform().Position();
        return {at.x, at.y};
    }
};

TEST_P(KitchenPlaceEffectsScreenshotTest, TheKnightsPennantAndStarsAndTheTrashPuffAreDrawn) {
    const Vector2 pan = World("Machines/Machine_BurgerCutletsMachine/Place_0");
    const Vector2 pennant = World("Machines/Machine_BurgerCutletsMachine/KitchenKnightPatch");
    const engine::Color purple{0x7a / 255.0f, 0x4f / 255.0f, 0xb8 / 255.0f, 1};
    const auto purpleAt = [&](const engine::sdl::Image& image) {
        return Count(image, pennant, 0.15f, [&](uint32_t p) { return static_cast<bool>(testkit::Near(p, purple)); });
    };
    auto image = testkit::TakeScreenshot(this->DataDir() / (GetParam() ? "knight_start.png" : "plain_start.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(purpleAt(*image) > 20, GetParam()) << "the pennant hangs on the machine only under KitchenKnight";
    if (GetParam()) {
        const int goldBefore = Count(*image, pan, 0.45f, StarGold);
        Click({-2, -3});  // a cutlet, ready at once
        Step(9);          // the stars at their brightest
        image = testkit::TakeScreenshot(this->DataDir() / "knight_stars.png");
        ASSERT_TRUE(image);
        EXPECT_GT(Count(*image, pan, 0.45f, StarGold), goldBefore + 100) << "the stars over the finished cutlet";
        Seconds(Dozered::Kitchen::View::KitchenPlaceEffects::KnightSeconds);
        image = testkit::TakeScreenshot(this->DataDir() / "knight_stars_gone.png");
        ASSERT_TRUE(image);
        EXPECT_LT(Count(*image, pan, 0.45f, StarGold), goldBefore + 100) << "the sparkle is over";
        return;
    }
    // The puff's light grey, a little faded while it flares.
    const auto greyAt = [&](const engine::sdl::Image& shot) {
        return Count(shot, pan, 0.4f, [](uint32_t p) {
            const int r = Channel(p, 0), g = Channel(p, 1), b = Channel(p, 2);
            return r > 150 && r < 225 && std::abs(r - g) < 25 && std::abs(g - b) < 25;
        });
    };
    Click({-2, -3});
    Seconds(3 + 6);
    image = testkit::TakeScreenshot(this->DataDir() / "burnt.png");
    ASSERT_TRUE(image);
    const int greyBefore = greyAt(*image);
    Click({-6.5f, -3});  // the trash can
    Step(6);  // the puff at its brightest
    image = testkit::TakeScreenshot(this->DataDir() / "trash_puff.png");
    ASSERT_TRUE(image);
    EXPECT_GT(greyAt(*image), greyBefore + 30) << "the puff over the burnt cutlet";
}

INSTANTIATE_TEST_SUITE_P(Boosters, KitchenPlaceEffectsScreenshotTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "KitchenKnight" : "NoBooster"; });

// Each machine of the built-in kitchen animates its cooking.
using BuiltInKitchen = CookingScene;

TEST_F(BuiltInKitchen, EachMachineShowsItsCookingWhileAPlaceCooks) {
    auto result = Assemble(true);
    ASSERT_NE(result.layout, nullptr);
    const auto skeleton = [&](const std::string& machine) {
        engine::GameObject* object = result.layout->FindChild("Machines/Machine_" + machine + "/Body/" + machine);
        EXPECT_NE(object, nullptr) << machine;
        return object ? object->GetComponent<engine::anim::SkeletonAnimation>() : nullptr;
    };
    auto* soda = skeleton("SodaMachine");
    auto* fryer = skeleton("FryerMachine");
    ASSERT_TRUE(soda && fryer && skeleton("BurgerCutletsMachine"));
    Step(2);
    // The soda machine fills its own cups and cooks them; its one-second loop spans the dozered time.
    auto* cup = result.layout->FindChild("Machines/Machine_SodaMachine/Place_0")->GetComponent<Dozered::Kitchen::BaseDozeredPlace>();
    ASSERT_TRUE(cup->IsDozered());
    EXPECT_NEAR(soda->TimeScale(), 1.0f / cup->DozeredTime(), 1e-4);
    EXPECT_EQ(fryer->TimeScale(), 0);
    EXPECT_EQ(fryer->State()->GetCurrent(0)->GetAnimation().name, Dozered::Kitchen::View::MachineCookingAnimation::AnimationName);
    ASSERT_TRUE(RunUntil([&] { return !cup->IsDozered(); }));
    Step();
    EXPECT_EQ(soda->TimeScale(), 0);
    EXPECT_NEAR(soda->State()->GetCurrent(0)->TrackTime(), 0, 1e-6);
}

}  // namespace

namespace {

// Each decoration draws its first level's picture from the moment the kitchen is built, before
// the kitchen starts its components: no stand-in is drawn while its upgrade's level is unknown.
class KitchenDecorArtTest : public CookingScene {};

TEST_F(KitchenDecorArtTest, EachDecorationDrawsItsFirstLevelsPictureFromTheStart) {
    ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    // The layout read here comes from the bundle's source, without the drawn pictures: its decorations
    // get the build's, as the packed bundle gives them.
    const auto layout = Dozered::Core::State::GameState::Instance()
                            ->Require<::Dozered::Core::Controller::TemplatesController>()
                            .GetTemplateFromCache<Dozered::Kitchen::KitchenLayout>();
    ASSERT_TRUE(layout && layout->Object());
    const auto pictures = [](const std::string& name) {
        return std::vector<Dozered::Meta::Scene::SpritePtr>{Dozered::Common::UI::UiArt::Find(name + "_0"),
                                                            Dozered::Common::UI::UiArt::Find(name + "_1")};
    };
    layout->Object()->FindChild("Decor/StationSign")->GetComponent<Dozered::Meta::Scene::UpgradeSpritePresenter>()->LevelSprites =
        pictures("StationSign");
    layout->Object()->FindChild("Decor/PlateRack")->GetComponent<Dozered::Meta::Scene::SpriteByUpgradeSelector>()->LevelSprites =
        pictures("PlateRack");
    const auto result = Assemble(false);
    ASSERT_NE(result.layout, nullptr);
    for (const auto& [path, picture] : {std::pair{"Decor/StationSign", "StationSign_0"}, std::pair{"Decor/PlateRack", "PlateRack_0"}}) {
        auto* decor = result.layout->FindChild(path);
        ASSERT_TRUE(decor) << path;
        auto* renderer = decor->GetComponent<engine::render::SpriteRenderer>();
        ASSERT_TRUE(renderer && renderer->GetSprite()) << path << " draws its stand-in";
        EXPECT_EQ(renderer->GetSprite()->Name(), picture);
    }
}

// The room's decorations come with the layout: the station's sign follows its
// upgrade's bought level when the kitchen starts its components, the plate rack
// when it starts itself; each draws on a renderer of its own.
TEST_F(KitchenMachineArtTest, TheRoomsDecorationsFollowTheirUpgradesLevels) {
    auto* sign = Find("Decor/StationSign").GetComponent<Dozered::Meta::Scene::UpgradeSpritePresenter>();
    auto* rack = Find("Decor/PlateRack").GetComponent<Dozered::Meta::Scene::SpriteByUpgradeSelector>();
    ASSERT_TRUE(sign && rack);
    EXPECT_EQ(sign->Upgrade, "BurgerStationUpgrade");
    EXPECT_EQ(sign->LevelSprites.size(), 2u);
    EXPECT_EQ(rack->Upgrade, "BurgerPlatesUpgrade");
    EXPECT_TRUE(sign->Object()->GetComponent<engine::render::SpriteRenderer>());
    EXPECT_TRUE(rack->Object()->GetComponent<engine::render::SpriteRenderer>());
    EXPECT_EQ(sign->CurLevel(), 0);
    EXPECT_EQ(rack->CurLevel(), 0);
    Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::UpgradesController>().SetUpgradeLevel("BurgerStationUpgrade", "BurgerPicnicParty", 1);
    sign->Init(starter);
    EXPECT_EQ(sign->CurLevel(), 1);
    sign->ChangeUpgrade();
    EXPECT_EQ(sign->CurLevel(), 0);  // past the last picture, back to the first
}

}  // namespace

namespace {

using Dozered::Kitchen::View::FoodTapGlow;

// A tapped food lights up whatever the tap does; one that nothing takes also
// shakes on its place, so no tap on a food goes without an answer.
TEST_F(KitchenMachineArtTest, ATappedFoodLightsUpForAMomentAndShakesWhenNothingTakesIt) {
    const std::string pan = "Machines/Machine_BurgerCutletsMachine/Place_0";
    const auto glow = [&](const std::string& place) {
        engine::GameObject* ring = Find(place).FindChild(FoodTapGlow::ObjectName);
        return ring ? ring->GetComponent<FoodTapGlow>() : nullptr;
    };
    ASSERT_NE(glow(pan), nullptr);
    ASSERT_NE(glow("Plates/Plate_0"), nullptr);
    EXPECT_EQ(glow("Machines/Machine_SodaMachine/Place_0"), nullptr) << "the soda machine is tapped as a whole and gives under the tap";
    EXPECT_EQ(glow(pan)->Shown(), 0) << "dark until a tap";

    Click({-2, -3});  // the crate: a raw cutlet onto the first pan, no food tapped
    EXPECT_EQ(glow(pan)->Shown(), 0);
    Seconds(0.5f);  // past the shake of its arrival
    engine::Transform& food = Place(pan).PlaceForFoods()->GetTransform();
    const float rest = food.LocalScale().x;

    Click({-2.8f, -1.5f});  // the raw cutlet: not ready, nothing takes it
    Step(2);
    EXPECT_EQ(Names(Place(pan)), "BurgerCutletsRaw");
    EXPECT_GT(glow(pan)->Shown(), 0.9f) << "lit at once";
    EXPECT_NE(food.LocalScale().x, rest) << "the food shakes: the tap could not act";
    EXPECT_EQ(glow("Plates/Plate_0")->Shown(), 0) << "only the tapped food lights";
    Seconds(FoodTapGlow::SwellSeconds);
    EXPECT_GT(glow(pan)->Shown(), 0.1f);
    EXPECT_LT(glow(pan)->Shown(), 0.9f) << "fading";
    Seconds(FoodTapGlow::Seconds);
    EXPECT_EQ(glow(pan)->Shown(), 0) << "and gone";
    EXPECT_FLOAT_EQ(food.LocalScale().x, rest);

    Seconds(3);  // cooked
    ASSERT_EQ(Names(Place(pan)), "BurgerCutletsReady");
    Click({-2.8f, -1.5f});  // the ready cutlet onto the burger
    Step(2);
    EXPECT_TRUE(Place(pan).IsEmpty());
    EXPECT_GT(glow(pan)->Shown(), 0.9f) << "a tap that acts lights as well";
    EXPECT_FLOAT_EQ(food.LocalScale().x, rest) << "and shakes nothing";
    Seconds(FoodTapGlow::Seconds + 0.05f);
    EXPECT_EQ(glow(pan)->Shown(), 0);

    Click({-2.8f, -1.5f});  // the empty pan: no food to light
    EXPECT_EQ(glow(pan)->Shown(), 0);
}

// In the window: the ring of light round a tapped raw cutlet, gone a moment later.
TEST_F(KitchenPlaceViewsScreenshotTest, ATappedCutletIsRingedWithLightForAMoment) {
    const Vector2 pan{-2.8f, -1.5f};
    // The ring runs a third of a unit left and right of the pan's middle.
    const Vector2 left{pan.x - 0.33f, pan.y}, right{pan.x + 0.33f, pan.y};
    const engine::Color ring{0xff / 255.0f, 0xe4 / 255.0f, 0x5c / 255.0f, 1};
    Click({-2, -3});
    Seconds(0.5f);
    auto image = testkit::TakeScreenshot(this->DataDir() / "untapped.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(Drawn(*image, left, ring)) << "no ring before the tap";
    Click(pan);
    Step(2);
    image = testkit::TakeScreenshot(this->DataDir() / "tapped.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, left, ring)) << "the ring left of the tapped cutlet";
    EXPECT_TRUE(Drawn(*image, right, ring)) << "and right of it";
    EXPECT_FALSE(Drawn(*image, {pan.x + 0.8f + 0.33f, pan.y}, ring)) << "the other pan has none";
    Seconds(FoodTapGlow::Seconds + 0.1f);
    image = testkit::TakeScreenshot(this->DataDir() / "after.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(Drawn(*image, left, ring)) << "gone a moment later";
}

}  // namespace
