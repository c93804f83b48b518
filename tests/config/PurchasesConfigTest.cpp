/*
 * Reads small XML documents through one shared mapper and checks the lookups, defaults and
 * fallbacks of the purchase and country conversion configurations. A repeated view or reward pack
 * is tolerated with a log message, a missing name makes the read throw, and a store id that can't
 * be resolved falls back to the short id. Where messages matter, the log capture is created before
 * the call that writes them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/model/PurchasesConfig.h"
#include "tests/config/GameMapper.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered::Core::Config;
using QF::Core::ConfigSerializer::ConfigTypes;

// Built on the first call and shared by all tests here. A further configuration type has to be
// added to this list before a test can read it.
configtest::GameMapper& Mapper() {
    static configtest::GameMapper mapper(ConfigTypes::Of<PurchasesConfig, CountryPurchaseConversionConfig>());
    return mapper;
}

// A repeated purchase name is no error, unlike a repeated view name: both entries stay, in
// document order, so "A" gives slots 1 and 3. An empty or unknown name gives an empty list. The
// last two checks are defaults, as the document sets neither value.
TEST(PurchasesConfig, OffersSharingANameAreVariants) {
    const auto config = Mapper().ReadNew<PurchasesConfig>(R"(<root><purchases>
        <purchase name="A" slot="1"/><purchase name="B" slot="2"/><purchase name="A" slot="3"/></purchases></root>)");
    EXPECT_EQ(config.GetPurchaseNames(), (std::set<std::string>{"A", "B"}));
    const auto& a = config.FindPurchasesWithName("A");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0]->Slot, 1);
    EXPECT_EQ(a[1]->Slot, 3);
    EXPECT_TRUE(config.FindPurchasesWithName("").empty());
    EXPECT_TRUE(config.FindPurchasesWithName("C").empty());
    EXPECT_EQ(config.MaxSimultaneousSales, 2);
    EXPECT_EQ(config.MinLevelForDoubleFirstPurchase, -1);
}

TEST(PurchasesConfig, DuplicateViewsAndPacksKeepTheFirst) {
    // Has to exist before the read, because the duplicates are reported while the document is
    // loaded.
    testlog::LogCapture log;
    const auto config = Mapper().ReadNew<PurchasesConfig>(R"(<root>
        <views><view name="V" title="first"/><view name="V" title="second"/><view name="W" disabled="true"/></views>
        <rewards><reward_pack name="P"/><reward_pack name="P"/></rewards></root>)");
    ASSERT_NE(config.FindViewWithName("V"), nullptr);
    EXPECT_EQ(config.FindViewWithName("V")->Title, "first");
    // V sets neither this nor a badge, so both checks show defaults.
    EXPECT_TRUE(config.FindViewWithName("V")->ShowBuyCounter);
    EXPECT_EQ(config.FindViewWithName("V")->Badge, LabelType::Nothing);
    EXPECT_TRUE(config.FindViewWithName("W")->Disabled);
    // An empty or unknown name gives a null pointer, so callers have to check before they use the
    // result.
    EXPECT_EQ(config.FindViewWithName(""), nullptr);
    EXPECT_EQ(log.Count("PurchasesConfig: duplicate view entries found: 'V'"), 1);
    EXPECT_EQ(log.Count("PurchasesConfig: duplicate reward entries found: 'P'"), 1);
    EXPECT_NE(config.FindRewardPackWithName("P"), nullptr);
    EXPECT_EQ(config.FindRewardPackWithName("Q"), nullptr);
}

TEST(PurchasesConfig, DefaultsAndKinds) {
    const auto config = Mapper().ReadNew<PurchasesConfig>(R"(<root><purchases>
        <purchase name="plain"/>
        <purchase name="mixed" ad_price="1" iap_price="0.99" loop_levels="2" show_when="LevelLost, LevelWon"/>
        </purchases></root>)");
    const PurchaseInfo& plain = *config.FindPurchasesWithName("plain")[0];
    EXPECT_FALSE(plain.HasStartLimit());
    EXPECT_FALSE(plain.HasEndLimit());
    EXPECT_TRUE(plain.IsEndless());
    // The default is 99999 days of 86,400,000 ms, together 8,639,913,600,000 ms. That doesn't fit
    // in 32 bits, hence the LL.
    EXPECT_EQ(plain.Duration.MsLong(), 99999LL * 86'400'000);
    EXPECT_EQ(plain.ShowWhen, SaleShowTrigger::Meta);
    EXPECT_EQ(plain.BuyCount, 999999);
    EXPECT_EQ(plain.MinLevel, -1);
    EXPECT_EQ(plain.PackType, PurchaseType::HardPack);
    // Without a price the entry is no offer of any kind, even though its PackType defaults to
    // HardPack.
    EXPECT_FALSE(plain.IsAdOffer() || plain.IsIapOffer() || plain.IsHardOffer() || plain.IsLooped());

    const PurchaseInfo& mixed = *config.FindPurchasesWithName("mixed")[0];
    // The kinds don't exclude each other: one entry with both prices is an ad offer and an IAP
    // offer at once. An ad price of 1 also makes it a single ad offer.
    EXPECT_TRUE(mixed.IsAdOffer());
    EXPECT_TRUE(mixed.IsSingleAdOffer());
    EXPECT_TRUE(mixed.IsIapOffer());
    EXPECT_TRUE(mixed.IsLooped());
    // The two listed triggers are combined into one value, so the check compares the number.
    EXPECT_EQ(static_cast<int>(mixed.ShowWhen), 6);
}

// Each document leaves the name out of another kind of entry, so the rule is checked separately
// for purchases, views and reward packs.
TEST(PurchasesConfig, AnEntryWithoutNameMakesTheFileUnreadable) {
    const char* documents[] = {
        R"(<root><purchases><purchase slot="1"/></purchases></root>)",
        R"(<root><views><view title="t"/></views></root>)",
        R"(<root><rewards><reward_pack/></rewards></root>)",
    };
    for (const char* xml : documents) {
        testlog::LogCapture log;
        // A new object for each document, so nothing left by a read that threw reaches the next
        // one.
        PurchasesConfig config;
        EXPECT_THROW(Mapper().Read(config, xml), std::invalid_argument) << xml;
    }
}

// The country gives a tier, the store and short id give a set of overrides, and the tier picks one
// of them. US has tier 1 and gets gems_1_t1. DE has no row, so it takes the tier of OTHER, 2, and
// gets gems_1_t2. If a step finds nothing, the short id comes back unchanged and a message names
// what was missing.
TEST(CountryPurchaseConversionConfig, StoreIdFallsBackThroughOther) {
    const std::string tiers =
        R"(<root><country_tiers><tier_info country_code="US" tier="1"/><tier_info country_code="XX" tier="-1"/>)";
    // Goes between the two other pieces, inside country_tiers, so the document is complete with it
    // or without it.
    const std::string other = R"(<tier_info country_code="OTHER" tier="2"/>)";
    const std::string stores = R"(</country_tiers><stores><store name="GP"><overrides><override base_id="gems_1">
        <tier_ids><tier_id tier="1" id_override="gems_1_t1"/><tier_id tier="2" id_override="gems_1_t2"/>
        <tier_id tier="-1" id_override="gems_1_none"/></tier_ids>
        </override></overrides></store></stores></root>)";
    const auto withOther = Mapper().ReadNew<CountryPurchaseConversionConfig>(tiers + other + stores);
    const auto withoutOther = Mapper().ReadNew<CountryPurchaseConversionConfig>(tiers + stores);
    struct Case {
        const CountryPurchaseConversionConfig* config;
        const char* id;
        const char* store;
        const char* country;
        const char* expected;
        // Null means the log is not checked, not that it has to stay empty.
        const char* error;
    };
    const Case cases[] = {
        {&withOther, "gems_1", "GP", "US", "gems_1_t1", nullptr},
        {&withOther, "gems_1", "GP", "DE", "gems_1_t2", nullptr},
        {&withoutOther, "gems_1", "GP", "DE", "gems_1", "Can't find country tier info for DE"},
        {&withOther, "gems_1", "AS", "US", "gems_1", "IAP: Can't find store id overrides for AS for country US"},
        {&withOther, "gems_9", "GP", "US", "gems_9", "IAP: Can't find id override for short id gems_9. Store GP"},
        // Tier -1 is "no tier", also when a row names it: the short id, with its message.
        {&withOther, "gems_1", "GP", "XX", "gems_1", "Can't find country tier for this country code XXid gems_1. Store GP"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier case can't satisfy this one.
        testlog::LogCapture log;
        EXPECT_EQ(c.config->GetStoreProductId(c.id, c.store, c.country), c.expected) << c.country << c.store;
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error)) << c.error;
        }
    }
}

}  // namespace
