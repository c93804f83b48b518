/*
 * Tests how a booster icon chooses between a still picture and a skeleton animation. The fixture
 * fills an asset holder with one animated and one picture-only booster, then joins an image, the
 * view and a child skeleton object. Each test asks the view for a look and reads the outcome from
 * the image, the animation track and the scale. The holder and the skeleton handle are set before
 * the first of these calls.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "kitchen/windows/boosters/BoosterView.h"
#include "tests/support/EngineFixture.h"

namespace boosterviewtest {
namespace {

using Dozered::Common::Enum::BoosterType;
using Dozered::Kitchen::Windows::BoosterAnimationView;
using Dozered::Kitchen::Windows::BoosterAsset;
using Dozered::Kitchen::Windows::BoosterAssetsHolder;
using Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;

// The sprite has no image bytes; the tests tell pictures apart by name alone.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return std::make_shared<engine::Sprite>(name, "png", std::vector<uint8_t>{});
}

// KingsFeast has an animation ("click" lasts 0.3 s), NonStickShield only pictures.
class BoosterViewTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto holder = std::make_shared<BoosterAssetsHolder>();
        BoosterAsset feast;
        feast.Type = BoosterType::KingsFeast;
        feast.Sprite = Picture("feast");
        feast.InactiveSprite = Picture("feast_locked");
        auto data = std::make_shared<engine::anim::SkeletonData>();
        data->animations = {{"idle", 1.0f, {}}, {"click", 0.3f, {}}};
        feast.Animation = data;
        BoosterAsset shield;
        shield.Type = BoosterType::NonStickShield;
        shield.Sprite = Picture("shield");
        shield.InactiveSprite = Picture("shield_locked");
        holder->AssetHolderItems = {feast, shield};

        auto& object = GetWorld().CreateObject("BoosterIcon");
        image = &object.AddComponent<engine::ui::Image>();
        view = &object.AddComponent<BoosterAnimationView>();
        view->AssetsHolder = holder;
        auto& skeleton = GetWorld().CreateObject("Animation");
        // The skeleton sits on a child object, so it can be switched off while the icon's own
        // object and image stay active.
        skeleton.SetParent(&object);
        skeleton.AddComponent<engine::anim::SkeletonAnimation>();
        view->SkeletalGraphic = skeleton.AddComponent<SkeletalAnimationWrapper>().HandleAs<SkeletalAnimationWrapper>();
    }
    std::string Playing() {
        // Track 0 has no entry when nothing plays; an empty name is returned then instead of
        // following a null pointer.
        auto* entry = view->SkeletalGraphic->Animation()->State()->GetCurrent(0);
        return entry ? entry->GetAnimation().name : "";
    }

    engine::ui::Image* image = nullptr;
    BoosterAnimationView* view = nullptr;
};

TEST_F(BoosterViewTest, AnAnimatedIconIdlesAndPlaysItsClickWhenChosen) {
    view->SetupDefaultView(BoosterType::KingsFeast);
    EXPECT_EQ(image->GetSprite()->Name(), "feast");
    // The picture is assigned even though the animation takes its place, and only the image
    // component is disabled.
    EXPECT_FALSE(image->Enabled());
    EXPECT_TRUE(view->SkeletalGraphic->Object()->ActiveSelf());
    EXPECT_EQ(Playing(), "idle");
    // The idle animation is set but held still by a time scale of 0; choosing the booster raises
    // it to 1.
    EXPECT_EQ(view->SkeletalGraphic->TimeScale(), 0.0f);
    ASSERT_TRUE(view->FlareSequence());

    view->OnSelectView(BoosterType::KingsFeast);
    EXPECT_TRUE(view->IsClickAnimation());
    EXPECT_EQ(Playing(), "click");
    EXPECT_EQ(view->SkeletalGraphic->TimeScale(), 1.0f);
    // These steps outlast the 0.3 s click, after which the view returns to idle without another
    // call.
    Step(30);
    EXPECT_FALSE(view->IsClickAnimation());
    EXPECT_EQ(Playing(), "idle");

    view->SetupView(BoosterType::KingsFeast, false);
    // A locked booster falls back to its still picture even if it has an animation.
    EXPECT_EQ(image->GetSprite()->Name(), "feast_locked");
    EXPECT_TRUE(image->Enabled());
    EXPECT_FALSE(view->SkeletalGraphic->Object()->ActiveSelf());
}

TEST_F(BoosterViewTest, AnIconWithoutAnimationPunchesItsScale) {
    view->SetupDefaultView(BoosterType::NonStickShield);
    EXPECT_EQ(image->GetSprite()->Name(), "shield");
    EXPECT_TRUE(image->Enabled());
    view->OnSelectView(BoosterType::NonStickShield);
    EXPECT_FALSE(view->IsClickAnimation());
    Step(8);
    // Eight steps in, the punch is under way; after forty more the scale must be back at 1, so
    // that repeated choices do not leave the icon resized.
    EXPECT_NE(view->GetTransform().LocalScale().x, 1.0f);
    Step(40);
    EXPECT_FLOAT_EQ(view->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(BoosterViewTest, AMissingAssetLeavesTheIconAndShowsNoLockedPicture) {
    view->SetupDefaultView(BoosterType::NonStickShield);
    view->SetupDefaultView(BoosterType::KitchenKnight);
    // The holder has no KitchenKnight: the default look keeps the shield's picture from the call
    // before, whereas the inactive look clears the sprite.
    EXPECT_EQ(image->GetSprite()->Name(), "shield");
    view->SetupInactiveView(BoosterType::KitchenKnight);
    EXPECT_EQ(image->GetSprite(), nullptr);
}

}  // namespace
}  // namespace boosterviewtest
