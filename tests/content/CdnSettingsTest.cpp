/*
 * Checks how CDN settings choose a mode and its hosts, and how the utility on top of them builds
 * URLs. A mode comes from the initial value or, when changes are enabled, from device storage,
 * where the general, bundle and config kinds each have a key. The mode then picks a row of Table,
 * and a row's hosts are addressed by index.
 */
#include <gtest/gtest.h>

#include "content/cdn/CdnSettings.h"
#include "content/cdn/CdnUtility.h"
#include "tests/content/TestContext.h"

namespace {

using QF::CDN::CdnSettings;
using QF::CDN::CdnUtility;

// STAGE has no row in Table, so it serves as the mode without hosts.
enum class Mode { DEV = 0, PROD = 2, STAGE = 3 };

// Text other than "DEV" and "PROD" gives the fallback, which is how the stored "nonsense" below
// ends up as the initial mode.
Mode ParseMode(const std::string& text, Mode fallback) {
    if (text == "DEV") return Mode::DEV;
    if (text == "PROD") return Mode::PROD;
    return fallback;
}
std::string ModeText(Mode mode) { return mode == Mode::DEV ? "DEV" : mode == Mode::PROD ? "PROD" : "STAGE"; }

// The rows are a list: Table[1] is the PROD row by position, although PROD has the value 2. The
// first host of a row is the origin CDN.
const CdnSettings<Mode>::CdnTable Table = {
    {Mode::DEV, {"https://qa.example", "https://qa-fallback.example"}},
    {Mode::PROD, {"https://cdn.example", "https://fallback.example"}},
};

class CdnSettingsTest : public contenttest::WithDeviceStorage {
protected:
    std::shared_ptr<CdnSettings<Mode>> Make(bool changes, Mode initial = Mode::PROD) {
        return std::make_shared<CdnSettings<Mode>>(Table, initial, changes, ParseMode, ModeText);
    }
};

TEST_F(CdnSettingsTest, WithChangesDisabledTheInitialModeHoldsAndStorageIsUntouched) {
    Storage().SetString("cdn_mode", "DEV");
    auto settings = Make(false);
    EXPECT_EQ(settings->CurrentMode(), Mode::PROD);
    settings->SetCurrentMode(Mode::DEV);
    EXPECT_EQ(settings->CurrentMode(), Mode::PROD);
    EXPECT_EQ(settings->BaseCdns(), Table[1].second);
    EXPECT_EQ(Storage().GetString("cdn_mode"), "DEV");
    EXPECT_FALSE(Storage().HasKey("cdn_mode_bundles"));
    EXPECT_TRUE(settings->AvailableModes().empty());
    EXPECT_EQ(settings->OriginCdn(), "https://cdn.example");
}

TEST_F(CdnSettingsTest, WithChangesEnabledEachKindKeepsItsModeInStorage) {
    Storage().SetString("cdn_mode", "DEV");
    Storage().SetString("cdn_mode_bundles", "nonsense");
    auto settings = Make(true);
    EXPECT_EQ(settings->CurrentMode(), Mode::DEV);
    EXPECT_EQ(settings->CurrentBundlesMode(), Mode::PROD);  // unknown text: the initial mode
    EXPECT_EQ(settings->CurrentConfigsMode(), Mode::PROD);  // nothing stored
    settings->SetCurrentConfigsMode(Mode::DEV);
    EXPECT_EQ(Storage().GetString("cdn_mode_configs"), "DEV");
    EXPECT_EQ(settings->BaseConfigsCdns(), Table[0].second);
    // The current mode is left out of the list, so DEV leaves only PROD.
    EXPECT_EQ(settings->AvailableModes(), std::vector<Mode>{Mode::PROD});
    // One list object for the three kinds, refilled by each call.
    const auto& general = settings->AvailableModes();
    // Bundles are still in PROD, so the shared list now holds DEV, and the reference taken above
    // shows it.
    settings->AvailableBundlesModes();
    EXPECT_EQ(general, std::vector<Mode>{Mode::DEV});
}

TEST_F(CdnSettingsTest, AModeOutsideTheTableHasNoCdns) {
    auto settings = Make(false, Mode::STAGE);
    EXPECT_TRUE(settings->BaseCdns().empty());
    EXPECT_EQ(settings->OriginCdn(), "");
    CdnUtility<Mode> utility(settings);
    EXPECT_EQ(utility.GetBaseCdn(0), "");
}

TEST_F(CdnSettingsTest, ATableFunctionIsAskedAtEveryRead) {
    auto table = Table;
    CdnSettings<Mode> settings([&] { return table; }, Mode::PROD, false, ParseMode, ModeText);
    // Changed after the settings were built; the function captures the table by reference, so the
    // next read has to see the new host.
    table[1].second = {"https://moved.example"};
    EXPECT_EQ(settings.BaseCdns(), std::vector<std::string>{"https://moved.example"});
}

TEST_F(CdnSettingsTest, ConfigsSwitchReadsTheStoredFlagAsItIs) {
    auto settings = Make(false);
    CdnUtility<Mode> utility(settings);
    EXPECT_FALSE(settings->CdnConfigsLoadIsActive());
    utility.ChangeEnableCdnConfigs(true);
    EXPECT_TRUE(settings->CdnConfigsLoadIsActive());
    EXPECT_TRUE(Storage().GetBool("cdn_configs_disable"));
}

TEST_F(CdnSettingsTest, UtilityLooksUpCdnsByIndexAndBuildsUrlsOnce) {
    CdnUtility<Mode> utility(Make(true));
    const std::vector<std::string> custom{"https://a", "https://b", "https://c"};
    // Both ends are covered: an index of -1 or one past the last host gives an empty string. Index
    // 2 fits the three custom hosts but not the two of the PROD row.
    const struct {
        int index;
        const char* base;
        const char* custom;
    } cases[] = {{-1, "", ""}, {0, "https://cdn.example", "https://a"}, {1, "https://fallback.example", "https://b"},
                 {2, "", "https://c"}, {3, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(utility.GetBaseCdn(c.index), c.base) << c.index;
        EXPECT_EQ(utility.GetCustomCdn(c.index, custom), c.custom) << c.index;
    }
    EXPECT_EQ(utility.GetUrlAtBaseCdn(1, "bundles/x"), "https://fallback.example/bundles/x");
    EXPECT_EQ(utility.GetUrlAtBaseCdn(2, "bundles/x"), "");
    EXPECT_EQ(utility.GetUrlFromCache("https://cdn.example", "a.xml"), "https://cdn.example/a.xml");

    utility.ChangeMode(Mode::DEV);
    EXPECT_EQ(utility.GetBaseCdn(0), "https://qa.example");
    // The URL for "a.xml" was already built with the PROD host, so a cache that went by the path
    // alone would return the wrong one here.
    EXPECT_EQ(utility.GetUrlAtBaseCdn(0, "a.xml"), "https://qa.example/a.xml");
}

}  // namespace
