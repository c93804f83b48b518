/*
 * Checks small view helpers by value, without an engine fixture: when a string model counts as
 * empty, how sprite tags are spelled, and how asset holders turn a key into a sprite. The holder
 * tests fill the public lists directly and then look up through the holder's own methods. Sprites
 * come from MakeSprite with no image bytes, so results are compared by pointer and not by picture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/view/AssetHolders.h"
#include "core/view/RichTextHelper.h"
#include "core/view/StringModel.h"

namespace {

using namespace Dozered::Common;

SpriteRef MakeSprite(const char* name) { return std::make_shared<engine::Sprite>(name, "png", std::vector<uint8_t>{}); }

TEST(StringModelTest, OnlyTheExactDefaultNameIsEmpty) {
    // The comparison is case-sensitive: "None" is empty, while "none" is an ordinary name.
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
    // A miss overwrites the out parameter: found still held first from the hit above and must come
    // back null.
    EXPECT_EQ(found, nullptr);

    CurrencyAssetsHolder currencies;
    currencies.AssetHolderItems = {{{first, Enum::CurrencyType::Soft}}, {{second, Enum::CurrencyType::Soft}}};
    ASSERT_NE(currencies.CurrencyAsset(Enum::CurrencyType::Soft), nullptr);
    EXPECT_EQ(currencies.CurrencyAsset(Enum::CurrencyType::Soft)->Sprite, first);
    EXPECT_EQ(currencies.CurrencyAsset(Enum::CurrencyType::Prestige), nullptr);
}

TEST(AssetHoldersTest, AnIconAddedAfterALookupIsFound) {
    ItemIconSet icons;
    // Looked up as a loaded asset holds it: through a const reference.
    const ItemIconSet& held = icons;
    icons.Icons = {{"tomato", MakeSprite("t"), nullptr}};
    EXPECT_EQ(held.GetItem(""), nullptr);
    EXPECT_NE(held.GetIcon("tomato"), nullptr);
    // This miss comes before "bun" is added, so a lookup that remembered its earlier answer would
    // fail the check after push_back.
    EXPECT_EQ(held.GetIcon("bun"), nullptr);
    icons.Icons.push_back({"bun", MakeSprite("b"), MakeSprite("bb")});
    EXPECT_NE(held.GetBackIcon("bun"), nullptr);
}

}  // namespace
