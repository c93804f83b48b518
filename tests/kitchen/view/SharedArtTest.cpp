/*
 * Runs two UiArtImage components through a wait and an arrival. They are first stepped while their
 * pictures have not been added to the template cache, then two header-only sprites go into it and
 * further steps let the components pick them up. The coin sets no border, while the frame sets one
 * and so ends up with a sliced image. The log capture is opened before anything is created, so it
 * covers both phases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/bundles/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "tests/foundation/LogCapture.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "ui/common/art/UiArt.h"

namespace {

using Dozered::Common::UI::UiArt;
using Dozered::Common::UI::UiArtImage;

// A PNG's signature and header chunk: enough for the picture's size.
std::shared_ptr<engine::Sprite> Picture(const std::string& name, uint8_t width, uint8_t height) {
    // Width and height are four-byte big-endian fields of which only the last byte is filled, so a
    // side can be at most 255: 40 becomes 0, 0, 0, 40.
    std::vector<uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0,    0,   0,   width, 0, 0, 0, height, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    return std::make_shared<engine::Sprite>(name, "png", std::move(bytes));
}

class SharedArtTest : public kitchentest::KitchenFixture {
protected:
    Dozered::Core::Controller::TemplatesController& Templates() {
        return Dozered::Core::State::GameState::Instance()->Require<Dozered::Core::Controller::TemplatesController>();
    }
};

// The windows and bars are built before their pictures load: each picture goes on as soon as it is
// cached, its plain stand-in hides, and a name asked for before the load answered logs nothing.
TEST_F(SharedArtTest, AnImageTakesItsPictureOnceItIsCachedAndItsStandInHides) {
    testlog::LogCapture log;
    auto& coin = GetWorld().CreateObject("Coin");
    auto& image = coin.AddComponent<engine::ui::Image>();
    auto& mark = GetWorld().CreateObject("Mark");
    mark.SetParent(&coin);
    auto& art = coin.AddComponent<UiArtImage>();
    art.Picture = "Coin";
    art.Replaced = {mark.GetHandle()};
    auto& frame = GetWorld().CreateObject("Frame");
    auto& frameImage = frame.AddComponent<engine::ui::Image>();
    auto& frameArt = frame.AddComponent<UiArtImage>();
    frameArt.Picture = "Window_Frame";
    frameArt.Border = 32;
    Step(3);
    EXPECT_FALSE(art.Dressed());
    EXPECT_TRUE(mark.ActiveSelf());
    EXPECT_EQ(UiArt::Find(""), nullptr);

    // Kept in a local so that the image can later be compared with this very object and not just
    // with its name.
    const auto picture = Picture("Coin", 40, 40);
    Templates().AddAssetsToCache(std::vector<std::shared_ptr<engine::Sprite>>{picture, Picture("Window_Frame", 96, 96)});
    Step(2);
    EXPECT_TRUE(art.Dressed());
    EXPECT_EQ(image.GetSprite(), picture);
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_FALSE(art.Enabled()) << "a dressed image asks no more";
    ASSERT_TRUE(frameArt.Dressed());
    EXPECT_EQ(frameImage.GetType(), engine::ui::Image::Type::Sliced);
    EXPECT_EQ(frameImage.GetSprite()->Border()[0], 32);
    // Asking again with the same name and border must return the sprite the component already
    // wears, not a second sliced copy.
    EXPECT_EQ(UiArt::FindSliced("Window_Frame", 32), frameImage.GetSprite()) << "one frame per picture";
    EXPECT_EQ(log.Text().find("UiArt"), std::string::npos) << log.Text();
}

}  // namespace
