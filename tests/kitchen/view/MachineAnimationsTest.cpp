/*
 * Drives the kitchen's machine animation views through simulated frames and checks what a player
 * would see: current animations, playback speeds, skins, sprites, positions and step events. Tests
 * build skeletons by hand with known lengths, wire them into a view, initialise it, then feed food
 * into a dozered place or fire the matching event and step time forward. Expected speeds come from
 * the simple ratio of animation seconds to cooking seconds, so the lengths chosen in the setup and
 * the numbers in the assertions belong together. Fixtures for the teapot, the coconut machine, the
 * cutter and the conveyor build on one shared base that holds the skeleton, grill, pause and time
 * helpers. Order matters throughout: view fields and starting boosters are set before Init, and
 * events are fired after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/LevelEvents.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "kitchen/view/anim/AutoCuttingAnimationView.h"
#include "kitchen/view/anim/ConveyorAnimation.h"
#include "kitchen/view/anim/DozeredAnimations.h"
#include "kitchen/view/anim/MachineCookingAnimation.h"
#include "kitchen/view/anim/PouringAnimations.h"
#include "kitchen/view/anim/PouringFollowers.h"
#include "kitchen/view/anim/PouringSequences.h"
#include "tests/foundation/LogCapture.h"
#include "tests/kitchen/play/CookingFixture.h"

namespace {

using namespace Dozered::Kitchen::View;
using Dozered::Kitchen::BaseDozeredPlace;
using Dozered::Kitchen::DefaultDozeredPlace;
using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::PlaceGroup;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::UpgradeModel;
using QF::Events::EventManager;
using Type = PouringAnimationType;
using Anims = std::vector<std::pair<std::string, float>>;
namespace Events = Dozered::Events;

// Shared base for the machine tests. Helpers hand out references to components that live in the
// fixture's world, so a test keeps references or handles and deletes nothing.
class MachineAnimationsTest : public kitchentest::CookingFixture {
protected:
    // A skeleton with the animations (name, seconds) and its wrapper.
    SkeletalAnimationWrapper& Skeleton(const std::string& name, const Anims& animations) {
        auto& object = GetWorld().CreateObject(name);
        // The data is built fresh for each call, so two skeletons never share animation lengths.
        // The third field of an animation stays empty, and "default" is the single skin listed;
        // tests that expect other skin names compare the skin string the view has set.
        auto data = std::make_shared<engine::anim::SkeletonData>();
        data->name = name;
        for (const auto& [animation, seconds] : animations) data->animations.push_back({animation, seconds, {}});
        data->skins = {"default"};
        object.AddComponent<engine::anim::SkeletonAnimation>().SetData(data);
        return object.AddComponent<SkeletalAnimationWrapper>();
    }
    // Looks at track 0, the track on which the tests follow the machines. The result is null when
    // nothing has been set on that track, so callers that dereference it must first be sure that
    // an animation is playing.
    static engine::anim::TrackEntry* Entry(SkeletalAnimationWrapper& wrapper) { return wrapper.Animation()->State()->GetCurrent(0); }
    static std::string Current(SkeletalAnimationWrapper& wrapper) {
        auto* entry = Entry(wrapper);
        // An empty track reads as an empty name, so a comparison with an animation name simply
        // fails instead of dereferencing null. The EXPECT_NE checks on the knife rely on this,
        // because the knife may not have played anything yet.
        return entry ? entry->GetAnimation().name : "";
    }
    // This is the speed of the whole skeleton. Queue entries carry a TimeScale of their own, which
    // some tests check separately, and a speed of 0 is how a stopped or paused machine shows up
    // here.
    static float Speed(SkeletalAnimationWrapper& wrapper) { return wrapper.Animation()->TimeScale(); }

    // A grill whose dozered time is the given one.
    DefaultDozeredPlace& Grill(const std::string& name, float dozeredSeconds) {
        auto& grill = MakeDozeredPlace(name);
        // The level info is copied, changed and set again, so the rest of the level's values stay
        // as the fixture made them. Changing the copy alone has no effect on the place until
        // SetUpgradeLevelInfo is called.
        auto level = *grill.UpgradeLevelInfo();
        level.DozeredTime = QF::Utils::TimeDelta::FromSec(dozeredSeconds);
        grill.SetUpgradeLevelInfo(level);
        return grill;
    }
    // A looping one-second flame over the grill, not yet set up.
    DozeredAnimation& Flame(BaseDozeredPlace& grill) {
        auto& skeleton = Skeleton("Flame", {{"cook", 1.0f}});
        // The loop is set up on the wrapper before the view gets its handle. Init is left to the
        // test, so that fields such as DelayBeforePlayingAnim can still be filled in first.
        skeleton.SetupAnimation("cook", true, 0);
        auto& animation = Add<DozeredAnimation>("FlameView");
        animation.DozeredPlaces = {grill.HandleAs<BaseDozeredPlace>()};
        animation.Animation = skeleton.HandleAs<SkeletalAnimationWrapper>();
        return animation;
    }
    // Puts the component on a new object of its own. Where a component has to share an object with
    // another one, the tests call Object()->AddComponent instead.
    template <class T>
    T& Add(const std::string& name) {
        return GetWorld().CreateObject(name).AddComponent<T>();
    }
    // Fires the game-wide pause event, which reaches the views through the event manager. SetPause
    // on a pouring behaviour is a different path and pauses that behaviour directly.
    static void Pause(bool paused) { EventManager::Fire(Events::OnPauseChanged{paused}); }
    // Rounds to the nearest whole frame; a bare cast would drop a frame whenever the division
    // lands just below a whole number. The time simulated can therefore differ from the request by
    // up to half a frame, which is one reason for the tolerances in the checks.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / FrameTime + 0.5f)); }
    // Frames until the predicate holds, in seconds.
    float SecondsUntil(const std::function<bool()>& predicate, int maxFrames = 1200) {
        int frames = 0;
        // The predicate is tested before the first step, so a condition that already holds gives
        // 0. Reaching maxFrames is not reported: the capped time is returned as if the condition
        // had come true, so callers check the time or the state afterwards.
        while (!predicate() && frames < maxFrames) {
            Step();
            ++frames;
        }
        return static_cast<float>(frames) * FrameTime;
    }
};

// --- dozered-place animations ---

TEST_F(MachineAnimationsTest, TheStartDelayStandsStillWhileTheGameIsPaused) {
    auto& grill = Grill("Grill", 3);
    auto& animation = Flame(grill);
    auto& skeleton = *animation.Animation;
    animation.DelayBeforePlayingAnim = 0.5f;
    animation.Init(starter);

    Pause(true);
    // The food arrives during the pause, so the view is already marked as playing while its 0.5 s
    // countdown has not begun to run. One paused second later the whole 0.5 s must still be left.
    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    EXPECT_TRUE(animation.IsPlaying);
    Seconds(1);
    EXPECT_FLOAT_EQ(animation.RemainingTime(), 0.5f);
    EXPECT_EQ(Speed(skeleton), 0);

    Pause(false);
    EXPECT_EQ(Speed(skeleton), 0);  // still waiting for the delay
    Seconds(0.4f);
    EXPECT_NEAR(animation.RemainingTime(), 0.1f, 0.02f);
    EXPECT_NEAR(skeleton.GetCurrentTime(), 0, 1e-6);
    // 0.4 s and 0.2 s make 0.6 s of unpaused time, just past the 0.5 s delay, so the skeleton has
    // started and moved by about 0.1 s.
    Seconds(0.2f);
    EXPECT_EQ(Speed(skeleton), 1);
    EXPECT_GT(skeleton.GetCurrentTime(), 0);
}

TEST_F(MachineAnimationsTest, TheAnimationPlaysWhileAnyOfItsPlacesCooksAndFitsTheDozeredTime) {
    auto& first = Grill("First", 2);
    auto& second = Grill("Second", 2);
    auto& skeleton = Skeleton("Fryer", {{"fry", 1.0f}});
    skeleton.SetupAnimation("fry", true, 0);
    auto& animation = Add<DozeredAnimation>("FryerView");
    animation.DozeredPlaces = {first.HandleAs<BaseDozeredPlace>(), second.HandleAs<BaseDozeredPlace>()};
    animation.Animation = skeleton.HandleAs<SkeletalAnimationWrapper>();
    animation.AdaptiveAnimationSpeed = true;
    animation.Init(starter);
    EXPECT_EQ(Speed(skeleton), 0);

    first.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    EXPECT_FLOAT_EQ(Speed(skeleton), 0.5f);  // one second of animation over two of cooking
    // The two cooking times overlap on purpose. The first grill works from 0 to 2 s and the second
    // from 1 to 3 s; at 2.1 s one has finished and the other still cooks, and at 3.1 s both are
    // done.
    Seconds(1);
    second.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    Seconds(1.1f);
    ASSERT_FALSE(first.IsDozered());
    EXPECT_TRUE(animation.IsPlaying);
    EXPECT_FLOAT_EQ(Speed(skeleton), 0.5f);
    Seconds(1);
    ASSERT_FALSE(second.IsDozered());
    EXPECT_FALSE(animation.IsPlaying);
    EXPECT_EQ(Speed(skeleton), 0);
    // Stopping also rewinds the loop, so the next food starts from the first frame and not from
    // where the last run ended.
    EXPECT_NEAR(skeleton.GetCurrentTime(), 0, 1e-6);
}

TEST_F(MachineAnimationsTest, KitchenKnightAtTheStartFreezesTheMachineOnItsFirstFrame) {
    // The booster is switched on before Init, so the view has to pick up the state while
    // initialising instead of hearing about it from a later event.
    boosters->ActivateBooster(BoosterType::KitchenKnight, false);
    auto& grill = Grill("Grill", 3);
    auto& animation = Flame(grill);
    auto& skeleton = *animation.Animation;
    animation.Init(starter);
    EXPECT_TRUE(animation.IsInstaCookActive);

    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    // A pause and resume must not start the machine: restoring the speed on resume would set a
    // flame in motion that KitchenKnight keeps still.
    Pause(true);
    Pause(false);
    Seconds(1);
    EXPECT_FALSE(animation.IsPlaying);
    EXPECT_EQ(Speed(skeleton), 0);
    EXPECT_NEAR(skeleton.GetCurrentTime(), 0, 1e-6);
}

TEST_F(MachineAnimationsTest, BoosterSkinsTakeThePairWithTheMostActiveBoostersAndTheLevelsPrefix) {
    auto& skeleton = Skeleton("Grill", {{"idle", 1.0f}});
    auto& switcher = Add<BoosterDependantSkinSwitcher>("Skins");
    // The pair with no boosters matches even when nothing is active, which is why the first case
    // gives "basic" and not the DefaultSkinName "none".
    switcher.BoosterSkinPairs = {{{}, "basic"},
                                 {{BoosterType::KingsFeast}, "gold"},
                                 {{BoosterType::KingsFeast, BoosterType::NonStickShield}, "gold_shield"}};
    switcher.DefaultSkinName = "none";
    auto& machine = Add<DozeredSwitchAnimation>("GrillView");
    machine.Animation = skeleton.HandleAs<SkeletalAnimationWrapper>();
    machine.UseBoosterDependantSkins = true;
    machine.SkinSwitcher = switcher.HandleAs<BoosterDependantSkinSwitcher>();
    machine.EmptyVariant.LevelAnimations = {"idle"};

    struct Case {
        std::vector<BoosterType> activate;
        std::vector<std::string> prefixes;
        int level;
        std::string skin;
    };
    // Boosters stay active from one case to the next.
    for (const Case& c : {Case{{}, {}, 0, "basic"}, Case{{}, {"lvl1_", "lvl2_"}, 3, "lvl2_basic"},
                          Case{{BoosterType::KingsFeast}, {}, 0, "gold"},
                          Case{{BoosterType::NonStickShield}, {}, 0, "gold_shield"}}) {
        // By the last case KingsFeast is still active from the case before, so both boosters
        // count. The pair with two matching boosters then wins over the pair with one, giving
        // "gold_shield". Reordering the cases would change the expected skins.
        for (BoosterType type : c.activate) boosters->ActivateBooster(type, false);
        // With two prefixes and level 3 the expected skin is "lvl2_basic": a level past the end of
        // the list takes the last prefix. An empty list adds no prefix at all.
        switcher.UpgradeLevelsPrefixes = c.prefixes;
        EXPECT_EQ(switcher.SkinName(c.level), c.skin);
        upgrades->SetCurrentUpgradeLevel("GrillUpgrade", c.level);
        machine.Upgrade = UpgradeModel("GrillUpgrade");
        // SkinName alone proves the lookup; this call proves that the machine asks the switcher
        // with the level of its own upgrade and puts the result on the skeleton.
        machine.SetupAnimationVariant(machine.EmptyVariant, false, false);
        EXPECT_EQ(skeleton.Skeleton()->skin, c.skin);
    }

    testlog::LogCapture log;
    // Without a switcher the machine logs the problem and leaves the skin alone, so the skeleton
    // keeps "gold_shield" from the last case.
    machine.SkinSwitcher.Reset();
    machine.SetupAnimationVariant(machine.EmptyVariant, false, false);
    EXPECT_TRUE(log.Contains("BoosterDependantSkinSwitcher not found!"));
    EXPECT_EQ(skeleton.Skeleton()->skin, "gold_shield");
}

TEST_F(MachineAnimationsTest, AdaptiveAnimationsFillTheWorkTimeTheFixedOnesLeave) {
    auto& grill = Grill("Grill", 10);
    auto& skeleton = Skeleton("Grill", {{"in", 2.0f}, {"work", 4.0f}, {"idle", 1.0f}, {"empty_in", 1.0f}, {"burnt", 1.0f}});
    auto& machine = Add<DozeredSwitchAnimation>("GrillView");
    machine.Animation = skeleton.HandleAs<SkeletalAnimationWrapper>();
    machine.DozeredPlaces = {grill.HandleAs<BaseDozeredPlace>()};
    machine.IgnoreEmptyVariantLevelInAnimationsAfterBurnt = true;
    // The variants are filled by position. The fifth field holds the animations that stretch to
    // the work time, the sixth the in-animations and the seventh the out-animations, so a new or
    // moved field in the struct shifts the meaning of these lists.
    machine.EmptyVariant = {{"idle"}, {"default"}, true, false, {}, {"empty_in"}, {}};
    machine.RawVariant = {{"work"}, {"default"}, false, false, {{{"work"}}}, {"in"}, {}};
    machine.ReadyVariant = {{"idle"}, {"default"}, true, false, {}, {}, {}};
    machine.BurntVariant = {{"burnt"}, {"default"}, true, false, {}, {}, {}};
    machine.Init(starter);
    machine.PostInit(starter);
    EXPECT_EQ(Current(skeleton), "empty_in");

    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    // Raw queues "in" and then "work". Of the 10 s of cooking the fixed "in" takes 2 s, which
    // leaves 8 s for the 4 s "work": 4 / 8 = 0.5 on that entry, while the skeleton itself stays at
    // speed 1.
    auto* in = Entry(skeleton);
    ASSERT_EQ(in->GetAnimation().name, "in");
    ASSERT_NE(in->Next(), nullptr);
    EXPECT_FLOAT_EQ(in->TimeScale(), 1);
    EXPECT_FLOAT_EQ(in->Next()->TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Speed(skeleton), 1);

    // Fixed animations longer than the work: the whole skeleton speeds up.
    grill.Place()->FreePlace(true);
    auto level = *grill.UpgradeLevelInfo();
    level.DozeredTime = QF::Utils::TimeDelta::FromSec(1.5f);
    grill.SetUpgradeLevelInfo(level);
    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    // The fixed 2 s of "in" already exceed the 1.5 s of cooking, so nothing is left for "work" to
    // fill. The whole queue is squeezed instead: (2 + 4) / 1.5 = 4.
    EXPECT_FLOAT_EQ(Speed(skeleton), 4);

    // Work that takes no time: the skeleton plays at its own speed, the queue unchanged.
    grill.Place()->FreePlace(true);
    level.DozeredTime = QF::Utils::TimeDelta::FromSec(0);
    grill.SetUpgradeLevelInfo(level);
    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    ASSERT_EQ(Current(skeleton), "in");
    // A cooking time of zero must not reach a division. The speed also has to come back to 1 from
    // the 4 of the run before, since the same skeleton is reused.
    EXPECT_FLOAT_EQ(Speed(skeleton), 1);
    ASSERT_NE(Entry(skeleton)->Next(), nullptr);
    EXPECT_FLOAT_EQ(Entry(skeleton)->TimeScale(), 1);
    EXPECT_FLOAT_EQ(Entry(skeleton)->Next()->TimeScale(), 1);

    // Free after Burnt skips the empty set's in-animation; after Ready it plays.
    for (DozeredState state : {DozeredState::Burnt, DozeredState::Free}) grill.OnStateChanged.Fire({&grill, state});
    // The states were fired through OnStateChanged by hand, so the view follows the order of
    // events and not the food on the grill. What came just before Free decides whether "empty_in"
    // plays.
    EXPECT_EQ(Current(skeleton), "idle");
    for (DozeredState state : {DozeredState::Ready, DozeredState::Free}) grill.OnStateChanged.Fire({&grill, state});
    EXPECT_EQ(Current(skeleton), "empty_in");
}

TEST_F(MachineAnimationsTest, UnderKnightTheSwitchStaysOnTheReadySetWithoutInOrOut) {
    boosters->ActivateBooster(BoosterType::KitchenKnight, false);
    auto& grill = Grill("Grill", 3);
    auto& skeleton = Skeleton("Grill", {{"idle", 1.0f}, {"ready_in", 1.0f}, {"ready", 1.0f}, {"ready_out", 1.0f}, {"work", 1.0f}});
    auto& machine = Add<DozeredSwitchAnimation>("GrillView");
    machine.Animation = skeleton.HandleAs<SkeletalAnimationWrapper>();
    machine.DozeredPlaces = {grill.HandleAs<BaseDozeredPlace>()};
    machine.UseOnlyReadyVariantForKitchenKnight = true;
    machine.EmptyVariant = {{"idle"}, {"default"}, true, false, {}, {}, {}};
    machine.RawVariant = {{"work"}, {"default"}, true, false, {}, {}, {}};
    machine.ReadyVariant = {{"ready"}, {"default"}, true, false, {}, {"ready_in"}, {"ready_out"}};
    machine.Init(starter);
    machine.PostInit(starter);
    EXPECT_EQ(Current(skeleton), "ready");
    // No entry after "ready" shows that nothing is queued behind it, and a current animation of
    // "ready" shows that "ready_in" was not played first.
    EXPECT_EQ(Entry(skeleton)->Next(), nullptr);
    // Raw food would normally bring up the "work" set; under KitchenKnight with
    // UseOnlyReadyVariantForKitchenKnight the machine stays on "ready".
    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    EXPECT_EQ(Current(skeleton), "ready");
}

TEST_F(MachineAnimationsTest, SpritesAndEffectsFollowTheDozeredStage) {
    auto& grill = Grill("Grill", 1);
    auto& sprite = Add<engine::render::SpriteRenderer>("GrillSprite");
    auto& view = sprite.Object()->AddComponent<DozeredStageDependentView>();
    view.DozeredPlaces = {grill.HandleAs<BaseDozeredPlace>()};
    const auto dozered = std::make_shared<engine::Sprite>("hot", "png", std::vector<uint8_t>{});
    const auto idle = std::make_shared<engine::Sprite>("cold", "png", std::vector<uint8_t>{});
    // Within a level the first sprite is shown while the place is dozered and the second while it
    // is idle. Swapping the two would turn the expectations below around.
    view.LevelSprites = {{dozered, idle}};
    view.Init(starter);
    auto& particles = Add<DozeredStageDependentParticleSystemView>("Smoke");
    particles.DozeredPlace = grill.HandleAs<BaseDozeredPlace>();
    auto& smoke = particles.Object()->AddComponent<engine::anim::ParticleSystem>();
    auto& fire = GetWorld().CreateObject("Fire").AddComponent<engine::anim::ParticleSystem>();
    // Both systems loop, so neither runs out by itself and a false IsPlaying comes from the view
    // having stopped it.
    smoke.SetLoop(true);
    fire.SetLoop(true);
    particles.DozeredParticleSystem = smoke.HandleAs<engine::anim::ParticleSystem>();
    particles.BurningParticleSystem = fire.HandleAs<engine::anim::ParticleSystem>();
    particles.Init(starter);
    auto& effects = Add<Dozered::Kitchen::Place::CustomEffectView>("Effects");
    auto& rawEffect = GetWorld().CreateObject("RawEffect");
    auto& burntEffect = GetWorld().CreateObject("BurntEffect");
    effects.DozeredPlace = grill.HandleAs<BaseDozeredPlace>();
    // Each effect object is tied to one stage: it is active in that stage and hidden in the
    // others. Ready has no entry here, so both objects are hidden between Raw and Burnt.
    effects.EffectViews = {{rawEffect.GetHandle(), DozeredState::Raw}, {burntEffect.GetHandle(), DozeredState::Burnt}};
    effects.Init(starter);

    EXPECT_EQ(sprite.GetSprite(), idle);
    EXPECT_FALSE(rawEffect.ActiveSelf());
    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    EXPECT_EQ(sprite.GetSprite(), dozered);
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_TRUE(rawEffect.ActiveSelf());
    Seconds(1.1f);  // ready: the burn stage cooks on
    EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsReady");
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_FALSE(rawEffect.ActiveSelf());
    Seconds(6.1f);  // burnt
    EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsBurnt");
    EXPECT_FALSE(smoke.IsPlaying());
    EXPECT_TRUE(fire.IsPlaying());
    EXPECT_TRUE(burntEffect.ActiveSelf());
    grill.Place()->FreePlace(true);
    EXPECT_EQ(sprite.GetSprite(), idle);
    EXPECT_FALSE(fire.IsPlaying());
    EXPECT_FALSE(burntEffect.ActiveSelf());
}

// --- the teapot ---

class TeapotTest : public MachineAnimationsTest {
protected:
    // Builds a teapot and its cups and points the fixture at them. A second call replaces teapot
    // and behaviour but does not clear the recorded steps, so a test that calls it in a loop
    // clears them itself.
    void Make(bool adaptive, int cups, Anims teapotAnimations, float cupFill = 1.0f) {
        teapot = &Skeleton("Teapot", teapotAnimations);
        behaviour = &teapot->Object()->AddComponent<ComplexPouringAnimationBehaviour>();
        behaviour->Animation = teapot->HandleAs<SkeletalAnimationWrapper>();
        behaviour->AdaptiveAnimationSpeed = adaptive;
        ComplexPouringAnimationBehaviour::PouringAnimationData set;
        set.RaiseAnimationName = "raise";
        set.PourAnimationName = "pour";
        set.LowerAnimationName = "lower";
        // The start and end are shares of the pour, not seconds. For a 0.5 s pour the cup waits
        // 0.2 x 0.5 = 0.1 s and then fills for (0.8 - 0.2) x 0.5 = 0.3 s.
        set.CupStartEndAnimTime = {0.2f, 0.8f};
        set.PourAnimOffset = {0, 1, 0};
        behaviour->TeapotAnimations = {set};
        for (int i = 0; i < cups; ++i) {
            auto& skeleton = Skeleton("Cup_" + std::to_string(i), {{"fill", cupFill}});
            // Cups stand at x 2, 4 and 6. With the pour offset of one unit up, the teapot pours
            // cup 0 from (2, 1) and ends above cup 2 at x 6.
            skeleton.GetTransform().SetPosition({static_cast<float>(2 * (i + 1)), 0, 0});
            skeleton.SetupAnimation("fill", false, 0);
            auto& cup = skeleton.Object()->AddComponent<ComplexDrinkCupAnimation>();
            cup.Animation = skeleton.HandleAs<SkeletalAnimationWrapper>();
            behaviour->CupsAnimWrappers.push_back(cup.HandleAs<ComplexDrinkCupAnimation>());
        }
        // Records the step events in order, so tests can check the whole course of a run and not
        // just the step that happens to be current.
        onStep = QF::Events::Action<PouringAnimationStepInfo>([this](const PouringAnimationStepInfo& s) { steps.push_back(s); });
        behaviour->OnAnimationStepChanged.Subscribe(this, onStep);
    }
    ComplexDrinkCupAnimation& Cup(int i) { return *behaviour->CupsAnimWrappers[static_cast<size_t>(i)]; }
    float CupTime(int i) { return Cup(i).Animation->GetCurrentTime(); }

    SkeletalAnimationWrapper* teapot = nullptr;
    ComplexPouringAnimationBehaviour* behaviour = nullptr;
    std::vector<PouringAnimationStepInfo> steps;
    QF::Events::Action<PouringAnimationStepInfo> onStep;
};

TEST_F(TeapotTest, OneCupIsRetimedSoThatItsPourEndsWithTheDozeredTime) {
    Make(true, 1, {{"raise", 0.4f}, {"pour", 1.0f}, {"lower", 0.4f}});
    behaviour->Init(3.5f);
    behaviour->AddCupToFill(0);
    // The expected speed is that of a 0.2 s raise and a 0.5 s pour at speed 1, stretched over the
    // dozered time: 0.7 / 3.5 = 0.2. The way down is left out, since the drink is done when the
    // pour ends.
    EXPECT_NEAR(behaviour->Timescale(), 0.2f, 1e-5);
    EXPECT_EQ(behaviour->CurrentStep(), Type::TeapotUp);
    // The running step has already been taken off the queue, so Steps holds what is still to come:
    // TeapotUp is current and does not appear here.
    EXPECT_EQ(behaviour->Steps(), (std::deque<Type>{Type::PourDrink, Type::TeapotDown}));

    // The travel was timed before the retiming: 0.2 s at speed 1.
    Seconds(0.25f);
    const engine::Vector3 target{2, 1, 0};
    EXPECT_NEAR(behaviour->GetTransform().Position().x, target.x, 1e-4);
    EXPECT_NEAR(behaviour->GetTransform().Position().y, target.y, 1e-4);
    // The 0.25 s already stepped are added back, because SecondsUntil counts from its own call. At
    // speed 0.2 the raise lasts 0.2 / 0.2 = 1 s and the pour 0.5 / 0.2 = 2.5 s, 3.5 s together.
    const float raise = 0.25f + SecondsUntil([&] { return behaviour->CurrentStep() == Type::PourDrink; });
    EXPECT_NEAR(raise, 1.0f, 0.05f);
    const float pour = SecondsUntil([&] { return behaviour->CurrentStep() == Type::TeapotDown; });
    EXPECT_NEAR(pour, 2.5f, 0.05f);
    SecondsUntil([&] { return !behaviour->IsPlaying(); });
    // Three events make up a run with one cup: up, pour and down. The end of the run is not
    // announced as a step; it shows in IsPlaying.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].Type, Type::TeapotUp);
    EXPECT_EQ(steps[0].CupIndex, 0);
    EXPECT_EQ(steps[2].Type, Type::TeapotDown);
}

TEST_F(TeapotTest, ASecondCupDuringAPourTravelsOnAndEndsOneDozeredTimeLater) {
    Make(true, 3, {{"raise", 0.2f}, {"pour", 0.5f}, {"lower", 0.2f}});
    behaviour->Init(3.5f);
    behaviour->AddCupToFill(0);
    SecondsUntil([&] { return behaviour->CurrentStep() == Type::PourDrink; });
    Seconds(0.5f);
    behaviour->AddCupToFill(2);
    EXPECT_EQ(behaviour->Steps(), (std::deque<Type>{Type::MoveToNextCup, Type::PourDrink, Type::TeapotDown}));
    // Cup 0 is no longer listed: a cup leaves CupsToFill once its pour has begun. Only the cup
    // that still waits is left in the queue.
    EXPECT_EQ(behaviour->CupsToFill(), (std::deque<int>{2}));
    // The clock for the second cup starts when it is added, so the rest of the first pour, the
    // travel and the second pour have to fit into the 3.5 s that follow.
    const float untilDown = SecondsUntil([&] { return behaviour->CurrentStep() == Type::TeapotDown; });
    EXPECT_NEAR(untilDown, 3.5f, 0.06f);
    std::vector<Type> types;
    std::vector<int> cups;
    for (const auto& s : steps) {
        types.push_back(s.Type);
        cups.push_back(s.CupIndex);
    }
    EXPECT_EQ(types, (std::vector<Type>{Type::TeapotUp, Type::PourDrink, Type::MoveToNextCup, Type::PourDrink, Type::TeapotDown}));
    // The travel to the second cup carries the cup whose pour started last.
    EXPECT_EQ(cups, (std::vector<int>{0, 0, 0, 2, 2}));
    EXPECT_NEAR(behaviour->GetTransform().Position().x, 6, 1e-4);
}

TEST_F(TeapotTest, WithoutADozeredTimeTheRunKeepsItsSpeed) {
    Make(true, 1, {{"raise", 0.2f}, {"pour", 0.5f}, {"lower", 0.2f}});
    // A dozered time of zero gives nothing to fit the run to, so the speed stays 1 even with
    // AdaptiveAnimationSpeed on. The run then lasts 0.2 + 0.5 + 0.2 = 0.9 s, under the limit of 1
    // s.
    behaviour->Init(0);
    behaviour->AddCupToFill(0);
    EXPECT_FLOAT_EQ(behaviour->Timescale(), 1);
    EXPECT_LT(SecondsUntil([&] { return !behaviour->IsPlaying(); }), 1.0f);
}

TEST_F(TeapotTest, TheStraightTravelBetweenCupsIsEasedInOutTheRaisedOneKeepsTheDefaultEase) {
    struct Case {
        bool raised;
        float minX, maxX;  // where the teapot is halfway through the one-second travel from x 2 to x 6
    };
    // A symmetric ease is at the middle of the way at half time: 2 + (6 - 2) / 2 = 4, hence the
    // range 3.7 to 4.3. The default ease is ahead by then, so the raised travel is expected
    // between 4.6 and 5.6.
    for (const Case& c : {Case{false, 3.7f, 4.3f}, Case{true, 4.6f, 5.6f}}) {
        Make(false, 3, {{"raise", 0.2f}, {"pour", 0.5f}, {"lower", 0.2f}});
        auto& point = GetWorld().CreateObject("BetweenCups");
        point.GetTransform().SetPosition({4, 3, 0});
        behaviour->RaiseBetweenCups = c.raised;
        behaviour->RaiseBetweenCupsPoint = point.GetHandle();
        teapot->SetupTimeScale(0.1f);  // the run's speed: the travel takes 0.1 / 0.1 s
        behaviour->Init(3);
        behaviour->AddCupToFill(0);
        behaviour->AddCupToFill(2);
        // At speed 0.1 the raise takes 2 s and the pour 5 s before the travel begins, so this wait
        // gets more frames than the default.
        SecondsUntil([&] { return behaviour->CurrentStep() == Type::MoveToNextCup; }, 3000);
        // Needed because SecondsUntil also returns when its frames run out; without this check the
        // position below could be read in the wrong step.
        ASSERT_EQ(behaviour->CurrentStep(), Type::MoveToNextCup);
        Seconds(0.5f);
        const float x = behaviour->GetTransform().Position().x;
        EXPECT_GT(x, c.minX) << "raised " << c.raised;
        EXPECT_LT(x, c.maxX) << "raised " << c.raised;
        // Make adds to the same list, so the steps of this case are dropped before the next teapot
        // is built.
        steps.clear();
    }
}

TEST_F(TeapotTest, ACupWaitsItsShareOfThePourAndFillsDuringItsWindow) {
    Make(false, 1, {{"raise", 0.2f}, {"pour", 0.5f}, {"lower", 0.2f}});
    behaviour->Init(3);
    EXPECT_NEAR(Cup(0).DelayBeforePouring(), 0.1f, 1e-5);
    behaviour->AddCupToFill(0);
    SecondsUntil([&] { return behaviour->CurrentStep() == Type::PourDrink; });
    EXPECT_FALSE(Cup(0).IsPlaying());
    const float wait = SecondsUntil([&] { return Cup(0).IsPlaying(); });
    EXPECT_NEAR(wait, 0.1f, 0.02f);
    // The cup's own animation is 1 s long, yet it is done after 0.3 s: it is sped up to fit its
    // window of the pour.
    const float fill = SecondsUntil([&] { return !Cup(0).IsPlaying(); });
    EXPECT_NEAR(fill, 0.3f, 0.02f);

    // Pausing freezes the run, the move and the cups' countdowns.
    const size_t before = steps.size();
    behaviour->AddCupToFill(0);
    Step();
    behaviour->SetPause(true);
    const engine::Vector3 at = behaviour->GetTransform().Position();
    const float time = teapot->GetCurrentTime();
    Seconds(1);
    EXPECT_EQ(behaviour->GetTransform().Position(), at);
    EXPECT_FLOAT_EQ(teapot->GetCurrentTime(), time);
    behaviour->SetPause(false);
    SecondsUntil([&] { return steps.size() == before + 2; });  // the travel, then the pour
    ASSERT_EQ(steps.back().Type, Type::PourDrink);
    // This second pause falls on the very frame the pour begins, while the cup is still in its 0.1
    // s wait. If the countdown ignored the pause, the cup would be filling a second later.
    behaviour->SetPause(true);
    Seconds(1);
    EXPECT_FALSE(Cup(0).IsPlaying());
    EXPECT_GT(Cup(0).TimeLeft(), 0);
}

TEST_F(TeapotTest, KitchenKnightMidPourResetsTheCupsAndSendsTheTeapotDown) {
    Make(true, 2, {{"raise", 0.2f}, {"pour", 0.5f}, {"lower", 0.2f}});
    auto& first = MakeDozeredPlace("Cup0");
    auto& second = MakeDozeredPlace("Cup1");
    auto& machine = teapot->Object()->AddComponent<ComplexDrinkPouringAnimation>();
    // The order of the places gives the cup index: food on the first place fills cup 0, food on
    // the second would fill cup 1.
    machine.DozeredPlaces = {first.HandleAs<BaseDozeredPlace>(), second.HandleAs<BaseDozeredPlace>()};
    machine.Behaviour = behaviour->HandleAs<BasePouringAnimationBehaviour>();
    behaviour->Upgrade = UpgradeModel(Dozered::Kitchen::PlaceUpgrades::GetMachineUpgrade(first.Machine(), false));
    machine.Init(starter);

    // Food starts the run here; unlike the tests above, this one makes no AddCupToFill call of its
    // own. The speed is again 0.7 s of raise and pour over the place's dozered time.
    first.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    EXPECT_EQ(behaviour->CupsToFill(), (std::deque<int>{0}));
    EXPECT_NEAR(behaviour->Timescale(), 0.7f / first.DozeredTime(), 1e-4);
    SecondsUntil([&] { return Cup(0).IsPlaying(); });
    Seconds(0.2f);
    ASSERT_GT(CupTime(0), 0);

    // The booster arrives in the middle of a pour, with cup 0 partly filled. The cup has to jump
    // back to its first frame and the teapot must go down at once instead of finishing the pour.
    boosters->ActivateBooster(BoosterType::KitchenKnight, false);
    EXPECT_TRUE(machine.IsInstaCookActive);
    EXPECT_EQ(behaviour->CurrentStep(), Type::TeapotDown);
    EXPECT_NEAR(CupTime(0), 0, 1e-6);
    // Food that arrives under KitchenKnight must not queue another pour, so no steps follow the
    // way down that is already running.
    second.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    EXPECT_TRUE(behaviour->Steps().empty());
    SecondsUntil([&] { return !behaviour->IsPlaying(); });
    // Tells a run that really ended from a wait that used up its frames.
    EXPECT_FALSE(behaviour->IsPlaying());
}

TEST_F(TeapotTest, FollowersTrackTheStepsAndSelectorsPickTheCupsArt) {
    Make(false, 1, {{"raise", 0.2f}, {"pour", 0.5f}, {"lower", 0.2f}});
    auto& raisePoint = GetWorld().CreateObject("RaisePoint");
    raisePoint.GetTransform().SetPosition({1, 3, 0});
    behaviour->RaiseBeforeMovingToCup = true;
    behaviour->RaisePoint = raisePoint.GetHandle();
    auto& shadow = Skeleton("Shadow", {{"up", 1.0f}, {"down", 1.0f}});
    auto& follower = Add<ComplexPouringShadowAnimation>("ShadowView");
    follower.Animation = shadow.HandleAs<SkeletalAnimationWrapper>();
    follower.Behaviour = behaviour->HandleAs<ComplexPouringAnimationBehaviour>();
    follower.RaiseAnimationName = "up";
    follower.PutDownAnimationName = "down";
    follower.Init(starter);
    auto& orderer = teapot->Object()->AddComponent<QF::Utils::GraphicsOrderers::GraphicsOrderer>();
    auto& changer = Add<ComplexPouringOrderChangerOnRaisePoint>("Order");
    changer.Orderer = orderer.HandleAs<QF::Utils::GraphicsOrderers::GraphicsOrderer>();
    changer.Behaviour = follower.Behaviour;
    // Two entries name the same step, and the first one wins: the order becomes 7 and never 9.
    // Steps without an entry leave the order as it was.
    changer.OrderInfos = {{Type::TeapotUp, 7}, {Type::TeapotUp, 9}};
    changer.Init(starter);

    behaviour->Init(3);
    behaviour->AddCupToFill(0);
    EXPECT_EQ(Current(shadow), "up");
    SecondsUntil([&] { return behaviour->CurrentStep() == Type::PourDrink; });
    EXPECT_EQ(orderer.StartIndex, 7);
    EXPECT_EQ(Current(shadow), "up");  // kept through the pour
    SecondsUntil([&] { return behaviour->CurrentStep() == Type::TeapotDown; });
    EXPECT_EQ(Current(shadow), "down");
    SecondsUntil([&] { return !behaviour->IsPlaying(); });
    EXPECT_EQ(orderer.StartIndex, 7);  // no entry for the way down

    auto& cup = Skeleton("SelectedCup", {{"A", 1.0f}, {"B", 1.0f}, {"C", 1.0f}});
    struct Case {
        int cupLevel, teapotLevel;
        std::optional<std::string> matchName;
        std::string animation;
    };
    // A rule holds cup level, teapot level and animation name. Levels 2 and 1 take the first exact
    // match, "B". Levels 5 and 5 match no rule and end on the last one, "C". When the matching
    // rule has no name, the result is "C" as well.
    for (const Case& c : {Case{2, 1, "B", "B"}, Case{5, 5, "B", "C"}, Case{2, 1, std::nullopt, "C"}}) {
        upgrades->SetCurrentUpgradeLevel("CupUpgrade", c.cupLevel);
        upgrades->SetCurrentUpgradeLevel("TeapotUpgrade", c.teapotLevel);
        auto& selector = Add<CupAnimationAnimationSelector>("Selector");
        selector.CupUpgradeModel = UpgradeModel("CupUpgrade");
        selector.TeapotUpgradeModel = UpgradeModel("TeapotUpgrade");
        selector.AnimationRules = {{0, 0, "A"}, {2, 1, c.matchName}, {2, 1, "C"}};
        selector.Animation = cup.HandleAs<SkeletalAnimationWrapper>();
        selector.Init(starter);
        EXPECT_EQ(Current(cup), c.animation) << c.cupLevel << " " << c.teapotLevel;
    }
    auto& skins = Add<CupAnimationSkinSelector>("Skins");
    // Relies on the last case above having left CupUpgrade at level 2, which picks "gold"; at
    // level 0 the same rules name "plain".
    skins.UpgradeModel = UpgradeModel("CupUpgrade");
    skins.AnimationRules = {{2, "gold"}, {0, "plain"}};
    skins.Animation = cup.HandleAs<SkeletalAnimationWrapper>();
    skins.Init(starter);
    EXPECT_EQ(cup.Skeleton()->skin, "gold");
}

// --- the coconut machine ---

class CoconutTest : public MachineAnimationsTest {
protected:
    void SetUp() override {
        // The base goes first, because the skeletons below are created in the world that it
        // prepares.
        MachineAnimationsTest::SetUp();
        knife = &Skeleton("Knife", {{"up", 0.5f}, {"down", 0.5f}});
        // The basket's 1.5 s "up" is the length the tests expect for one cup, and so the figure
        // that speeds are worked out from. Changing it changes the expected speeds in the tests
        // below.
        basket = &Skeleton("Basket", {{"up", 1.5f}, {"down", 0.5f}});
        auto& builder = Add<CoconutCupAnimationSequenceBuilder>("Builder");
        for (int i = 0; i < 2; ++i) {
            coconuts.push_back(&Skeleton("Coconut_" + std::to_string(i), {{"work", 1.0f}, {"empty", 0.1f}}));
            builder.Coconuts.push_back({"work", "empty", coconuts.back()->HandleAs<SkeletalAnimationWrapper>()});
        }
        builder.Baskets = {{basket->HandleAs<SkeletalAnimationWrapper>(), knife->HandleAs<SkeletalAnimationWrapper>(), "up", "down"}};
        behaviour = &builder.Object()->AddComponent<SequenceBasedPouringAnimationBehaviour>();
        behaviour->CupAnimationSequenceBuilder = builder.HandleAs<CupAnimationSequenceBuilder>();
        behaviour->AdaptiveAnimationSpeed = true;
    }

    SkeletalAnimationWrapper* knife = nullptr;
    SkeletalAnimationWrapper* basket = nullptr;
    std::vector<SkeletalAnimationWrapper*> coconuts;
    SequenceBasedPouringAnimationBehaviour* behaviour = nullptr;
};

TEST_F(CoconutTest, TheQueueIsSpedToTheDozeredTimeAndCupsPlayOneAfterTheOther) {
    behaviour->Init(3);
    behaviour->AddCupToFill(0);
    EXPECT_FLOAT_EQ(behaviour->TimeScale(), 0.5f);  // 1.5 s expected over 3 s left
    EXPECT_EQ(Current(*coconuts[0]), "work");
    EXPECT_EQ(Current(*basket), "up");
    EXPECT_FLOAT_EQ(basket->Animation()->State()->TimeScale(), 0.5f);

    // One second at speed 0.5 has played 0.5 s of the basket's 1.5 s. The knife's 0.4 s delay is
    // scaled too and ended after 0.4 / 0.5 = 0.8 s, so it is up by now.
    Seconds(1);
    behaviour->AddCupToFill(1);
    EXPECT_EQ(behaviour->PendingCups(), (std::deque<int>{0, 1}));
    EXPECT_EQ(Current(*coconuts[1]), "empty");  // waits its turn
    EXPECT_EQ(Current(*knife), "up");           // the knife rose after 0.4 s of scaled time
    // Two cups share the time left: the first one's last second of basket now runs at speed 1.
    EXPECT_NEAR(behaviour->TimeScale(), 1.0f, 0.02f);
    // Of the 3 s, 2 s are left and two cups share them, which gives the first cup 1 s for its last
    // second of basket. It therefore ends at 2 s instead of 3 s; the second already stepped is
    // added to the wait.
    const float first = 1 + SecondsUntil([&] { return behaviour->PendingCups().size() == 1; });
    EXPECT_NEAR(first, 2.0f, 0.05f);
    EXPECT_EQ(Current(*coconuts[1]), "work");
    // Recomputed from the second cup's timer alone (about 1 s of its 3 s gone).
    EXPECT_NEAR(behaviour->TimeScale(), 1.5f / behaviour->CupPouringTimers()[1], 0.05f);
    SecondsUntil([&] { return behaviour->PendingCups().empty(); });
    // A finished cup leaves its timer at exactly 0, not slightly below, so the timers can be
    // compared directly.
    EXPECT_EQ(behaviour->CupPouringTimers(), (std::vector<float>{0, 0}));
}

TEST_F(CoconutTest, StoppingEndsTheWaitsAndPausingFreezesThem) {
    behaviour->Init(3);
    behaviour->AddCupToFill(0);
    behaviour->SetPause(true);
    // Two seconds are well past the 0.8 s the knife's delay takes at speed 0.5, so a countdown
    // that ignored the pause would have raised the knife by now.
    Seconds(2);
    EXPECT_NE(Current(*knife), "up");  // the 0.4 s delay stood still
    EXPECT_EQ(Speed(*basket), 0);
    behaviour->SetPause(false);
    EXPECT_GT(Speed(*basket), 0);
    Seconds(0.5f);
    behaviour->StopPouring();
    // Far longer than a whole run, to show that nothing left over from the stopped run moves the
    // knife or the basket afterwards.
    Seconds(10);
    EXPECT_TRUE(behaviour->PendingCups().empty());
    EXPECT_NE(Current(*knife), "down");  // the down wait ended unfinished
    EXPECT_EQ(Speed(*basket), 0);
    EXPECT_NEAR(basket->GetCurrentTime(), 0, 1e-6);
}

TEST_F(CoconutTest, ACupAddedRightAfterAStopPlaysAndTheStoppedRunLeavesItsQueueAlone) {
    behaviour->Init(3);
    behaviour->AddCupToFill(0);
    Seconds(0.5f);
    behaviour->StopPouring();
    // The new cup is added in the same frame as the stop, before the stopped run has had a frame
    // to wind down. When the old run does end, it must not clear the queue or the timer that now
    // belong to cup 1.
    behaviour->AddCupToFill(1);
    Seconds(0.2f);
    EXPECT_EQ(behaviour->PendingCups(), (std::deque<int>{1}));
    EXPECT_EQ(Current(*coconuts[1]), "work");
    EXPECT_GT(behaviour->CupPouringTimers()[1], 0);
    SecondsUntil([&] { return behaviour->PendingCups().empty(); });
    EXPECT_EQ(behaviour->CupPouringTimers(), (std::vector<float>{0, 0}));
}

// --- the auto-cutter ---

class CutterTest : public MachineAnimationsTest {
protected:
    // Builds a cutter with three marks and a piece template, without initialising the view. It
    // appends to marks, so a test that calls it again clears that list first.
    void Make() {
        mechanic = &Add<Dozered::Kitchen::Mechanics::AutoCuttingMechanic>("Cutter");
        cutter = &Skeleton("Spit", {{"idle", 1.0f}, {"work", 2.0f}});
        view = &mechanic->Object()->AddComponent<AutoCuttingAnimationView>();
        view->AutoCuttingMechanic = mechanic->HandleAs<Dozered::Kitchen::Mechanics::AutoCuttingMechanic>();
        view->CutterSkeletalAnimation = cutter->HandleAs<SkeletalAnimationWrapper>();
        view->CutterUpgrade = UpgradeModel("SpitUpgrade");
        // One entry for each upgrade level. The skeleton knows just "idle" and "work", so tests
        // that play the cutter stay on level 0; the level test compares names and does not look at
        // the skeleton.
        view->CutterAnimations = {{"idle", "work"}, {"idle2", "work2"}, {"idle3", "work3"}};
        for (int i = 0; i < 3; ++i) {
            auto& mark = Skeleton("Mark_" + std::to_string(i), {{"mark", 20.0f}});
            mark.SetupAnimation("mark", false, 0);
            marks.push_back(&mark);
            view->CutMarksAnimation.push_back(mark.HandleAs<SkeletalAnimationWrapper>());
            view->CutMarksSkins.push_back({{"cut_" + std::to_string(i) + "a", "cut_" + std::to_string(i) + "b"}});
        }
        view->CutMarksSkinAmount = 2;
        view->CutMarksEmptySkinName = "empty";
        auto& piece = Skeleton("Piece", {{"fall", 0.5f}});
        view->PieceTemplate = piece.HandleAs<SkeletalAnimationWrapper>();
        view->PieceFallAnimationName = "fall";
        view->PieceSkinNames = {"slice"};
        auto& start = GetWorld().CreateObject("PieceStart");
        auto& target = GetWorld().CreateObject("PieceTarget");
        target.GetTransform().SetPosition({0, -5, 3});
        view->PieceStartFallingTransform = start.GetHandle();
        view->PieceFallTargetTransform = target.GetHandle();
        // Equal minimum and maximum leave no room for a varying offset, so the falling times are
        // the same in each run.
        view->PieceSpawnAndFallOffsetMin = 0.5f;
        view->PieceSpawnAndFallOffsetMax = 0.5f;
    }
    void Cut(float seconds) {
        // The time is set before the event fires, because the view works out its speeds while
        // handling OnCutInitialized.
        mechanic->CuttingTime = seconds;
        mechanic->OnCutInitialized.Fire();
    }

    Dozered::Kitchen::Mechanics::AutoCuttingMechanic* mechanic = nullptr;
    SkeletalAnimationWrapper* cutter = nullptr;
    AutoCuttingAnimationView* view = nullptr;
    std::vector<SkeletalAnimationWrapper*> marks;
};

TEST_F(CutterTest, AnUnsupportedLevelIsLoggedAndClampedIntoTheList) {
    struct Case {
        int level;
        std::string work;
        bool logged;
    };
    // The level is an index into the three animation sets. Level 1 gives "work2"; level 4 is
    // clamped to index 2 and level -1 to index 0, and both of these log an error.
    for (const Case& c : {Case{1, "work2", false}, Case{4, "work3", true}, Case{-1, "work", true}}) {
        upgrades->SetCurrentUpgradeLevel("SpitUpgrade", c.level);
        // Capturing starts before Make and Init, so a message written during initialisation is
        // caught. A new capture for each case keeps the messages of the previous level out.
        testlog::LogCapture log;
        Make();
        view->Init(starter);
        EXPECT_EQ(view->CurrentCutterAnimations()->AnimationWork, c.work) << c.level;
        EXPECT_EQ(log.Contains("[Error] [121] [AnimationCuttingView] Unsupported cutter level '" + std::to_string(c.level) +
                               "' for upgrade 'SpitUpgrade'."),
                  c.logged)
            << log.Text();
        marks.clear();
    }
}

TEST_F(CutterTest, TheWorkAnimationLastsTheCuttingTimeButNeverLessThanAFifthOfASecond) {
    Make();
    view->Init(starter);
    EXPECT_EQ(view->PooledPieces(), 3u);
    struct Case {
        float cuttingTime;
        float timeScale;
    };
    // The "work" animation is 2 s long. A cut of 0.1 s is raised to 0.2 s, giving 2 / 0.2 = 10; a
    // cut of 1 s gives 2, and a cut of 4 s gives 0.5.
    for (const Case& c : {Case{0.1f, 10.0f}, Case{1.0f, 2.0f}, Case{4.0f, 0.5f}}) {
        Cut(c.cuttingTime);
        EXPECT_EQ(Current(*cutter), "work");
        EXPECT_FLOAT_EQ(Speed(*cutter), c.timeScale) << c.cuttingTime;
    }
}

TEST_F(CutterTest, MarksChangeSkinsOverHalfTheSquaredCuttingTimeAndThenPiecesFall) {
    Make();
    view->Init(starter);
    // For a cutting time of 4 the marks take 4 x 4 / 2 = 8 s, shared by two skins: "cut_0a" up to
    // 4 s and "cut_0b" from there to 8 s. The checks at about 3.9 s and 4.1 s lie on either side
    // of the change.
    Cut(4);
    Step();
    EXPECT_EQ(marks[0]->Skeleton()->skin, "cut_0a");
    Seconds(3.9f);
    EXPECT_EQ(marks[0]->Skeleton()->skin, "cut_0a");
    Seconds(0.2f);
    EXPECT_EQ(marks[0]->Skeleton()->skin, "cut_0b");
    EXPECT_EQ(view->FallingPieces(), 0u);
    const float drop = 4.1f + SecondsUntil([&] { return view->FallingPieces() > 0; });
    EXPECT_NEAR(drop, 8.0f, 0.05f);
    // All three pooled pieces drop together, one for each mark, and return to the pool after the
    // fall, so the next cut can use them again.
    EXPECT_EQ(view->FallingPieces(), 3u);
    EXPECT_EQ(view->PooledPieces(), 0u);
    SecondsUntil([&] { return view->FallingPieces() == 0; });
    EXPECT_EQ(view->PooledPieces(), 3u);

    // T = 3: the marks take 4.5 s.
    Cut(3);
    const float marksDone = SecondsUntil([&] { return view->FallingPieces() > 0; });
    EXPECT_NEAR(marksDone, 4.5f, 0.05f);
    SecondsUntil([&] { return view->FallingPieces() == 0; });
    // A new cut completes the old sequence without its steps: no pieces for it.
    Cut(3);
    Seconds(0.5f);
    // The old sequence would have dropped its pieces at 4.5 s. Starting a new cut after 0.5 s ends
    // it early, and the pieces must not appear as a side effect of ending it.
    Cut(1);
    EXPECT_EQ(view->FallingPieces(), 0u);
    Cut(0);  // no time: marks and pieces at once
    EXPECT_EQ(view->FallingPieces(), 3u);
    Seconds(1);
    EXPECT_EQ(view->FallingPieces(), 0u);
}

TEST_F(CutterTest, TheActiveMarkCyclesBackwardsOnItsIntervalAndStopsWithThePause) {
    Make();
    view->CutPartsSwitchInterval = 1;
    view->Init(starter);
    EXPECT_NEAR(marks[1]->GetCurrentTime(), 7.0f, 1e-5);  // 2 s + 5 s for the second mark
    std::vector<int> active;
    // Without this extra frame the four samples below would sit right on the switch times, where
    // rounding decides which index is read.
    Step();  // the cycle starts with the next frame
    for (int i = 0; i < 4; ++i) {
        Seconds(1);
        active.push_back(view->ActiveCutMarkElementIndex());
    }
    // The index steps down once per second and wraps from 0 to the last mark, so the first switch
    // already lands on 2.
    EXPECT_EQ(active, (std::vector<int>{2, 1, 0, 2}));

    Pause(true);
    const float markTime = marks[0]->GetCurrentTime();
    Seconds(3);
    EXPECT_EQ(view->ActiveCutMarkElementIndex(), 2);
    EXPECT_FLOAT_EQ(marks[0]->GetCurrentTime(), markTime);
    Pause(false);
    // The marks start 5 s apart at 2, 7 and 12 s, which keeps the third 10 s ahead of the first.
    // With the first at 6 s, for example, the third is at 16 s of its 20 s and turns "empty" 4 s
    // later.
    const float untilEmpty = SecondsUntil([&] { return marks[2]->Skeleton()->skin == "empty"; }, 3000);
    EXPECT_NEAR(untilEmpty, 20.0f - markTime - 10.0f, 0.1f);  // the third mark started at 12 s
}

// --- the conveyor ---

class ConveyorTest : public MachineAnimationsTest {
protected:
    // Initialises the view as well, so a booster that should be active from the start has to be
    // switched on before this call.
    void Make(int pictures) {
        machine = &Grill("Conveyor", 4);
        std::vector<FoodPlace*> ready;
        for (int i = 0; i < 3; ++i) ready.push_back(&MakePlace("Ready_" + std::to_string(i)));
        group = &MakeGroup<PlaceGroup>("ReadyPlaces", ready);
        belt = &Skeleton("Belt", {{"run", 1.0f}});
        belt->SetupAnimation("run", true, 0);
        conveyor = &Add<ConveyorAnimation>("ConveyorView");
        conveyor->ConveyorAnimationWrapper = belt->HandleAs<SkeletalAnimationWrapper>();
        conveyor->DozeredPlace = machine->HandleAs<BaseDozeredPlace>();
        conveyor->ReadyPlaces = group->HandleAs<PlaceGroup>();
        auto& start = GetWorld().CreateObject("Start");
        auto& end = GetWorld().CreateObject("End");
        start.GetTransform().SetPosition({-5, 0, 0});
        end.GetTransform().SetPosition({5, 0, 0});
        conveyor->StartPoint = start.GetHandle();
        conveyor->EndPoint = end.GetHandle();
        // The belt is 10 units long, from -5 to 5, and the machine takes 4 s. With this factor a
        // picture moves 10 x 0.5 / 4 = 1.25 units a second and crosses in 8 s.
        conveyor->ConveyorSpeedFactor = 0.5f;
        conveyor->FoodLayer = "Kitchen/Front";
        conveyor->StartFoodOrder = 10;
        for (int i = 0; i < pictures; ++i) {
            auto& skeleton = Skeleton("Picture_" + std::to_string(i), {{"food", 1.0f}});
            auto& food = skeleton.Object()->AddComponent<ConveyorFood>();
            food.AnimationWrapper = skeleton.HandleAs<SkeletalAnimationWrapper>();
            conveyor->FoodViews.push_back(food.HandleAs<ConveyorFood>());
        }
        conveyor->Init(starter);
    }
    // Fires the group's event by hand and puts no food anywhere. The same place is passed each
    // time, so one call stands for one more picture on the belt.
    void Place() { group->OnFoodPlaced.Fire(group->AllPlaces[0].Get()); }
    // The index follows the belt, front picture first, and shifts when a picture leaves. X(1) can
    // mean another picture before and after a place is emptied.
    float X(size_t i) { return conveyor->FoodsOnConveyor()[i]->GetTransform().Position().x; }

    DefaultDozeredPlace* machine = nullptr;
    PlaceGroup* group = nullptr;
    SkeletalAnimationWrapper* belt = nullptr;
    ConveyorAnimation* conveyor = nullptr;
};

TEST_F(ConveyorTest, PicturesRideAtTheirSpeedAndQueueOneGapApart) {
    Make(3);
    Step();
    EXPECT_EQ(Speed(*belt), 0);
    Place();
    EXPECT_EQ(X(0), -5);
    Seconds(2);
    EXPECT_NEAR(X(0), -5 + 2 * 1.25f, 0.03f);  // 10 x 0.5 / 4 per second
    EXPECT_FLOAT_EQ(Speed(*belt), 0.25f);      // 1 / T while it moves
    Place();
    Place();
    // Sorting orders count up from StartFoodOrder, so the third picture gets 10 + 2 = 12.
    EXPECT_EQ(conveyor->FoodsOnConveyor()[2]->AnimationWrapper->Animation()->SortingOrder(), 12);
    const float crossing = 2 + SecondsUntil([&] { return X(0) == 5; });
    EXPECT_NEAR(crossing, 8.0f, 0.03f);
    SecondsUntil([&] { return !conveyor->IsMoving(); });
    EXPECT_FLOAT_EQ(X(1), 4);
    EXPECT_FLOAT_EQ(X(2), 3);  // two units before the end
    // The belt takes its speed during a frame, so it needs one more after the last picture has
    // stopped before it reads 0.
    Step();
    EXPECT_EQ(Speed(*belt), 0);

    testlog::LogCapture log;
    // All three pictures are on the belt, so a fourth has no view to use. The call logs this and
    // leaves the belt as it was.
    Place();
    EXPECT_TRUE(log.Contains("Not enough food views for conveyor."));
    EXPECT_EQ(conveyor->FoodsOnConveyor().size(), 3u);

    group->OnPlaceEmptied.Fire(group->AllPlaces[1].Get());
    EXPECT_EQ(conveyor->FoodsOnConveyor().size(), 2u);
    // FoodViews holds the pictures that are free; the one taken off the belt goes back there and
    // can be used again.
    EXPECT_EQ(conveyor->FoodViews.size(), 1u);
    // Closing up by one unit takes 1 / 1.25 = 0.8 s, so one second is enough for the pictures that
    // are left to reach their new slots.
    Seconds(1);
    EXPECT_FLOAT_EQ(X(0), 5);
    EXPECT_FLOAT_EQ(X(1), 4);
}

TEST_F(ConveyorTest, WhileTheMachineCooksEverythingStandsStill) {
    Make(2);
    machine->Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    ASSERT_TRUE(conveyor->IsPauseByDozered());
    Place();
    // Two seconds are half of the machine's 4 s of cooking, so the place is still busy when the
    // picture is checked.
    Seconds(2);
    EXPECT_EQ(X(0), -5);
    EXPECT_EQ(Speed(*belt), 0);
    // The pause ends when the food is cooked. The picture has lost no distance and starts from -5,
    // covering 1.25 units in the next second.
    SecondsUntil([&] { return !conveyor->IsPauseByDozered(); });  // cooked
    Seconds(1);
    EXPECT_NEAR(X(0), -5 + 1.25f, 0.05f);
}

TEST_F(ConveyorTest, AMachineThatTakesNoTimeSendsPicturesStraightToTheirSlot) {
    Make(1);
    auto level = *machine->UpgradeLevelInfo();
    level.DozeredTime = QF::Utils::TimeDelta::FromSec(0);
    machine->SetUpgradeLevelInfo(level);
    // With a time of zero there is no speed to work out, so the picture is put on its slot instead
    // of being moved there.
    Place();
    Step();
    EXPECT_FLOAT_EQ(X(0), 5);
    EXPECT_EQ(Speed(*belt), 0);  // nothing moved
    // Resuming by hand uncovers the speed the wrapper has stored: still 1 / 4 = 0.25 from the
    // machine's former time, so the zero did not overwrite it with an infinite value.
    belt->SetupPause(false);
    EXPECT_FLOAT_EQ(Speed(*belt), 0.25f);  // the speed from before
}

TEST_F(ConveyorTest, UnderKnightPicturesGoStraightToTheirSlot) {
    boosters->ActivateBooster(BoosterType::KitchenKnight, false);
    Make(3);
    Place();
    Place();
    // Checked before any frame has passed: the pictures are in their slots as soon as they are
    // placed, still one unit apart.
    EXPECT_FLOAT_EQ(X(0), 5);
    EXPECT_FLOAT_EQ(X(1), 4);
    Step();
    EXPECT_FALSE(conveyor->IsMoving());
    EXPECT_EQ(Speed(*belt), 0);
}

}  // namespace
