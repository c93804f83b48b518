#include "kitchen/view/boosters/BaseBoosterView.h"
#include "tests/kitchen/view/HudFixture.h"

namespace hudtest {
namespace {

using Dozered::Kitchen::PlaceFry::DozeredState;
using Dozered::Kitchen::View::BaseBoosterView;
using Dozered::Kitchen::View::DozeredTimerHolder;
using Dozered::Kitchen::View::FoodPlaceState;
using Dozered::Kitchen::View::InstantDozeredBoostView;
using Dozered::Kitchen::View::NoOvercookBoostView;

class TestStarter final : public Dozered::Kitchen::KitchenStarterBase {
public:
    std::string RestaurantName() const override { return "Rest"; }
};

// One dozered place's holder with both booster effects; each effect's
// animations last half a second.
class BoosterEffectsTest : public HudFixture {
protected:
    template <class View>
    View& MakeView(engine::GameObject& holder, const std::string& name) {
        auto& object = Child(holder, name);
        auto& effect = Skeleton(object, name + "Effect", {{"activation", 0.5f, {}}, {"action", 0.5f, {}}});
        auto& view = object.AddComponent<View>();
        view.AnimationWrapper = effect.HandleAs<SkeletalAnimationWrapper>();
        return view;
    }
    void Build() {
        auto& holderObject = GetWorld().CreateObject("DozeredTimerHolder");
        holderObject.AddComponent<DozeredTimerHolder>().Dozered = &placeState;
        instant = &MakeView<InstantDozeredBoostView>(holderObject, "Instant");
        noOvercook = &MakeView<NoOvercookBoostView>(holderObject, "NoOvercook");
        for (BaseBoosterView* view : {static_cast<BaseBoosterView*>(instant), static_cast<BaseBoosterView*>(noOvercook)})
            view->Init(starter);
        for (BaseBoosterView* view : {static_cast<BaseBoosterView*>(instant), static_cast<BaseBoosterView*>(noOvercook)})
            view->PostInit(starter);
    }
    std::string Playing(BaseBoosterView& view) {
        auto* entry = view.AnimationWrapper->Animation()->State()->GetCurrent(0);
        return entry ? entry->GetAnimation().name : "";
    }
    void Food(DozeredState state) { placeState.Fire(FoodPlaceState{nullptr, state}); }

    TestStarter starter;
    QF::Events::EventBus<FoodPlaceState> placeState;
    InstantDozeredBoostView* instant = nullptr;
    NoOvercookBoostView* noOvercook = nullptr;
};

TEST_F(BoosterEffectsTest, ABoosterActiveAtTheStartPlaysItsActivationAtOnce) {
    Begin({});
    boosters->ActivateBooster(BoosterType::NonStickShield, true);
    Build();
    EXPECT_TRUE(noOvercook->IsAnimationActive);
    EXPECT_EQ(Playing(*noOvercook), "activation");
    EXPECT_FALSE(instant->IsAnimationActive);
    Food(DozeredState::Ready);  // during the activation: dropped
    Frame(40);
    EXPECT_FALSE(noOvercook->IsAnimationActive);
    EXPECT_FALSE(noOvercook->AnimationWrapper->Object()->ActiveSelf());
    Food(DozeredState::Ready);
    EXPECT_TRUE(noOvercook->IsAnimationActive);
    EXPECT_EQ(Playing(*noOvercook), "action");
    Food(DozeredState::Free);  // the food was taken off
    EXPECT_FALSE(noOvercook->IsAnimationActive);
}

TEST_F(BoosterEffectsTest, WithBothBoostersTheNoOvercookEffectWaitsForTheInstantOne) {
    Begin({});
    Build();
    boosters->ActivateBooster(BoosterType::NonStickShield, true);
    boosters->ActivateBooster(BoosterType::KitchenKnight, true);
    Frame(40);  // both activations over
    ASSERT_FALSE(instant->IsAnimationActive);
    ASSERT_FALSE(noOvercook->IsAnimationActive);
    Food(DozeredState::Ready);
    EXPECT_TRUE(instant->IsAnimationActive);
    EXPECT_EQ(Playing(*instant), "action");
    EXPECT_FALSE(noOvercook->IsAnimationActive);
    Frame(40);
    EXPECT_FALSE(instant->IsAnimationActive);
    EXPECT_TRUE(instant->AnimationWrapper->Object()->ActiveSelf());  // standing on its first frame
    EXPECT_TRUE(noOvercook->IsAnimationActive);
    EXPECT_EQ(Playing(*noOvercook), "action");
}

TEST_F(BoosterEffectsTest, TheNoOvercookEffectShrinksAtTheLevelsEnd) {
    Begin({});
    Build();
    Progress().FinishLevel(Level(0), Dozered::Common::LevelFinishReason::LevelWon);
    Frame(45);
    EXPECT_FLOAT_EQ(noOvercook->GetTransform().LocalScale().x, 0);
    EXPECT_FLOAT_EQ(instant->GetTransform().LocalScale().x, 1);
}

}  // namespace
}  // namespace hudtest
