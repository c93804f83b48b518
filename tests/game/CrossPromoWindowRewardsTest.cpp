/*
 * Feeds reward lists to a cross-promo window and checks which of its two layouts, big or small, is
 * shown and what it contains. The layout maker is static on the window class, so the fixture
 * installs it before a window is made and clears it afterwards. The one test sends three lists
 * through the same window in turn, so each step also shows that nothing of the list before stays
 * visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/model/RewardItemInfo.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/ui/CrossPromoViews.h"
#include "game/HookWiring.h"
#include "shop/ui/views/BoosterLayouts.h"
#include "shop/ui/views/BundleBoosterView.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Events::UI::CrossPromoWindow;
using Dozered::Shop::UI::CrossPromoBoostersView;

class CrossPromoWindowRewardsTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CrossPromoWindow::SetRewardLayoutMaker(&Dozered::Game::MakeCrossPromoRewardLayout);
    }
    void TearDown() override {
        CrossPromoWindow::SetRewardLayoutMaker({});
        EngineFixture::TearDown();
    }
    CrossPromoWindow& OpenWindow() {
        auto& object = GetWorld().CreateObject("Window");
        object.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
        auto& window = object.AddComponent<CrossPromoWindow>();
        Step(1);
        return window;
    }
    static CrossPromoBoostersView& View(const Dozered::Events::UI::CrossPromoRewardLayout& layout) {
        auto* view = layout.Root.Get() ? layout.Root->GetComponent<CrossPromoBoostersView>() : nullptr;
        EXPECT_NE(view, nullptr) << "the layout is the offers' reward view";
        return *view;
    }
    // Counts the icons a player would see: ActiveInHierarchy is false when a parent is hidden, so
    // icons left switched on under an unused preset add nothing, and each visible one adds true as
    // 1.
    static int ShownIcons(const CrossPromoBoostersView& view) {
        int shown = 0;
        for (const auto& preset : view.Presets)
            if (preset.PresetObjects->ActiveInHierarchy())
                for (const auto& icon : preset.BoosterIcons) shown += icon->Object()->ActiveInHierarchy();
        return shown;
    }
};

TEST_F(CrossPromoWindowRewardsTest, CoinsWithBoostersFillTheBigLayoutAndOneKindTheSmallOne) {
    auto& window = OpenWindow();
    auto& big = View(window.BigTemplate);
    auto& small = View(window.SmallTemplate);
    EXPECT_FALSE(big.UseSmallTemplate);
    EXPECT_TRUE(small.UseSmallTemplate);

    // Three rewards but two icons: the coins go to the text of the coins block, and only the
    // boosters take an icon each.
    window.ShowRewards({std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 250),
                        std::make_shared<RewardItemInfo>("KingsFeast", RewardItemType::Booster, 2),
                        std::make_shared<RewardItemInfo>("TrashCan", RewardItemType::Booster, 1)});
    Step(1);
    ASSERT_TRUE(window.IsBigLayoutShown());
    EXPECT_FALSE(window.SmallTemplate.Root->ActiveSelf());
    EXPECT_EQ(ShownIcons(big), 2);
    EXPECT_TRUE(big.CoinsBlock->ActiveInHierarchy());
    EXPECT_EQ(big.CurrencyText->GetText(), "250");
    ASSERT_TRUE(big.Presets[1].PresetObjects->ActiveSelf()) << "two boosters take the two-icon preset";
    const auto& first = *big.Presets[1].BoosterIcons[0].Get();
    EXPECT_EQ(first.CounterText->GetText(), "x2");
    EXPECT_NE(first.Image->GetSprite(), nullptr);

    // A single kind takes the small layout, and its amount of 3 still gives one icon, since icons
    // count kinds and not pieces.
    window.ShowRewards({std::make_shared<RewardItemInfo>("NonStickShield", RewardItemType::Booster, 3)});
    Step(1);
    EXPECT_FALSE(window.IsBigLayoutShown());
    ASSERT_TRUE(window.SmallTemplate.Root->ActiveSelf());
    EXPECT_EQ(ShownIcons(small), 1);
    EXPECT_FALSE(small.CoinsBlock->ActiveInHierarchy());

    // Coins alone also take the small layout. The icon count drops from 1 to 0, so the booster
    // shown a step earlier has to be hidden.
    window.ShowRewards({std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 40)});
    Step(1);
    EXPECT_FALSE(window.IsBigLayoutShown());
    EXPECT_EQ(ShownIcons(small), 0);
    EXPECT_FALSE(small.BoosterBlock->ActiveSelf());
    EXPECT_TRUE(small.CoinsBlock->ActiveInHierarchy());
    EXPECT_EQ(small.CurrencyText->GetText(), "40");
}

}  // namespace
