/*
 * Checks the views that turn a food provider's portions and an upgrade's level into animations,
 * skins, sprites and active or inactive objects. Each test builds its objects in the fixture's
 * world, fills the component's public fields, then calls Setup or Init by hand and reads the
 * result off the renderer, the animation wrapper or the object's active flag. Levels come from an
 * upgrade manager that the tests change directly, and some tests register their own manager or
 * remove it first. Changes to portions or levels reach a view that is already set up through fired
 * events, so the tests fire those themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "kitchen/play/KitchenEvents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/view/provider/ProviderViews.h"
#include "kitchen/view/upgrade/UpgradeViews.h"
#include "tests/foundation/LogCapture.h"
#include "tests/kitchen/view/ViewsFixture.h"

namespace {

using namespace Dozered::Kitchen::View;
using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::UpgradeModel;
using QF::Events::EventManager;

class ProviderAndUpgradeViewsTest : public viewstest::ViewsFixture {
protected:
    // A skeletal animation whose data holds the names.
    SkeletalAnimationWrapper& Skeleton(engine::GameObject& object, const std::vector<std::string>& animations) {
        // The wrapper gets no pointer to the animation it drives; the two are paired by sitting on
        // the same object, so a test should call this once per object.
        object.AddComponent<engine::anim::SkeletonAnimation>().SetData(viewstest::SkeletonOf(animations));
        return object.AddComponent<SkeletalAnimationWrapper>();
    }
    // Reads track 0 only. A missing state or an empty track gives an empty string, so a view that
    // played nothing fails the comparison with a readable message instead of dereferencing null.
    static std::string Playing(SkeletalAnimationWrapper& wrapper) {
        auto* state = wrapper.AnimationState();
        auto* entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->GetAnimation().name : std::string();
    }
    // The scene's upgrades read a restaurant whose "GrillUpgrade" has four levels, open from the start.
    void OpenGrill() {
        // Replaces the fixture's own `upgrades` member, so levels must be set after this call: a
        // level set earlier went to the previous manager. The four levels are indexes 0 to 3.
        auto records = std::make_shared<Dozered::Core::Config::UpgradesInfo>();
        Dozered::Core::Config::UpgradeInfo grill;
        grill.Name = "GrillUpgrade";
        grill.Levels.resize(4);
        for (auto& level : grill.Levels) level.UnlockLevel = 0;
        records->Upgrades = {grill};
        upgrades = std::make_shared<Dozered::Manager::UpgradeManager>(
            Dozered::Common::LevelId("TestRestaurant", 0, Dozered::Common::LevelHandlerType::Normal), records);
        // Registered under `this`, the same key that UnregSceneScopedManagers(this) takes in the
        // tests that need the manager gone.
        Dozered::Core::State::GameState::Instance()->ManagerResolver()->AddManager(upgrades, this);
    }
    // The portion count is simply the size of FoodModels, one entry per portion. The world owns
    // the provider; callers only borrow the reference.
    FoodProvider& Provider(const std::string& name, int portions) {
        auto& provider = GetWorld().CreateObject("FoodSource_" + name).AddComponent<FoodProvider>();
        provider.AutoFill = false;
        provider.FoodName = name;
        for (int i = 0; i < portions; ++i) provider.FoodModels.emplace_back(name);
        return provider;
    }
};

TEST_F(ProviderAndUpgradeViewsTest, APortionsViewShowsTheAnimationOfThePortionsLeft) {
    auto& provider = Provider("Cutlet", 6);
    auto& object = GetWorld().CreateObject("Portions");
    auto& wrapper = Skeleton(object, {"p0", "p1", "p2", "p3"});
    auto& view = object.AddComponent<AnimationFoodProviderPortionsView>();
    view.TargetAnimation = wrapper.HandleAs<SkeletalAnimationWrapper>();
    // A single upgrade level, whose names are picked by the number of portions left and capped at
    // the last one: 6 portions give index 3, 2 give "p2" and 1 gives "p1".
    view.LevelAnimations = {{{"p0", "p1", "p2", "p3"}}};
    view.Setup(true, &provider);
    EXPECT_EQ(Playing(wrapper), "p3") << "6 portions past 4 animations: the last";
    EXPECT_FLOAT_EQ(wrapper.GetCurrentTime(0), 0) << "its first frame";
    EXPECT_FLOAT_EQ(wrapper.TimeScale(), 0) << "paused";

    // Two portions, food received: the third animation's last frame; one taken: the second plays from its start.
    provider.FoodModels.resize(2, FoodModel("Cutlet"));
    // Editing FoodModels tells nobody, so the event is fired by hand. Which event it is matters:
    // received food jumps to the end of the animation and holds there, while provided food plays
    // it forward.
    provider.OnFoodReceived.Fire(&provider);
    EXPECT_EQ(Playing(wrapper), "p2");
    EXPECT_FLOAT_EQ(wrapper.GetCurrentTime(0), 1);
    EXPECT_FLOAT_EQ(wrapper.TimeScale(), 0);
    provider.FoodModels.pop_back();
    provider.OnFoodProvided.Fire(&provider);
    EXPECT_EQ(Playing(wrapper), "p1");
    EXPECT_FLOAT_EQ(wrapper.GetCurrentTime(0), 0);
    EXPECT_GT(wrapper.TimeScale(), 0);
}

// The view reads the upgrade level in Setup and again on the KingsFeast event. Raising the level
// to 1 is not enough by itself, which is why "low" must survive both that change and the
// SweetDreams event before "high" appears.
TEST_F(ProviderAndUpgradeViewsTest, KingsFeastRefreshesAProviderViewAndOtherBoostersDoNot) {
    using Dozered::Common::Enum::BoosterType;
    auto& provider = Provider("Bun", 1);
    provider.UpgradeName = "BunUpgrade";
    const auto low = viewstest::SpriteOf("low", 10, 10), high = viewstest::SpriteOf("high", 10, 10);
    auto& object = GetWorld().CreateObject("Crate");
    auto& renderer = object.AddComponent<engine::render::SpriteRenderer>();
    auto& view = object.AddComponent<SpriteFoodProviderView>();
    view.LevelSprites = {low, high};
    view.TargetSprite = renderer.HandleAs<engine::render::SpriteRenderer>();
    Step(2);
    view.Setup(true, &provider);
    EXPECT_EQ(renderer.GetSprite(), low);
    upgrades->SetCurrentUpgradeLevel("BunUpgrade", 1);
    EventManager::Fire(Dozered::Events::BoosterActivated(BoosterType::SweetDreams, false));
    EXPECT_EQ(renderer.GetSprite(), low);
    EventManager::Fire(Dozered::Events::BoosterActivated(BoosterType::KingsFeast, false));
    EXPECT_EQ(renderer.GetSprite(), high);
}

TEST_F(ProviderAndUpgradeViewsTest, TheInitializerEnablesTheViewOfTheClampedLevelOnly) {
    auto& provider = Provider("Soda", 1);
    // Level 5 is past the three views added below, so it is capped at index 2 and only the last
    // object stays active.
    upgrades->SetCurrentUpgradeLevel("SodaUpgrade", 5);
    auto& initializer = GetWorld().CreateObject("Initializer").AddComponent<UpgradeDependentFoodProviderViewInitializer>();
    initializer.Upgrade = UpgradeModel("SodaUpgrade");
    initializer.Provider = provider.HandleAs<FoodProvider>();
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        auto& object = GetWorld().CreateObject("View_" + std::to_string(i));
        objects.push_back(&object);
        initializer.FoodProviderViews.push_back(object.AddComponent<SpriteFoodProviderView>().HandleAs<Dozered::Kitchen::FoodProviderView>());
    }
    initializer.Init(starter);
    EXPECT_FALSE(objects[0]->ActiveSelf());
    EXPECT_FALSE(objects[1]->ActiveSelf());
    EXPECT_TRUE(objects[2]->ActiveSelf());
}

// Level 1 falls between the rules for 0 and 2. Neither neighbour is borrowed: x and y keep 1 and
// 2, and only z goes from 3 to 0.
TEST_F(ProviderAndUpgradeViewsTest, AnOffsetWithoutARuleForTheLevelOnlyFlattensZ) {
    upgrades->SetCurrentUpgradeLevel("TableUpgrade", 1);
    auto& target = GetWorld().CreateObject("Table");
    target.GetTransform().SetLocalPosition({1, 2, 3});
    auto& offset = GetWorld().CreateObject("Offset").AddComponent<ObjectOffsetByLevel>();
    offset.UpgradeModel = UpgradeModel("TableUpgrade");
    offset.OffsetRules = {{0, {5, 5}}, {2, {7, 7}}};
    offset.ObjectRect = target.GetHandle();
    offset.Init(starter);
    const auto p = target.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 0);
}

TEST_F(ProviderAndUpgradeViewsTest, RequirementsFollowTheUpgradeLevel) {
    struct Case {
        int level;
        // Expected state of the plain requirement, which is met from the required level upwards:
        // with 2 required, levels 2 and 3 pass.
        bool atLeast;
        // Expected state of the concrete requirement, which needs the exact level: with 2
        // required, level 3 fails again.
        bool concrete;
    };
    OpenGrill();
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, true, true}, Case{3, true, false}}) {
        upgrades->SetCurrentUpgradeLevel("GrillUpgrade", c.level);
        auto& plain = GetWorld().CreateObject("Plain").AddComponent<UpgradeRequirement>();
        auto& concrete = GetWorld().CreateObject("Concrete").AddComponent<ConcreteUpgradeRequirement>();
        // The cast gives both list elements the same pointer type; without it the braced list has
        // no single element type to deduce and does not compile.
        for (UpgradeRequirement* requirement : {&plain, static_cast<UpgradeRequirement*>(&concrete)}) {
            requirement->RequiredUpgradeLevel = 2;
            requirement->Upgrade = UpgradeModel("GrillUpgrade");
            requirement->Init(starter);
        }
        EXPECT_EQ(plain.Object()->ActiveSelf(), c.atLeast) << "level " << c.level;
        EXPECT_EQ(concrete.Object()->ActiveSelf(), c.concrete) << "level " << c.level;
    }
    // The level is still 3 from the last case, so it is the closed flag that is put to the test.
    // IsActive is asked directly, without Init.
    upgrades->SetUpgradeOpened("GrillUpgrade", false);
    auto& closed = GetWorld().CreateObject("Closed").AddComponent<UpgradeRequirement>();
    closed.Upgrade = UpgradeModel("GrillUpgrade");
    EXPECT_FALSE(closed.IsActive()) << "a closed upgrade";
}

TEST_F(ProviderAndUpgradeViewsTest, ThePortionLockShowsWhileTheUpgradesLevelGivesTooFewPortions) {
    // The plates' upgrade gives 1, 2 and 4 portions at its three levels.
    auto records = std::make_shared<Dozered::Core::Config::UpgradesInfo>();
    Dozered::Core::Config::UpgradeInfo plates;
    plates.Name = "PlateUpgrade";
    for (int portions : {1, 2, 4}) {
        Dozered::Core::Config::UpgradeLevelInfo level;
        level.Portions = portions;
        plates.Levels.push_back(level);
    }
    records->Upgrades = {plates};
    auto resolver = Dozered::Core::State::GameState::Instance()->ManagerResolver();
    // Kept in a local rather than in `upgrades`, so the cases below must set their levels on this
    // manager, the one the locks look up.
    auto withRecords = std::make_shared<Dozered::Manager::UpgradeManager>(Dozered::Common::LevelId("TestRestaurant", 0, Dozered::Common::LevelHandlerType::Normal), records);
    resolver->AddManager(withRecords, this);

    struct Case {
        // Index into the plates' levels, deliberately also tried outside 0 to 2.
        int level;
        int minPortions;
        // True when the level's portions are below minPortions: level 1 gives 2 portions, enough
        // for 2 but not for 3. Equality unlocks.
        bool locked;
    };
    // Level 7 is read as the last level.
    for (const Case& c : {Case{0, 2, true}, Case{1, 2, false}, Case{1, 3, true}, Case{2, 4, false}, Case{7, 4, false},
                          Case{-1, 2, true}}) {
        withRecords->SetCurrentUpgradeLevel("PlateUpgrade", c.level);
        auto& lock = GetWorld().CreateObject("Lock").AddComponent<KitchenPortionLockView>();
        lock.Upgrade = UpgradeModel("PlateUpgrade");
        lock.MinPortionsToUnlockAmount = c.minPortions;
        lock.Init(starter);
        EXPECT_EQ(lock.Object()->ActiveSelf(), c.locked) << "level " << c.level << ", " << c.minPortions << " needed";
    }

    // An upgrade the restaurant does not list: logged, no lock.
    testlog::LogCapture log;
    auto& unknown = GetWorld().CreateObject("Lock").AddComponent<KitchenPortionLockView>();
    unknown.Upgrade = UpgradeModel("FryerUpgrade");
    unknown.MinPortionsToUnlockAmount = 2;
    // The object's name is built from the upgrade's name, so Upgrade has to be set first.
    unknown.SetupName();
    EXPECT_EQ(unknown.Object()->Name(), "FryerUpgrade_LockView");
    unknown.Init(starter);
    EXPECT_FALSE(unknown.Object()->ActiveSelf());
    EXPECT_TRUE(log.Contains("no upgrade FryerUpgrade"));

    // No upgrade manager at all: no lock.
    resolver->UnregSceneScopedManagers(this);
    auto& alone = GetWorld().CreateObject("Lock").AddComponent<KitchenPortionLockView>();
    alone.Upgrade = UpgradeModel("PlateUpgrade");
    alone.MinPortionsToUnlockAmount = 2;
    alone.Init(starter);
    EXPECT_FALSE(alone.Object()->ActiveSelf());
}

// State names count from 1 while levels count from 0, so level 1 plays "state_2". Level 5 has no
// state of its own: the last one plays and an error is logged.
TEST_F(ProviderAndUpgradeViewsTest, ThePresenterPlaysTheStateOfTheLevel) {
    struct Case {
        int level;
        std::string state;
        bool error;
    };
    for (const Case& c : {Case{0, "state_1", false}, Case{1, "state_2", false}, Case{5, "state_2", true}}) {
        // A fresh capture for each case, so that a logged error counts only for the level that
        // caused it.
        testlog::LogCapture log;
        upgrades->SetCurrentUpgradeLevel("OvenUpgrade", c.level);
        auto& object = GetWorld().CreateObject("Oven");
        auto& wrapper = Skeleton(object, {"state_1", "state_2"});
        auto& presenter = object.AddComponent<UpgradeAnimationPresenter>();
        presenter.Upgrade = UpgradeModel("OvenUpgrade");
        presenter.Init(starter);
        EXPECT_EQ(Playing(wrapper), c.state) << "level " << c.level;
        EXPECT_EQ(log.Contains("There is no animation for level _currlevel;"), c.error) << "level " << c.level;
    }
}

TEST_F(ProviderAndUpgradeViewsTest, WithoutAnUpgradeManagerThePresenterPlaysItsFirstValue) {
    Dozered::Core::State::GameState::Instance()->ManagerResolver()->UnregSceneScopedManagers(this);
    auto& object = GetWorld().CreateObject("Oven");
    auto& wrapper = Skeleton(object, {"state_1", "state_2"});
    auto& presenter = object.AddComponent<UpgradeAnimationPresenter>();
    presenter.Init(starter);
    // With no manager to ask, the level reads as -1, yet the presenter still plays the first state
    // instead of nothing.
    EXPECT_EQ(presenter.CurLevel(), -1);
    EXPECT_EQ(Playing(wrapper), "state_1");
}

TEST_F(ProviderAndUpgradeViewsTest, AnUpgradeEffectPlaysOncePerBoughtLevelAtTheEndOfTheFrame) {
    int fired = 0;
    // The action captures the local counter by reference, so it has to be unsubscribed before this
    // test returns.
    QF::Events::Action<Dozered::Events::KitchenUpgradeEffect> count([&](const Dozered::Events::KitchenUpgradeEffect&) { ++fired; });
    EventManager::Subscribe<Dozered::Events::KitchenUpgradeEffect>(this, count);
    OpenGrill();
    upgrades->SetCurrentUpgradeLevel("GrillUpgrade", 1);
    // Each run builds a new object and effect, as if the scene were entered again. What carries
    // over between runs is the manager's record of shown levels, not anything in the component.
    auto run = [&] {
        auto& object = GetWorld().CreateObject("Effect");
        GetWorld().CreateObject("HandPlaced").SetParent(&object);  // a hand-placed effect: nothing is spawned
        auto& effect = object.AddComponent<UpgradeEffect>();
        effect.Upgrade = UpgradeModel("GrillUpgrade");
        effect.AddAllLevels();
        effect.Init(starter);
        return &object;
    };
    auto* first = run();
    EXPECT_EQ(fired, 0) << "not before the end of the frame";
    EXPECT_FALSE(upgrades->IsShownUpgradeInRestaurant("GrillUpgrade"));
    Step();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(upgrades->IsShownUpgradeInRestaurant("GrillUpgrade"));
    // The one child is the hand-placed one, so playing the effect added no other.
    EXPECT_EQ(first->Children().size(), 1u);
    run();
    Step();
    EXPECT_EQ(fired, 1) << "the level was shown already";
    // The shown mark belongs to the level reached, not to the upgrade for good: moving from 1 to 2
    // makes the effect due once more.
    upgrades->SetCurrentUpgradeLevel("GrillUpgrade", 2);
    run();
    Step();
    EXPECT_EQ(fired, 2) << "a newly bought level shows again";
    EventManager::Unsubscribe<Dozered::Events::KitchenUpgradeEffect>(count);
}

// Skins are picked by portions minus one, unlike the animations of the portions view, which use
// the count itself: 3 portions wear "three", the entry at index 2. With none left there is no
// entry to pick and the skin returns to "default".
TEST_F(ProviderAndUpgradeViewsTest, ASkinProviderDressesByPortions) {
    auto& provider = Provider("Fries", 3);
    auto& object = GetWorld().CreateObject("Fryer");
    auto& wrapper = Skeleton(object, {"serve"});
    auto& view = object.AddComponent<SkinFoodProviderPortionsView>();
    view.AnimationWrapper = wrapper.HandleAs<SkeletalAnimationWrapper>();
    view.LevelSkins = {"one", "two", "three"};
    view.LevelAnimations = {"serve"};
    view.Setup(true, &provider);
    provider.OnFoodReceived.Fire(&provider);
    EXPECT_EQ(wrapper.Skeleton()->skin, "three");
    provider.FoodModels.clear();
    provider.OnFoodProvided.Fire(&provider);
    EXPECT_EQ(wrapper.Skeleton()->skin, "default");
}

}  // namespace
