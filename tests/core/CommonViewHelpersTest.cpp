#include <gtest/gtest.h>

#include <vector>

#include "core/view/AssetHolders.h"
#include "core/view/RichTextHelper.h"
#include "core/view/SkeletalAnimationSoundPlayer.h"
#include "core/view/StringModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Dozered::Common;

SpriteRef MakeSprite(const char* name) { return std::make_shared<engine::Sprite>(name, "png", std::vector<uint8_t>{}); }

TEST(StringModelTest, OnlyTheExactDefaultNameIsEmpty) {
    const struct {
        std::optional<std::string> name;
        bool empty;
    } cases[] = {{"None", true}, {"none", false}, {"", true}, {std::nullopt, true}, {"Chef", false}};
    for (const auto& c : cases) EXPECT_EQ(StringModel{c.name}.IsEmpty(), c.empty) << c.name.value_or("<null>");
    EXPECT_TRUE(StringModel::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(StringModel{"Chef"}.Equals("Chef"));
    EXPECT_FALSE(StringModel{"Chef"}.Equals(std::nullopt));
}

TEST(RichTextHelperTest, TagsCarryTheNameTwice) {
    EXPECT_EQ(RichTextHelper::DefaultSpriteString("icon_resource_star"), RichTextHelper::Star);
    EXPECT_EQ(RichTextHelper::GoalMoney, R"(<sprite="Goal_money" name="Goal_money">)");
    EXPECT_EQ(RichTextHelper::Timer, RichTextHelper::LevelTypeTime);
}

TEST(AssetHoldersTest, LookupsTakeTheFirstMatch) {
    AvatarsSetup avatars;
    auto first = MakeSprite("a"), second = MakeSprite("b");
    avatars.Entries = {{"chef", first}, {"chef", second}};
    SpriteRef found;
    EXPECT_TRUE(avatars.TryGetAvatar("chef", found));
    EXPECT_EQ(found, first);
    EXPECT_FALSE(avatars.TryGetAvatar("Chef", found));
    EXPECT_EQ(found, nullptr);

    CurrencyAssetsHolder currencies;
    currencies.AssetHolderItems = {{{first, Enum::CurrencyType::Soft}}, {{second, Enum::CurrencyType::Soft}}};
    ASSERT_NE(currencies.CurrencyAsset(Enum::CurrencyType::Soft), nullptr);
    EXPECT_EQ(currencies.CurrencyAsset(Enum::CurrencyType::Soft)->Sprite, first);
    EXPECT_EQ(currencies.CurrencyAsset(Enum::CurrencyType::Prestige), nullptr);
}

TEST(AssetHoldersTest, AnIconAddedAfterALookupIsFound) {
    ItemIconSet icons;
    icons.Icons = {{"tomato", MakeSprite("t"), nullptr}};
    EXPECT_EQ(icons.GetItem(""), nullptr);
    EXPECT_NE(icons.GetIcon("tomato"), nullptr);
    EXPECT_EQ(icons.GetIcon("bun"), nullptr);
    icons.Icons.push_back({"bun", MakeSprite("b"), MakeSprite("bb")});
    EXPECT_NE(icons.GetBackIcon("bun"), nullptr);
}

class SoundPlayerTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        SkeletalAnimationSoundPlayer::SetSoundPlayer({});
        EngineFixture::TearDown();
    }
};

TEST_F(SoundPlayerTest, TheDusterSequencePlaysThreeTimesAtItsPresetTimes) {
    std::vector<int64_t> frames;
    SkeletalAnimationSoundPlayer::SetSoundPlayer(
        [&](const std::string& sound) { frames.push_back(sound == "broom" ? GetEngine().Time().frameCount : -1); });
    auto& player = GetWorld().CreateObject("duster").AddComponent<SkeletalAnimationSoundPlayer>();
    player.Sound = "broom";
    player.SequenceType = AnimSoundSequenceType::Duster;
    const int64_t start = GetEngine().Time().frameCount;
    player.PlaySound();
    Step(120);
    ASSERT_EQ(frames.size(), 3u);
    // 0.4333 s, then 0.6 s and about 0.53 s apart, at 60 frames a second.
    EXPECT_NEAR(static_cast<double>(frames[0] - start), 26, 1);
    EXPECT_NEAR(static_cast<double>(frames[1] - frames[0]), 36, 1);
    EXPECT_NEAR(static_cast<double>(frames[2] - frames[1]), 32, 1);
}

TEST_F(SoundPlayerTest, ANewTriggerRestartsTheSequence) {
    int played = 0;
    SkeletalAnimationSoundPlayer::SetSoundPlayer([&](const std::string&) { ++played; });
    auto& player = GetWorld().CreateObject("sweeper").AddComponent<SkeletalAnimationSoundPlayer>();
    player.SequenceType = AnimSoundSequenceType::Sweeper;
    player.PlaySound();
    Step(30);  // the first sound at 0.4333 s
    player.PlaySound();
    Step(150);
    EXPECT_EQ(played, 4);
}

}  // namespace
