/*
 * Reads short XML texts into the five general configuration records and checks defaults, ordering
 * and absent sections, then reads the game's built-in files whole. GeneralMapper parses a text
 * into a document and hands its root element to a CustomXmlParser, which fills the record with the
 * help of a ReflectionCache; both share one RecordingLogger. An optional section missing from the
 * text stays empty in the record, so it may be dereferenced only when the text has it. GoogleTest
 * makes a new fixture for each test, so every test starts with its own mapper and logger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/codecs/EnumParsers.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/ReflectionCache.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/WindowsConfig.h"
#include "engine/io/Resources.h"
#include "foundation/xml/XmlDocument.h"
#include "tests/config/ConfigTypeSets.h"
#include "tests/config/RecordingLogger.h"

namespace {

using namespace Dozered::Core::Config;
using QF::Utils::TimeDelta;

// The five general configurations read as the application reads them: the game's enum codecs, no generic ones.
struct GeneralMapper {
    // The initialisers depend on one another: the cache takes the logger, and the parser takes
    // both. Members are initialised in the order of their declaration, so logger, cache and parser
    // must stay declared in that order.
    GeneralMapper()
        : cache(std::make_shared<QF::Core::ConfigSerializer::ReflectionCache>(
              logger, false,
              configtest::GeneralConfigTypes(),
              Dozered::EnumParsers::GetParsers(), Dozered::EnumParsers::GetSerializers())),
          parser(cache, logger) {}

    // The document is destroyed when the call returns, so a record may keep values from it but no
    // references to its nodes. The result is the parser's own verdict on whether the record could
    // be read.
    bool Read(QF::Core::ConfigSerializer::IParseableConfig& record, std::string_view xml) const {
        QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(xml);
        return parser.ParseConfig(record, document.DocumentElement(), 0);
    }

    std::shared_ptr<configtest::RecordingLogger> logger = std::make_shared<configtest::RecordingLogger>();
    std::shared_ptr<QF::Core::ConfigSerializer::ReflectionCache> cache;
    QF::Core::ConfigSerializer::CustomXmlParser parser;
};

class GeneralConfigsTest : public ::testing::Test {
protected:
    GeneralMapper mapper;
};

TEST_F(GeneralConfigsTest, EmptyFeaturesSwitchEverythingOffAndShowRewardHeaders) {
    FeaturesConfig config;
    // An empty element is enough to create the section; its members then hold what an absent
    // attribute gives.
    ASSERT_TRUE(mapper.Read(config, R"(<root><features/></root>)"));
    ASSERT_TRUE(config.Features);
    const FeaturesInfo& f = *config.Features;
    for (bool on : {f.CustomAnalytics, f.Advertisement, f.AdSystem, f.AdNetwork, f.RateDialog, f.Notifications,
                    f.CrossPromoAvailable, f.AnonymousLogin, f.FacebookLogin, f.GoogleLogin, f.AppleLogin,
                    f.GameCenterLogin, f.UniversalLoginQaOnly, f.BraincloudProfanityCheck, f.ShowAdsOffersInShop,
                    f.YooMoney, f.GpgsAutologinEnabled, f.GameCenterAutologinEnabled, f.AutoupgradePopup,
                    f.UpgradeArrow, f.MetaRewardPartialAnimationSkipAllowed, f.ShowInterstitialInsteadOfReward,
                    f.WinWindowAnimationSkipping, f.CustomNotification, f.UseManualSaleViewTrigger, f.AdBreak,
                    f.PlayOnlyWithInternet})
        EXPECT_FALSE(on);
    // Unlike the switches above, this setting is on when the text does not mention it.
    EXPECT_EQ(f.OfferRewardTextType, Dozered::Core::Common::OfferRewardTextType::Enabled);
}

TEST_F(GeneralConfigsTest, FeatureSwitchesReadTheirOwnNames) {
    FeaturesConfig config;
    // Three attribute names differ from their members: cross_promo fills CrossPromoAvailable,
    // lose_items_warning fills ShowLoseWarning and braincloud_autologin_with_gpgs fills
    // GpgsAutologinEnabled. Advertisement is left out of the text and has to stay off.
    ASSERT_TRUE(mapper.Read(
        config,
        R"(<root><features cross_promo="true" lose_items_warning="true" braincloud_autologin_with_gpgs="true" offer_reward_text="DisabledWhenSingleIAP"/></root>)"));
    EXPECT_TRUE(config.Features->CrossPromoAvailable);
    EXPECT_TRUE(config.Features->ShowLoseWarning);
    EXPECT_TRUE(config.Features->GpgsAutologinEnabled);
    EXPECT_FALSE(config.Features->Advertisement);
    EXPECT_EQ(config.Features->OfferRewardTextType, Dozered::Core::Common::OfferRewardTextType::DisabledWhenSingleIAP);
}

TEST_F(GeneralConfigsTest, DefsKeepProgressSaveLevelWhenMissingAndLeaveAbsentSectionsEmpty) {
    DefsConfig config;
    ASSERT_TRUE(mapper.Read(config, R"(<root><braincloud_login soft_currency_login_reward="40"/><common orlane_mode_min_level="2.5"/></root>)"));
    ASSERT_TRUE(config.BrainCloudLogin);
    // The absent attribute gives the largest 32-bit signed integer and not 0, although another
    // attribute of the same element was read.
    EXPECT_EQ(config.BrainCloudLogin->ProgressSaveLevel, 2147483647);
    EXPECT_EQ(config.BrainCloudLogin->SoftCurrencyLoginReward, 40);
    EXPECT_FLOAT_EQ(config.Common->OrlaneModeMinLevel, 2.5f);
    // Sections without an element convert to false, so code that uses them has to test them first.
    EXPECT_FALSE(config.Avatars);
    EXPECT_FALSE(config.Events);
    EXPECT_FALSE(config.BackgroundLoading);
}

TEST_F(GeneralConfigsTest, ConfigsLoadingRulesAreSortedByExpiryPeriod) {
    DefsConfig config;
    ASSERT_TRUE(mapper.Read(config, R"(<root><background_loading><configs_loadings>
        <configs_loading expiry_period="7d" timeout="60s"/>
        <configs_loading expiry_period="1h" timeout="5s"/>
        <configs_loading expiry_period="1d" timeout="20s"/>
      </configs_loadings></background_loading></root>)"));
    // The text has the order 7d, 1h, 1d and the record 1h, 1d, 7d. The 60s timeout is checked on
    // the last rule to show that whole rules move and not just their periods.
    const auto& rules = config.BackgroundLoading->ConfigsLoadingInfos;
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].ExpiryPeriod, TimeDelta::FromHours(1));
    EXPECT_EQ(rules[1].ExpiryPeriod, TimeDelta::FromHours(24));
    EXPECT_EQ(rules[2].ExpiryPeriod, TimeDelta::FromHours(24 * 7));
    EXPECT_EQ(rules[2].Timeout, TimeDelta::FromSec(60));
}

TEST_F(GeneralConfigsTest, BoosterDefaultsAndPackCounts) {
    GameplayConfig config;
    // The first booster gives only its type and so shows the defaults; the second sets both
    // prices.
    ASSERT_TRUE(mapper.Read(config, R"(<root><boosters>
        <booster type="AdditionalTime"/>
        <booster type="KingsFeast" booster_price="25" moment_of_need_price="0"/>
      </boosters></root>)"));
    const auto& boosters = config.Boosters->Boosters;
    ASSERT_EQ(boosters.size(), 2u);
    EXPECT_EQ(boosters[0].Type, Dozered::Common::Enum::BoosterType::AdditionalTime);
    // With no counts in the text, a pack holds 3 when the argument is false and 1 when it is true.
    EXPECT_EQ(boosters[0].GetPackCount(false), 3);
    EXPECT_EQ(boosters[0].BoosterPrice, 10);
    EXPECT_EQ(boosters[0].GetPackCount(true), 1);
    // An explicit 0 is kept and not taken for a missing price.
    EXPECT_EQ(boosters[1].MomentOfNeedPrice, 0);
    EXPECT_EQ(boosters[1].BoosterPrice, 25);
}

TEST_F(GeneralConfigsTest, ServeWaitRestoreKeepsFiveDecimals) {
    GameplayConfig config;
    ASSERT_TRUE(mapper.Read(config, R"(<root><balance serve_wait_restore="0.333333" coins_on_lose="0.5"/></root>)"));
    // 0.333333 becomes 0.33333. The difference of about 0.000003 is far beyond the few units in
    // the last place that EXPECT_FLOAT_EQ tolerates, so a value with all six decimals would fail
    // here.
    EXPECT_FLOAT_EQ(config.Balance->ServeWaitRestore, 0.33333f);
    EXPECT_FLOAT_EQ(config.Balance->CoinsOnLose, 0.5f);
    EXPECT_FALSE(config.Balance->BoostersParams);
}

TEST_F(GeneralConfigsTest, ComboCooldownsAndSteps) {
    GameplayConfig config;
    ASSERT_TRUE(mapper.Read(config, R"(<root><combo cooldown="2.5s" orlane_cooldown="4s"><step money="0"/><step money="7"/></combo></root>)"));
    // The fraction in '2.5s' survives, so a cooldown is not limited to whole seconds.
    EXPECT_EQ(config.Combo->Cooldown, TimeDelta::FromSec(2.5f));
    EXPECT_EQ(config.Combo->OrlaneCooldown, TimeDelta::FromSec(4));
    ASSERT_EQ(config.Combo->Steps.size(), 2u);
    // The step worth 0 stays in the list as an entry of its own, which is why 7 stands at index 1.
    EXPECT_EQ(config.Combo->Steps[1].Money, 7);
}

TEST_F(GeneralConfigsTest, RestaurantsAreNumberedInFileOrder) {
    RestaurantsOrderConfig config;
    ASSERT_TRUE(mapper.Read(config, R"(<root><restaurants>
        <restaurant name="b"/><restaurant name="a" meta_background_id="bg_a"/><restaurant name="c"/>
      </restaurants></root>)"));
    const auto& list = config.Restaurants->Restaurants;
    ASSERT_EQ(list.size(), 3u);
    // The names are out of alphabetical order, so sorting by name would be noticed. Index does not
    // appear in the text: it is the position counted from zero, giving b 0, a 1 and c 2.
    const char* names[] = {"b", "a", "c"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]->Name, names[i]);
        EXPECT_EQ(list[i]->Index, i);
    }
    EXPECT_EQ(list[1]->MetaBackgroundId, "bg_a");
    // A missing background id reads as an empty string and is no error.
    EXPECT_EQ(list[0]->MetaBackgroundId, "");
}

TEST_F(GeneralConfigsTest, RestaurantsOrderWithoutRestaurantsIsUnreadable) {
    RestaurantsOrderConfig config;
    // Starts true so that only a false result or an exception can make the test pass. Either one
    // counts as unreadable, and the test does not fix which it is.
    bool readable = true;
    try {
        readable = mapper.Read(config, R"(<root/>)");
    } catch (...) {
        readable = false;
    }
    EXPECT_FALSE(readable);
}

TEST_F(GeneralConfigsTest, NotificationTriggersAndRequestLimits) {
    WindowsConfig config;
    // The text sets the request limit to -1, leaves the hours out and gives the trigger StartSoon
    // twice, with Ended between the two.
    ASSERT_TRUE(mapper.Read(config, R"(<root><notifications max_request_count="-1">
        <notification event="Tournament">
          <trigger id="StartSoon" prepone="1h"/><trigger id="Ended"/><trigger id="StartSoon" prepone="2h"/>
        </notification></notifications></root>)"));
    const NotificationsInfo& info = *config.Notifications;
    // Neither hour is in the text, so 9 and 21 are the defaults.
    EXPECT_EQ(info.MinTimeLocalHours, 9);
    EXPECT_EQ(info.MaxTimeLocalHours, 21);
    // A limit of -1 means no limit, so a count of 1000 still passes.
    EXPECT_TRUE(info.AllowsAnotherRequest(1000));
    // Of the two StartSoon triggers the later one is found, so the expected lead is 2h and not 1h.
    const NotificationTriggerInfo* soon = info.Notifications.at(0).FindTrigger(NotificationTriggerType::StartSoon);
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(soon->Prepone, TimeDelta::FromHours(2));
    // An id that the notification does not have gives a null pointer, so callers have to check the
    // result.
    EXPECT_EQ(info.Notifications[0].FindTrigger(NotificationTriggerType::EndSoon), nullptr);

    // A record that was never read refuses even at a count of 0, so its default limit is not the
    // unlimited -1.
    NotificationsInfo none;
    EXPECT_FALSE(none.AllowsAnotherRequest(0));
}

TEST_F(GeneralConfigsTest, WindowsReadPopupsAndRateDialogs) {
    WindowsConfig config;
    ASSERT_TRUE(mapper.Read(config, R"(<root>
        <popups max_windows_count="2"><popup_info handler_name="A" show_priority="5" trigger="LevelWon"/></popups>
        <rate_dialogs><rate_dialog platform="ios">
          <trigger id="t1" type="SettingsWindow" start_level="4" rate_dialogue_type="CustomWindowWithStore"/>
        </rate_dialog></rate_dialogs></root>)"));
    EXPECT_EQ(config.Popups->MaxWindowsCount, 2);
    // An empty list makes at(0) throw, which fails the test instead of reading past the end.
    EXPECT_EQ(config.Popups->PopupInfos.at(0).Trigger, Dozered::Manager::Common::PopupTrigger::LevelWon);
    const RateDialogueTriggerInfo& trigger = config.RateDialogs.at(0).Triggers.at(0);
    EXPECT_EQ(config.RateDialogs[0].Platform, "ios");
    EXPECT_EQ(trigger.Type, RateDialogueTriggerType::SettingsWindow);
    EXPECT_EQ(trigger.RateDialogueType, RateDialogueType::CustomWindowWithStore);
    EXPECT_EQ(trigger.StartLevel, 4);
    // The trigger type SettingsWindow has nothing to do with the section of that name, which stays
    // empty because the text has no element for it.
    EXPECT_FALSE(config.SettingsWindow);
}

// The built-in files of the game read whole, with every section present.
TEST_F(GeneralConfigsTest, BuiltInGeneralConfigurationsRead) {
    // A missing file is recorded as a failure and replaced by a minimal document, so the helper
    // can still return a text. EXPECT is used because the ASSERT macros work only in functions
    // returning void.
    auto text = [](const std::string& path) {
        std::optional<std::string> found = engine::Resources::LoadText(path);
        EXPECT_TRUE(found) << path;
        return found.value_or("<root/>");
    };
    DefsConfig defs;
    ASSERT_TRUE(mapper.Read(defs, text("Configs/Main/DefsConfig")));
    // The sections are asserted and not merely expected, because a failed ASSERT ends the test
    // before the next line dereferences an empty one.
    ASSERT_TRUE(defs.Common && defs.BrainCloudLogin && defs.Avatars && defs.Events && defs.BackgroundLoading);
    EXPECT_EQ(defs.BackgroundLoading->ConfigsLoadingInfos.size(), 3u);

    FeaturesConfig features;
    ASSERT_TRUE(mapper.Read(features, text("Configs/Main/FeaturesConfig")));
    ASSERT_TRUE(features.Features);
    EXPECT_TRUE(features.Features->Advertisement);

    WindowsConfig windows;
    ASSERT_TRUE(mapper.Read(windows, text("Configs/Main/WindowsConfig")));
    ASSERT_TRUE(windows.Popups && windows.Notifications && windows.AutoUpgradesPopup && windows.UserNamePopup &&
                windows.StartLevelWindow && windows.SettingsWindow);
    EXPECT_FALSE(windows.RateDialogs.empty());

    GameplayConfig gameplay;
    ASSERT_TRUE(mapper.Read(gameplay, text("Configs/Main/GameplayConfig")));
    ASSERT_TRUE(gameplay.Balance && gameplay.Energy && gameplay.Combo && gameplay.Boosters);
    ASSERT_TRUE(gameplay.Balance->BoostersParams && gameplay.Balance->ReplayBoosterRecommendation);
    const BoosterParams& params = *gameplay.Balance->BoostersParams;
    EXPECT_TRUE(params.KingsFeast && params.OrlaneLevel && params.PositiveFreeze && params.AdditionalVisitors &&
                params.AdditionalTime);
    // BoosterType{} is the value 0, which BoosterTypeFactory also gives for a name it cannot
    // parse, so 0 here would point to an entry whose type was not read.
    for (const BoosterInfo& booster : gameplay.Boosters->Boosters)
        EXPECT_NE(booster.Type, Dozered::Common::Enum::BoosterType{});

    RestaurantsOrderConfig order;
    ASSERT_TRUE(mapper.Read(order, text("Configs/Main/RestaurantsOrderConfig")));
    // Every built-in restaurant, in the order a player goes through them, with its meta screen's art.
    std::vector<std::pair<std::string, std::string>> restaurants;
    for (const auto& restaurant : order.Restaurants->Restaurants)
        restaurants.emplace_back(restaurant->Name, restaurant->MetaBackgroundId);
    // Vectors of pairs compare element by element, so a restaurant added, moved or given other art
    // in the built-in file needs the same change here.
    EXPECT_EQ(restaurants, (std::vector<std::pair<std::string, std::string>>{{"BurgerPicnicParty", "burger_picnic_party"},
                                                                              {"Bellissimo", "bellissimo"},
                                                                              {"Sushi", "sushi"},
                                                                              {"Pancakes", "pancakes"}}));
    // The five reads share one mapper, so this single check covers the errors logged for all five
    // files.
    EXPECT_TRUE(mapper.logger->Errors.empty());
}

}  // namespace
