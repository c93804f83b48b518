/*
 * Checks the views and sounds that accompany cooking: pooled timer views, kitchen and combo
 * sounds, and the sorting layer of a machine's animation. Places and events are driven through the
 * cooking fixture, Step moves the world on at 60 steps a second, and Heard hands over the sounds
 * played since it was last asked. A check right after an event, with no Step between, therefore
 * expects an immediate reaction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kitchen/play/KitchenEvents.h"
#include "tests/kitchen/play/CookingFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "kitchen/view/scene/KitchenPresentation.h"
#include "kitchen/view/sounds/KitchenSounds.h"
#include "kitchen/view/timers/DozeredTimerHolder.h"

namespace {

using Dozered::Kitchen::DozeredSoundType;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::TimerType;
using Dozered::Kitchen::View::ComboSounds;
using Dozered::Kitchen::View::DozeredTimerHolder;
using Dozered::Kitchen::View::KitchenSound;
using QF::Events::EventManager;
using Strings = std::vector<std::string>;
namespace Events = Dozered::Events;

class CookingViewsTest : public kitchentest::CookingFixture {
protected:
    static std::shared_ptr<Dozered::Common::SoundId> Sound(const std::string& name) {
        return std::make_shared<Dozered::Common::SoundId>(name, "Common");
    }
};

TEST_F(CookingViewsTest, TimerViewsComeFromThePoolOfTheStagesKindAndGoBackWhenTheStageStops) {
    auto& grill = MakeDozeredPlace("Grill");
    auto& holderObject = GetWorld().CreateObject("Timer");
    holderObject.SetParent(grill.Object());
    auto& holder = holderObject.AddComponent<DozeredTimerHolder>();
    // The place is found through the parent, so this must come before PostInit, which moves the
    // holder away from the grill to the pools' common parent.
    holder.TryFindIDozered();
    ASSERT_EQ(holder.Dozered.Get(), &grill);
    holder.PostInit(starter);
    ASSERT_TRUE(starter.TimerPoolsHolder());
    EXPECT_EQ(holderObject.Parent(), starter.TimerPoolsHolder()->ParentForControllers());

    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    EXPECT_FALSE(holder.CurrentView());  // the first update takes one
    // 90 steps are 1.5 s, half of a three-second cooking stage, hence the progress of 0.5.
    Step(90);
    auto* regular = holder.CurrentView();
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->Type, TimerType::Regular);
    EXPECT_NEAR(regular->Progress(), 0.5f, 0.02f);

    Step(95);  // ready: the burn stage shows the burning kind
    // The regular view goes back to its pool when its stage ends, and the next update takes the
    // burning one. The old pointer can still be read because a pooled view is kept, not destroyed.
    EXPECT_TRUE(regular->IsInPool());
    Step();
    auto* burning = holder.CurrentView();
    ASSERT_TRUE(burning);
    EXPECT_EQ(burning->Type, TimerType::Burning);

    // Freeing the place returns the view at once, without waiting for an update.
    grill.Place()->FreePlace(true);
    EXPECT_FALSE(holder.CurrentView());
    EXPECT_TRUE(burning->IsInPool());
}

TEST_F(CookingViewsTest, BurningPlaysTheKitchensBurnSoundUnlessThePlaceHasItsOwn) {
    auto& kitchen = GetWorld().CreateObject("KitchenSound").AddComponent<KitchenSound>();
    kitchen.BurnSound = Sound("Burn");
    kitchen.UpgradeSound = Sound("Upgrade");
    kitchen.TrashSound = Sound("Trash");
    Step();
    // Empties the record, so that sounds from the kitchen's start cannot turn up in the first
    // case.
    Heard();

    struct Case {
        std::string name;
        bool ownBurnedSound;
        Strings heard;
    };
    for (const Case& c : {Case{"a dozered place with its own burnt sound", true, {"Charred"}},
                          Case{"a dozered place without one", false, {"Burn"}}}) {
        SCOPED_TRACE(c.name);
        auto& grill = MakeDozeredPlace("Grill_" + c.name);
        // The place's own sound replaces the kitchen's: Charred is expected alone, without Burn.
        if (c.ownBurnedSound) grill.DozeredSounds.Sounds = {{Sound("Charred"), DozeredSoundType::Burned}};
        grill.Place()->ReceiveFood(FoodModel("BurgerCutletsReady"), false);
        // 365 steps are just over 6.08 s, enough to pass the end of the burn.
        Step(365);  // the 6 s burn
        EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsBurnt");
        EXPECT_EQ(Heard(), c.heard);
    }
    auto& plate = MakePlace("Plate");
    // Food that is already burnt sounds as soon as it lands, even on a plain place where nothing
    // burns.
    plate.ReceiveFood(FoodModel("BurgerCutletsBurnt"), false);
    EXPECT_EQ(Heard(), (Strings{"Burn"}));
    plate.ThrowToTrash();
    EXPECT_EQ(Heard(), (Strings{"Trash"}));

    // Two upgrades fired at the same moment are heard as one sound.
    EventManager::Fire(Events::KitchenUpgradeEffect{});
    EventManager::Fire(Events::KitchenUpgradeEffect{});
    EXPECT_EQ(Heard(), (Strings{"Upgrade"}));

    kitchen.SweetDreamsBoosterSound = Sound("Feast");
    // KitchenKnight stays silent although the kitchen now has a booster sound, since that sound
    // belongs to SweetDreams alone.
    boosters->ActivateBooster(BoosterType::KitchenKnight, false);
    EXPECT_TRUE(Heard().empty());
    boosters->ActivateBooster(BoosterType::SweetDreams, false);
    EXPECT_EQ(Heard(), (Strings{"Feast"}));
}

TEST_F(CookingViewsTest, ComboStepsPlayTheirNumberedSoundUpToTheFifth) {
    GetWorld().CreateObject("ComboSounds").AddComponent<ComboSounds>();
    Step();
    Heard();
    struct Case {
        int step;
        Strings heard;
    };
    // The sound number is the step plus one: step 3 plays Combo_4. Steps past 4 stay at Combo_5,
    // and a negative step plays nothing.
    for (const Case& c : {Case{-1, {}}, Case{0, {"Combo_1"}}, Case{3, {"Combo_4"}}, Case{4, {"Combo_5"}}, Case{7, {"Combo_5"}}}) {
        EventManager::Fire(Events::ComboStepView{c.step});
        EXPECT_EQ(Heard(), c.heard) << c.step;
    }
}

TEST_F(CookingViewsTest, AMachineAnimationTakesTheLayerOfTheLastSettingWhoseTimeHasCome) {
    using Wrapper = Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;
    auto& object = GetWorld().CreateObject("Machine");
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "Machine";
    data->animations = {{"work", 2.0f, {}}};
    auto& skeleton = object.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(data);
    auto& wrapper = object.AddComponent<Wrapper>();
    skeleton.SetSortingLayerName("Kitchen/Back");
    Dozered::Kitchen::View::LayerOrderAnimationTimeDepended layers;
    // At 0.6 s the first two entries are due, but the second names no layer, so the first applies
    // with its order 1 rather than 9. At 1.1 s the third takes over. The animation lasts 2 s, so
    // it is still playing at both moments.
    layers.Settings = {{0.0f, "Kitchen/Back", 1}, {0.5f, "", 9}, {1.0f, "Kitchen/Front", 4}};

    layers.TryFindAndSetupLayer(wrapper);  // nothing plays: no change
    EXPECT_EQ(skeleton.SortingLayerName(), "Kitchen/Back");
    wrapper.SetupAnimation("work", false, 0);
    Step(36);  // 0.6 s: the empty entry is skipped
    layers.TryFindAndSetupLayer(wrapper);
    EXPECT_EQ(skeleton.SortingLayerName(), "Kitchen/Back");
    EXPECT_EQ(skeleton.SortingOrder(), 1);
    Step(30);  // 1.1 s
    layers.TryFindAndSetupLayer(wrapper);
    EXPECT_EQ(skeleton.SortingLayerName(), "Kitchen/Front");
    EXPECT_EQ(skeleton.SortingOrder(), 4);
}

}  // namespace
