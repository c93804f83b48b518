/*
 * Puts two booster effect views and a booster icon into a test world and checks which animation,
 * scale and sorting order they end up with. The fixture wires one place, its timer holder and both
 * effect views, then feeds them booster activations and food states, the latter by firing the
 * place's event directly. Begin runs before Build in the effect tests, and time moves through
 * Frame, so a check before a Frame is about the immediate reaction and one after it about an
 * animation that has run out. The icon test builds its own objects and leaves the fixture's views
 * unused.
 */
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
    // The view sits on its own child of the holder, while its wrapper handle comes from the
    // skeleton made for that child. The handle is set here because Init and PostInit follow later,
    // in Build.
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
        place = &holderObject.AddComponent<Dozered::Kitchen::DefaultDozeredPlace>();
        holderObject.AddComponent<DozeredTimerHolder>().Dozered = place->HandleAs<Dozered::Kitchen::BaseDozeredPlace>();
        instant = &MakeView<InstantDozeredBoostView>(holderObject, "Instant");
        noOvercook = &MakeView<NoOvercookBoostView>(holderObject, "NoOvercook");
        // Both views finish Init before either one gets PostInit, so a PostInit that looks at its
        // sibling finds it initialised. The casts give the braced list a single element type,
        // without which the loop would not compile.
        for (BaseBoosterView* view : {static_cast<BaseBoosterView*>(instant), static_cast<BaseBoosterView*>(noOvercook)})
            view->Init(starter);
        for (BaseBoosterView* view : {static_cast<BaseBoosterView*>(instant), static_cast<BaseBoosterView*>(noOvercook)})
            view->PostInit(starter);
    }
    // Looks at track 0 and gives an empty string when nothing plays there, so a comparison with an
    // animation name fails cleanly instead of dereferencing null.
    std::string Playing(BaseBoosterView& view) {
        auto* entry = view.AnimationWrapper->Animation()->State()->GetCurrent(0);
        return entry ? entry->GetAnimation().name : "";
    }
    // Announces a state without cooking anything. The place pointer is null until Build has run,
    // so Build must come first.
    void Food(DozeredState state) { place->OnStateChanged.Fire(FoodPlaceState{place, state}); }

    TestStarter starter;
    Dozered::Kitchen::DefaultDozeredPlace* place = nullptr;
    InstantDozeredBoostView* instant = nullptr;
    NoOvercookBoostView* noOvercook = nullptr;
};

TEST_F(BoosterEffectsTest, ABoosterActiveAtTheStartPlaysItsActivationAtOnce) {
    Begin({});
    // The booster is switched on before the views exist, so the no-overcook view has to pick it up
    // while it is being initialised. The next test activates after Build instead.
    boosters->ActivateBooster(BoosterType::NonStickShield, true);
    Build();
    EXPECT_TRUE(noOvercook->IsAnimationActive);
    EXPECT_EQ(Playing(*noOvercook), "activation");
    EXPECT_FALSE(instant->IsAnimationActive);
    Food(DozeredState::Ready);  // during the activation: dropped
    Frame(40);
    EXPECT_FALSE(noOvercook->IsAnimationActive);
    // The end of the activation switches the effect's object off. The instant effect differs after
    // its action: its object stays active.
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
    // One Ready event has to serve both effects: the instant action starts at once and the other
    // is held back.
    Food(DozeredState::Ready);
    EXPECT_TRUE(instant->IsAnimationActive);
    EXPECT_EQ(Playing(*instant), "action");
    EXPECT_FALSE(noOvercook->IsAnimationActive);
    Frame(40);
    EXPECT_FALSE(instant->IsAnimationActive);
    EXPECT_TRUE(instant->AnimationWrapper->Object()->ActiveSelf());  // standing on its first frame
    // No second Ready was fired, so the end of the instant action is what starts this one. The 40
    // frames outlast one half-second action but not two in a row.
    EXPECT_TRUE(noOvercook->IsAnimationActive);
    EXPECT_EQ(Playing(*noOvercook), "action");
}

TEST_F(BoosterEffectsTest, TheNoOvercookEffectShrinksAtTheLevelsEnd) {
    Begin({});
    Build();
    // No booster was activated here, so the shrinking does not depend on the effect having played.
    // The instant view keeps its scale of 1.
    Progress().FinishLevel(Level(0), Dozered::Common::LevelFinishReason::LevelWon);
    Frame(45);
    EXPECT_FLOAT_EQ(noOvercook->GetTransform().LocalScale().x, 0);
    EXPECT_FLOAT_EQ(instant->GetTransform().LocalScale().x, 1);
}

}  // namespace
}  // namespace hudtest

#include "engine/ui/Canvas.h"
#include "kitchen/view/boosters/BoosterComplexIconView.h"

namespace hudtest {
namespace {

TEST_F(BoosterEffectsTest, TheUsedIconDrawsOnTopUntilItsParticlesShow) {
    auto& icon = GetWorld().CreateObject("BoosterIcon");
    auto& canvas = icon.AddComponent<engine::ui::Canvas>();
    // An order of 12 differs from the raised one, so the last checks can tell that the old value
    // came back.
    canvas.SetSortingOrder(12);
    auto& view = icon.AddComponent<Dozered::Kitchen::View::BoosterComplexIconView>();
    view.OverrideOrderCanvas = canvas.HandleAs<engine::ui::Canvas>();
    auto& particles = Child(icon, "Particles");
    view.IconParticles = particles.AddComponent<engine::anim::UIParticleSystem>().HandleAs<engine::anim::UIParticleSystem>();
    auto& animation = Child(icon, "Animation");
    auto& animated = animation.AddComponent<Dozered::Kitchen::Windows::BoosterAnimationView>();
    auto holder = std::make_shared<Dozered::Kitchen::Windows::BoosterAssetsHolder>();
    Dozered::Kitchen::Windows::BoosterAsset asset;
    // The asset's type matches the one passed to Init below, which lets InitParticles find this
    // template and put one child under the icon's particles.
    asset.Type = BoosterType::TrashCan;
    asset.BackgroundParticles = engine::GameObject::CreateTemplate("Sparkles");
    asset.BackgroundParticles->AddComponent<engine::anim::UIParticleSystem>();
    holder->AssetHolderItems = {asset};
    animated.AssetsHolder = holder;
    view.AnimationView = animated.HandleAs<Dozered::Kitchen::Windows::BoosterAnimationView>();

    view.Init(true, BoosterType::TrashCan, "");
    view.InitParticles();
    EXPECT_EQ(particles.Children().size(), 1u);

    // With the particles inactive the icon stays pressed, as the two steps after ActivateEffect
    // show.
    particles.SetActive(false);
    view.ActivateEffect(1);
    EXPECT_EQ(canvas.SortingLayerName(), "UI/Front");
    EXPECT_EQ(canvas.SortingOrder(), 9999);
    Step(2);
    EXPECT_TRUE(view.IsPressed());
    particles.SetActive(true);
    Step(1);
    EXPECT_FALSE(view.IsPressed());
    EXPECT_EQ(canvas.SortingOrder(), 12);
    // Just the order goes back to 12; the canvas stays on the front layer.
    EXPECT_EQ(canvas.SortingLayerName(), "UI/Front");
}

}  // namespace
}  // namespace hudtest
