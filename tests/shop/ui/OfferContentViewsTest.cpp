/*
 * Tests the shop views that show what an offer contains. No prefab is loaded: the fixture builds
 * small object trees, puts handles to them into the views' public fields, calls Init with a list
 * of rewards, and checks which objects are active and which texts and pictures they carry. Icons
 * start hidden, so a visible one was switched on by the code under test. Some tests call Init
 * again on the same view, because a view must also undo what it showed for the earlier rewards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "engine/bundles/Asset.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ui/views/BoosterLayouts.h"
#include "shop/ui/views/BundleBoosterView.h"
#include "shop/ui/views/LifeCounter.h"
#include "shop/ui/views/NoAdsBundleView.h"
#include "shop/ui/views/OfferArt.h"
#include "shop/ui/views/ShopMultiBoosterSpriteSetup.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Dozered::Shop::UI;
using Dozered::Common::Enum::BoosterType;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemInfoList;
using Dozered::Core::Config::RewardItemType;

// The meaning of the value depends on the type: a count for boosters, an amount for currency,
// minutes for NoAds.
std::shared_ptr<RewardItemInfo> Reward(const std::string& name, RewardItemType type, int value,
                                       QF::Utils::TimeDelta duration = QF::Utils::TimeDelta::Zero) {
    return std::make_shared<RewardItemInfo>(name, type, value, duration);
}

// Builds the objects that the views expect. The helpers return references for setup in a test and
// handles where a view stores the part.
class OfferContentViews : public testkit::EngineFixture {
protected:
    // Without a parent the object stays a root. It gets a RectTransform because these are
    // interface objects that views may move.
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& object = GetWorld().CreateObject(name);
        if (parent) object.SetParent(parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    engine::Handle<engine::ui::Text> Label(engine::GameObject& parent, const std::string& name) {
        return Make(name, &parent).AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
    }
    // A complete booster icon, with its picture on a child object and its count on another. It
    // starts hidden, so a test can tell that a view showed it.
    BundleBoosterView& Icon(engine::GameObject& parent, const std::string& name) {
        auto& object = Make(name, &parent);
        auto& view = object.AddComponent<BundleBoosterView>();
        view.Image = Make(name + " Image", &object).AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>();
        view.CounterText = Label(object, name + " Count");
        view.DisableSetNativeSize = true;
        object.SetActive(false);
        return view;
    }
    // A preset is a root object with a fixed number of icons, and the number of icons decides
    // which preset a grid picks.
    BoostersPreset Preset(engine::GameObject& parent, int icons) {
        auto& root = Make("Preset " + std::to_string(icons), &parent);
        BoostersPreset preset;
        preset.PresetObjects = root.GetHandle();
        for (int i = 0; i < icons; ++i)
            preset.BoosterIcons.push_back(Icon(root, "Icon " + std::to_string(i)).HandleAs<BundleBoosterView>());
        return preset;
    }
    // Adds the active flags as 0 or 1. It reads an icon's own flag, so a hidden preset root does
    // not change the result.
    static int ShownIcons(const BoostersPreset& preset) {
        int shown = 0;
        for (const auto& icon : preset.BoosterIcons) shown += icon->Object()->ActiveSelf();
        return shown;
    }
    // Amounts count up from 1: Boosters(3) gives KingsFeast 1, NonStickShield 2 and KitchenKnight
    // 3. Beyond eight the names repeat.
    static RewardItemInfoList Boosters(int count) {
        static const char* names[] = {"KingsFeast", "NonStickShield", "KitchenKnight", "AdditionalTime",
                                      "AdditionalVisitors", "CompleteAllOrders", "SweetDreams", "TrashCan"};
        RewardItemInfoList list;
        for (int i = 0; i < count; ++i) list.push_back(Reward(names[i % 8], RewardItemType::Booster, i + 1));
        return list;
    }
};

TEST_F(OfferContentViews, TheGridTakesTheSmallestPresetThatHoldsItsBoostersElseTheLargest) {
    struct Case {
        int boosters;
        int preset;  // icons of the chosen preset
        int shown;
    };
    // Two boosters do not fit one icon, so they take the preset of three and leave one icon
    // hidden. Seven exceed the largest preset, so six are shown. With none, the smallest preset is
    // chosen and shows nothing.
    const Case cases[] = {{2, 3, 2}, {1, 1, 1}, {3, 3, 3}, {7, 6, 6}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boosters);
        auto& root = Make("Grid");
        auto& grid = root.AddComponent<BoostersGrid>();
        // Listed out of order: the choice sorts them by their icon count.
        grid.Presets = {Preset(root, 6), Preset(root, 1), Preset(root, 3)};
        grid.BoosterSprites = OfferArt::BoosterSprites();
        Dozered::Core::Config::RewardPackInfo pack;
        pack.Rewards = Boosters(c.boosters);
        // Must not count towards the size: with one booster the pack has two rewards, and counting
        // both would wrongly pick the preset of three.
        pack.Rewards.push_back(Reward("Soft", RewardItemType::Currency, 100));  // not a booster
        grid.Init(pack, std::nullopt);
        for (const auto& preset : grid.Presets) {
            // Exactly one preset root may be active; the others must be switched off, or their
            // icons would overlap.
            const bool chosen = static_cast<int>(preset.BoosterIcons.size()) == c.preset;
            EXPECT_EQ(preset.PresetObjects->ActiveSelf(), chosen) << preset.BoosterIcons.size();
            if (chosen) {
                EXPECT_EQ(ShownIcons(preset), c.shown);
            }
        }
    }
}

TEST_F(OfferContentViews, ABoosterWhoseNameIsNoBoosterTypeLeavesItsIconHidden) {
    auto& root = Make("Grid");
    auto& grid = root.AddComponent<BoostersGrid>();
    grid.Presets = {Preset(root, 3)};
    grid.BoosterSprites = OfferArt::BoosterSprites();
    Dozered::Core::Config::RewardPackInfo pack;
    // The unknown name stands in the middle to show what happens to the rewards after it.
    pack.Rewards = {Reward("KingsFeast", RewardItemType::Booster, 2), Reward("Pancake", RewardItemType::Booster, 1),
                    Reward("TrashCan", RewardItemType::EndlessBooster, 30)};
    grid.Init(pack, std::nullopt);
    const auto& icons = grid.Presets[0].BoosterIcons;
    EXPECT_TRUE(icons[0]->Object()->ActiveSelf());
    // The unknown booster still uses up its place: TrashCan appears at index 2 and does not move
    // up into the gap.
    EXPECT_FALSE(icons[1]->Object()->ActiveSelf());
    EXPECT_TRUE(icons[2]->Object()->ActiveSelf());
    // Compares the sprite itself with the one the grid's own set returns for this booster.
    EXPECT_EQ(icons[0]->Image->GetSprite(), grid.BoosterSprites->GetSingleBoostSprite(BoosterType::KingsFeast));
    // A count, and "∞" in the larger size for the endless booster.
    EXPECT_EQ(icons[0]->CounterText->GetText(), "2");
    EXPECT_EQ(icons[0]->CounterText->FontSize(), 60);
    EXPECT_EQ(icons[2]->CounterText->GetText(), "\u221e");
    EXPECT_EQ(icons[2]->CounterText->FontSize(), 90);
}

TEST_F(OfferContentViews, AnInitializerShowsIconsWithoutPicturesAndMovesMarkedIconsForTheEndlessTimer) {
    auto& root = Make("Initializer");
    auto& initializer = root.AddComponent<BoosterIconInitializer>();
    for (int i = 0; i < 3; ++i) Icon(root, "Icon " + std::to_string(i));
    auto& timerObject = Make("Timer", &root);
    auto& timer = timerObject.AddComponent<Dozered::Economy::Boosters::EndlessBoosterTimer>();
    timer.TextWrapper = Label(timerObject, "Timer Text");
    // Hidden at first, so that seeing it later proves Init switched it on.
    timerObject.SetActive(false);
    // Fills BoosterIcons from the child objects, so it has to run after the icons are created. The
    // timer object is not taken for an icon.
    initializer.Collect();
    ASSERT_EQ(initializer.BoosterIcons.size(), 3u);
    auto* marked = initializer.BoosterIcons[0]->Object()->GetComponent<engine::RectTransform>();
    marked->SetAnchoredPosition({10, 20});
    // Only icons in this list move when the timer needs room; the other two keep their place.
    initializer.BoostersCanBeOffsetByTimer = {marked->HandleAs<engine::RectTransform>()};
    initializer.BoosterYOffset = 15;

    // The endless booster carries its length in the duration, two hours, while its value stays 0.
    initializer.Init({Reward("Pancake", RewardItemType::Booster, 1),
                      Reward("SweetDreams", RewardItemType::EndlessBooster, 0, QF::Utils::TimeDelta::FromHours(2))},
                     std::nullopt);
    // No picture set and an unknown name: the icon still shows.
    EXPECT_TRUE(initializer.BoosterIcons[0]->Object()->ActiveSelf());
    EXPECT_TRUE(initializer.BoosterIcons[1]->Object()->ActiveSelf());
    EXPECT_FALSE(initializer.BoosterIcons[2]->Object()->ActiveSelf());
    EXPECT_TRUE(timerObject.ActiveSelf());
    // The starting height of 20 plus the offset of 15 gives 35.
    EXPECT_EQ(marked->AnchoredPosition().y, 35);
    // Resetting must take the offset back. Otherwise the icon would climb by another 15 with each
    // endless offer.
    initializer.ResetPreset();
    EXPECT_EQ(marked->AnchoredPosition().y, 20);
    EXPECT_FALSE(timerObject.ActiveSelf());
    for (const auto& icon : initializer.BoosterIcons) EXPECT_FALSE(icon->Object()->ActiveSelf());
}

TEST_F(OfferContentViews, TheNoAdsViewShowsItsTimeOrTheEndlessMark) {
    // The minutes of a NoAds reward, the symbol setting, and what the view should then show.
    struct Case {
        int minutes;
        bool infiniteSymbol;
        bool visible;
        std::string text;  // empty: any time text
    };
    // 10080 minutes are seven days and give an ordinary time text. 7200001 minutes count as
    // endless, shown as the symbol or as words depending on the setting. Zero minutes hide the
    // view.
    const Case cases[] = {{10080, true, true, ""},
                          {7200001, true, true, "\u221e"},
                          {7200001, false, true, "forever"},
                          {0, true, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        auto& root = Make("NoAds");
        auto& view = root.AddComponent<NoAdsBundleView>();
        view.TimeText = Label(root, "Time");
        view.UseInfiniteSymbol = c.infiniteSymbol;
        view.Init(RewardItemInfoList{Reward("NoAds", RewardItemType::NoAds, c.minutes)});
        EXPECT_EQ(root.ActiveSelf(), c.visible);
        if (!c.visible) continue;
        // The exact wording of the time is left open; it just has to be present and not be the
        // endless mark.
        if (c.text.empty()) {
            EXPECT_FALSE(view.TimeText->GetText().empty());
            EXPECT_NE(view.TimeText->GetText(), "\u221e");
        } else if (c.text == "forever") {
            // The translation when one is loaded, else its id.
            const std::string text = view.TimeText->GetText();
            // Accepts both texts, so the test does not depend on whether translations are loaded.
            EXPECT_TRUE(text == "Windows.SaleWindow.NoAds" || text == "No ads") << text;
        } else {
            EXPECT_EQ(view.TimeText->GetText(), c.text);
        }
    }
    // A list without a NoAds reward hides the view, the same as a reward of zero minutes. TimeText
    // stays unset here because there is no time to show.
    auto& root = Make("NoAds none");
    auto& view = root.AddComponent<NoAdsBundleView>();
    view.Init(RewardItemInfoList{Reward("Soft", RewardItemType::Currency, 10)});
    EXPECT_FALSE(root.ActiveSelf());
}

TEST_F(OfferContentViews, TheLivesCounterPrefersEndlessLives) {
    auto& root = Make("Lives");
    auto& lives = root.AddComponent<LifeCounter>();
    lives.LivesCounter = Label(root, "Count");
    lives.EndlessLivesCounterRoot = Make("Endless", &root).GetHandle();
    lives.EndlessLivesTimeText = Label(*lives.EndlessLivesCounterRoot, "Minutes");
    lives.AddXToCounter = true;
    // Both kinds of lives are given. The endless ones win, so the count of 3 is not shown.
    lives.Init({Reward("Energy", RewardItemType::Energy, 3), Reward("EndlessEnergy", RewardItemType::EndlessEnergy, 60)},
               std::nullopt);
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_TRUE(lives.EndlessLivesCounterRoot->ActiveSelf());
    EXPECT_EQ(lives.LivesCounter->GetText(), "\u221e");
    EXPECT_EQ(lives.EndlessLivesTimeText->GetText(), "60");
    // The same view without endless lives: the endless part must be hidden again and the mark
    // replaced by the count. AddXToCounter turns 3 into "x3".
    lives.Init({Reward("Energy", RewardItemType::Energy, 3)}, std::nullopt);
    EXPECT_FALSE(lives.EndlessLivesCounterRoot->ActiveSelf());
    EXPECT_EQ(lives.LivesCounter->GetText(), "x3");
    // Without a reward of lives the counter hides itself entirely.
    lives.Init({Reward("Soft", RewardItemType::Currency, 3)}, std::nullopt);
    EXPECT_FALSE(root.ActiveSelf());
}

TEST_F(OfferContentViews, CombinedPicturesAreFoundByTheirBoosters) {
    // The sprites hold no image data, because the test compares which object is returned and not
    // what it looks like.
    auto picture = [](const char* name) { return std::make_shared<engine::Sprite>(name, "png", std::vector<uint8_t>{}); };
    ShopMultiBoosterSpriteSetup setup;
    const auto single = picture("single"), pair = picture("pair"), triple = picture("triple");
    // One entry each for one, two and three boosters. The pair lists TrashCan first to show below
    // that order does not matter.
    setup.Entries = {{{BoosterType::KingsFeast}, single},
                     {{BoosterType::TrashCan, BoosterType::KingsFeast}, pair},
                     {{BoosterType::AdTime, BoosterType::AdVisitor, BoosterType::TrashCan}, triple}};
    const auto reward = [](const char* name) { return Reward(name, RewardItemType::Booster, 1); };
    EXPECT_EQ(setup.GetSprite({reward("KingsFeast")}), single);
    // The rewards come in the opposite order to the entry and still match.
    EXPECT_EQ(setup.GetSprite({reward("KingsFeast"), reward("TrashCan")}), pair);
    // Both boosters are known, but no entry holds this pair, so there is no picture. It does not
    // fall back to the single KingsFeast.
    EXPECT_EQ(setup.GetSprite({reward("KingsFeast"), reward("SweetDreams")}), nullptr);
    EXPECT_EQ(setup.GetSprite({reward("KingsFeast"), reward("Pancake")}), nullptr);
    // Three boosters get the triple picture although its entry lists different ones, unlike the
    // pair above, which has to match.
    EXPECT_EQ(setup.GetSprite({reward("SweetDreams"), reward("SweetDreams"), reward("SweetDreams")}), triple);
    EXPECT_EQ(setup.GetSprite({}), nullptr);
    EXPECT_EQ(setup.GetSingleBoostSprite(BoosterType::TrashCan), nullptr);  // only in combinations
    // A name that is no booster type gives no picture and must not fail.
    EXPECT_EQ(setup.GetSingleBoostSprite(*reward("Pancake")), nullptr);
}

TEST_F(OfferContentViews, TheDrawnPicturesAreImagesOfTheirSize) {
    const auto disc = OfferArt::Disc("disc", {1, 0, 0, 1}, 32);
    EXPECT_EQ(disc->Width(), 32);
    EXPECT_EQ(disc->Height(), 32);
    EXPECT_EQ(disc->Format(), "png");
}

TEST_F(OfferContentViews, ATypedGridSplitsBoostersByCategoryAndASingleOneShowsBig) {
    auto& root = Make("Typed");
    auto& grid = root.AddComponent<TypedBoosterGrid>();
    // The return type is written out because plain deduction would return a copy of the component
    // instead of a reference to it. Collect runs after the icons are made, as it looks for them
    // among the children.
    const auto initializer = [&](const std::string& name) -> BoosterIconInitializer& {
        auto& object = Make(name, &root);
        auto& made = object.AddComponent<BoosterIconInitializer>();
        for (int i = 0; i < 3; ++i) Icon(object, name + " Icon " + std::to_string(i));
        made.Collect();
        made.ShopIconsBoosterSprites = OfferArt::BoosterSprites();
        return made;
    };
    auto& preLevel = initializer("PreLevel");
    auto& inLevelInner = initializer("InLevel");
    auto& six = Make("Six", &root).AddComponent<BoosterIcon6ImagesInitializer>();
    // This initializer wraps another one and decides whether the rewards go to the inner icons or
    // to the one big view.
    six.InnerInitializer = inLevelInner.HandleAs<BoosterIconInitializer>();
    six.BigBoosterView = Icon(root, "Big").HandleAs<BundleBoosterView>();
    using Dozered::Common::Enum::BoosterCategory;
    // The grid knows its initializers through their base type, so a plain one and a wrapping one
    // can serve different categories side by side.
    grid.BoosterInitializerEntries = {{preLevel.HandleAs<BoosterIconInitializerBase>(), BoosterCategory::PreLevel},
                                      {six.HandleAs<BoosterIconInitializerBase>(), BoosterCategory::InLevel}};
    // KingsFeast and NonStickShield are pre-level boosters and TrashCan is in-level, so the list
    // splits into two and one although TrashCan stands between them.
    grid.Init({Reward("KingsFeast", RewardItemType::Booster, 1), Reward("TrashCan", RewardItemType::Booster, 4),
               Reward("NonStickShield", RewardItemType::Booster, 2)},
              std::nullopt);
    const auto shown = [](const BoosterIconInitializer& made) {
        int n = 0;
        for (const auto& icon : made.BoosterIcons) n += icon->Object()->ActiveSelf();
        return n;
    };
    EXPECT_EQ(shown(preLevel), 2);
    // The one in-level booster: on the big view, the inner icons hidden.
    EXPECT_EQ(shown(inLevelInner), 0);
    ASSERT_TRUE(six.BigBoosterView->Object()->ActiveSelf());
    EXPECT_EQ(six.BigBoosterView->CounterText->GetText(), "4");
    // The sprite is compared with one from a separate BoosterSprites call, so both calls have to
    // give the same picture object.
    EXPECT_EQ(six.BigBoosterView->Image->GetSprite(), OfferArt::BoosterSprites()->GetSingleBoostSprite(BoosterType::TrashCan));
}

TEST_F(OfferContentViews, TheCrossPromotionViewShowsBoostersCoinsAndANoAdsOnlyOffer) {
    auto& root = Make("CrossPromo");
    auto& view = root.AddComponent<CrossPromoBoostersView>();
    auto& presetRoot = Make("Preset", &root);
    // Assigning the preset to the view below copies the handles, not the objects. The local
    // `preset` can therefore still be used to check the icons the view changed.
    CrossPromoBoosterPreset preset;
    preset.PresetObjects = presetRoot.GetHandle();
    for (int i = 0; i < 2; ++i) preset.BoosterIcons.push_back(Icon(presetRoot, "Icon " + std::to_string(i)).HandleAs<BundleBoosterView>());
    view.Presets = {preset};
    view.BoosterSprites = OfferArt::BoosterSprites();
    view.BoosterBlock = Make("Boosters", &root).GetHandle();
    view.CoinsBlock = Make("Coins", &root).GetHandle();
    view.CurrencyText = Label(*view.CoinsBlock, "Coins Text");
    view.DefaultBlockRoot = Make("Default", &root).GetHandle();
    auto& only = Make("Only", &root);
    // A separate view for an offer that holds nothing but NoAds; the normal blocks are hidden
    // while it shows.
    view.NoAdsOnlyView = only.AddComponent<NoAdsBundleView>().HandleAs<NoAdsBundleView>();
    view.NoAdsOnlyView->TimeText = Label(only, "Only Time");
    view.UseSmallTemplate = true;

    // One booster for two icons leaves the second hidden, and the coins get their own block with
    // the amount as plain text.
    view.Init({Reward("AdditionalTime", RewardItemType::Booster, 2), Reward("Soft", RewardItemType::Currency, 250)});
    EXPECT_TRUE(view.BoosterBlock->ActiveSelf());
    EXPECT_TRUE(preset.BoosterIcons[0]->Object()->ActiveSelf());
    EXPECT_FALSE(preset.BoosterIcons[1]->Object()->ActiveSelf());
    EXPECT_TRUE(view.CoinsBlock->ActiveSelf());
    EXPECT_EQ(view.CurrencyText->GetText(), "250");
    EXPECT_FALSE(only.ActiveSelf());

    // The same view now gets only NoAds, 1440 minutes or one day. It must hide the booster and
    // coin blocks left from the first Init as well as the default root, and show the separate view
    // instead.
    view.Init({Reward("NoAds", RewardItemType::NoAds, 1440)});
    EXPECT_TRUE(only.ActiveSelf());
    EXPECT_FALSE(view.DefaultBlockRoot->ActiveSelf());
    EXPECT_FALSE(view.BoosterBlock->ActiveSelf());
    EXPECT_FALSE(view.CoinsBlock->ActiveSelf());
}

}  // namespace
