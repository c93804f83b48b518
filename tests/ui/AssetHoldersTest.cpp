/*
 * Tests a holder that maps enum keys to sprites, the view that shows one of them on an image, and
 * the conversion of animation frames into seconds. The view takes its holder from a field and
 * changes the Image on the same object. When the holder or the key is missing, it logs and leaves
 * the image as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"
#include "tests/util/LogRecorder.h"
#include "ui/common/assets/AssetHolders.h"

namespace {

enum class Booster { Hammer = 0, Clock = 1, Magnet = 2 };
// The log text expected below, "by type Magnet", uses this spelling. Any value other than Hammer
// or Clock is named Magnet.
const char* ToString(Booster b) { return b == Booster::Hammer ? "Hammer" : b == Booster::Clock ? "Clock" : "Magnet"; }

using Item = Dozered::Common::CommonAssetHolder::Base::BaseAssetHolderItem<Booster>;
using Holder = Dozered::Common::CommonAssetHolder::Base::BaseAssetsHolder<Item, Booster>;
using View = Dozered::Behaviour::CommonAssetsView::BaseAssetView<Holder, Item, Booster>;

// The sprite carries no image bytes, so the tests can tell sprites apart only by name.
std::shared_ptr<const engine::Sprite> Sprite(const char* name) {
    return std::make_shared<engine::Sprite>(name, "png", std::vector<uint8_t>{});
}

class AssetHoldersTest : public testkit::EngineFixture {};

// Hammer is listed twice, and the lookup must return "hammer", not the later "hammer_gold".
TEST_F(AssetHoldersTest, TheFirstEntryOfAKeyIsShownAndAMissingKeyLeavesTheImage) {
    auto holder = std::make_shared<Holder>();
    holder->AssetHolderItems = {{Sprite("hammer"), Booster::Hammer}, {Sprite("clock"), Booster::Clock},
                                {Sprite("hammer_gold"), Booster::Hammer}};
    EXPECT_EQ(holder->GetAssetByType(Booster::Hammer)->Sprite->Name(), "hammer");

    auto& object = GetWorld().CreateObject("icon");
    auto& image = object.AddComponent<engine::ui::Image>();
    auto& view = object.AddComponent<View>();
    testkit::LogRecorder log;
    view.SetupSpriteByType(Booster::Clock);  // no holder yet
    EXPECT_EQ(log.Count("AssetsHolder is null"), 1);
    EXPECT_EQ(image.GetSprite(), nullptr);

    view.AssetsHolder = holder;
    // Disabled first, to show that a successful set-up also turns the image back on.
    image.SetEnabled(false);
    view.SetupSpriteByType(Booster::Clock);
    EXPECT_EQ(image.GetSprite()->Name(), "clock");
    EXPECT_TRUE(image.Enabled());
    // Magnet has no entry, so the clock from the previous call must stay.
    view.SetupSpriteByType(Booster::Magnet);
    EXPECT_TRUE(log.Has("Can't find sprite by type Magnet"));
    EXPECT_EQ(image.GetSprite()->Name(), "clock");
}

// At the default 30 frames per second, frame 15 starts after 15 / 30 = 0.5 s and the 30 frames up
// to 45 last 1 s. At 60 the same frames take half as long.
TEST(AnimationFramesInfoTest, FramesBecomeSeconds) {
    Dozered::Common::AnimationsInfo::FloatAnimationFrames frames;
    frames.StartFrame = 15;
    frames.EndFrame = 45;
    EXPECT_FLOAT_EQ(frames.StartDelay(), 0.5f);
    EXPECT_FLOAT_EQ(frames.Duration(), 1.0f);
    // Unusable rates are ignored and the old one stays. NaN is tested separately because each
    // ordered comparison with it is false, so a plain check for values below zero would let it
    // through.
    frames.SetFps(-1);
    frames.SetFps(std::nanf(""));
    EXPECT_EQ(frames.Fps(), 30);
    frames.SetFps(60);
    EXPECT_FLOAT_EQ(frames.Duration(), 0.5f);
}

}  // namespace
