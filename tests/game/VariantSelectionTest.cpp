/*
 * Checks which A/B variant is selected from an XML config of payer, device, campaign and country
 * rules. The tests start a game, feed it facts such as a country, a purchase, an attribution
 * report or a restaurant change, and read the result through Variant(). Some facts arrive by
 * direct call, others as events, and a purchase needs both. The config is put in place before
 * StartGame, because the first selection already runs while the game loads.
 */
#include <gtest/gtest.h>

#include "analytics/client/AppsflyerWrapper.h"
#include "config/controller/AbTestConfigSelectionController.h"
#include "config/controller/AbTestController.h"
#include "config/controller/GeoInformationController.h"
#include "core/events/LevelEvents.h"
#include "core/events/ShopEvents.h"
#include "foundation/events/EventManager.h"
#include "shop/controller/PurchasesController.h"
#include "tests/config/AbTestWorld.h"

namespace {

using Dozered::Core::Controller::UserCountrySource;
using Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController;

// Builds one config with a rule of each kind, each giving a different variant name, so the name
// alone tells which rule won. The campaign text goes unescaped into an attribute and is a list
// split at semicolons: "c1;c2" names two campaigns.
std::string SelectorXml(const std::string& campaignValues) {
    return R"(<root>
  <payers><country_config country_code="DE" current_restaurant_variant="P1" next_restaurant_variant="P2"/></payers>
  <anr config_variant="ANR"><affected_devices><device_name value="Slow Phone"/></affected_devices></anr>
  <ua_campaigns><ua_campaign values=")" +
           campaignValues + R"(" config_variant="UA" max_level_progress="10"/></ua_campaigns>
  <non_payers><country_config country_code="DE" variant="X"/><country_config country_code="ALL" variant="Y"/></non_payers>
</root>)";
}

class VariantSelection : public abtesttest::AbTestWorld {
protected:
    void SetUp() override {
        AbTestWorld::SetUp();
        // A test may Put another text under the same key, as long as it does so before StartGame.
        configs.Put("AbTestConfigSelectorConfig", "", SelectorXml("c1;c2"));
    }
    AbTestConfigSelectionController& Selection() {
        return Game().Require<AbTestConfigSelectionController>();
    }
    // Sets the country as a manual override, under which a test can change it again, as from DE to
    // FR.
    void SetCountry(const std::string& code) {
        Game().Require<::Dozered::Core::Controller::GeoInformationController>().TrySetCountryCode(
            code, UserCountrySource::ManualOverride);
    }
    std::string Variant() { return Selection().AbTestConfigVariant().value_or("<none>"); }
    std::string Status(const char* event) {
        const auto e = LastEvent(event);
        return e ? e->EventProperties.at("status_type") : "<none>";
    }
};

TEST_F(VariantSelection, NonPayersGetTheVariantOfTheirCountryElseOfAll) {
    StartGame();
    SetCountry("DE");
    EXPECT_EQ(Variant(), "X");
    // FR has no record of its own, so the "ALL" record answers with Y.
    SetCountry("FR");
    EXPECT_EQ(Variant(), "Y");
    // The A/B controller follows the selection.
    EXPECT_EQ(Game().Require<::Dozered::Core::Controller::AbTestController>().AfCampaignTestConfigVariant(),
              std::nullopt);  // no file "Y": cleared
}

// The A/B controller's first refresh of every controller runs the first selection.
TEST_F(VariantSelection, TheFirstSelectionRunsWhenTheGameLoads) {
    StartGame();
    EXPECT_EQ(Variant(), "Y");  // no country yet: the "ALL" record
}

TEST_F(VariantSelection, APayerGetsTheCurrentRestaurantVariantThenTheNextOne) {
    StartGame();
    SetCountry("DE");
    // The purchase is recorded before the event is fired, so the selection that the event sets off
    // finds a payer.
    Game().Require<::Dozered::Core::Controller::PurchasesController>().PlayerInfo().AddPurchase("coins_1", "coins_1",
                                                                                                1.99f, {});
    QF::Events::EventManager::Fire(Dozered::Events::PurchaseStateUpdated{nullptr, true, {}});
    EXPECT_EQ(Variant(), "P1");
    EXPECT_TRUE(LastEvent("payers_detected"));
    EXPECT_EQ(Status("payers_config_change"), "true");

    // Progress inside the same restaurant changes nothing.
    QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{Dozered::Common::LevelId(std::string("Burger"), 3, Dozered::Common::LevelHandlerType::Normal)});
    EXPECT_EQ(Variant(), "P1");
    // Pizza differs from the restaurant the player was in when first seen as a payer, Burger, so
    // the choice moves from the current variant, P1, to the next one, P2.
    QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{Dozered::Common::LevelId(std::string("Pizza"), 0, Dozered::Common::LevelHandlerType::Normal)});
    EXPECT_EQ(Variant(), "P2");
    EXPECT_EQ(Status("payers_config_change"), "true_next_episode");
}

// What was learned of the player lives in the global save under the property names.
TEST_F(VariantSelection, ThePayerStatusAndTheAttributionDataSurviveARestart) {
    StartGame();
    SetCountry("DE");
    Selection().UpdateUaInfo({{"campaign", "c2"}});
    Game().Require<::Dozered::Core::Controller::PurchasesController>().PlayerInfo().AddPurchase("coins_1", "coins_1",
                                                                                                1.99f, {});
    QF::Events::EventManager::Fire(Dozered::Events::PurchaseStateUpdated{nullptr, true, {}});
    // The campaign c2 alone would give UA; P1 shows that the payer rule comes before the campaign
    // rule.
    ASSERT_EQ(Variant(), "P1");
    const std::string saved = Game().GetStateString();
    for (const char* member : {R"("AfCampaignSetLevelIndex":0)", R"("PayerSetRestaurantName":"Burger")",
                               R"("PayerMovedFromStartRestaurant":false)", R"("AbTestConfigVariant":"P1")",
                               R"("UaInfo":{"campaign":"c2"})"})
        EXPECT_NE(saved.find(member), std::string::npos) << member << " in " << saved;

    // Neither the country, the purchase nor the campaign is given again, so the checks below rest
    // on what the save held.
    RestartGame();
    EXPECT_EQ(Variant(), "P1");
    EXPECT_EQ(Selection().UaCampaign(), "c2");
    QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{
        Dozered::Common::LevelId(std::string("Pizza"), 0, Dozered::Common::LevelHandlerType::Normal)});
    EXPECT_EQ(Variant(), "P2");
}

// The payer records name only DE. A payer in FR matches none of them and goes on to the
// non-payers' list, where "ALL" gives Y.
TEST_F(VariantSelection, APayerOutsideEveryPayerRecordFallsThrough) {
    StartGame();
    SetCountry("FR");
    Game().Require<::Dozered::Core::Controller::PurchasesController>().PlayerInfo().AddPurchase("coins_1", "coins_1",
                                                                                                1.99f, {});
    QF::Events::EventManager::Fire(Dozered::Events::PurchaseStateUpdated{nullptr, true, {}});
    EXPECT_EQ(Variant(), "Y");
}

// The campaign comes before the country here: DE alone would give X. The second report changes
// neither the stored campaign nor the variant.
TEST_F(VariantSelection, TheFirstAttributionReportSelectsItsCampaignAndLaterOnesAreIgnored) {
    StartGame();
    SetCountry("DE");
    Selection().UpdateUaInfo({{"campaign", "c2"}, {"media_source", "ads"}});
    EXPECT_EQ(Variant(), "UA");
    EXPECT_TRUE(LastEvent("ua_detected"));
    EXPECT_TRUE(LastEvent("balance_campaign_detected"));
    Selection().UpdateUaInfo({{"campaign", "other"}});
    EXPECT_EQ(Selection().UaCampaign(), "c2");
    EXPECT_EQ(Variant(), "UA");
}

// The entry flow's subscription reaches the game state running when the data arrive.
TEST_F(VariantSelection, AttributionDataReachTheRunningGameState) {
    AbTestConfigSelectionController::SubscribeToAttribution();
    AbTestConfigSelectionController::SubscribeToAttribution();  // once per process
    // Had this c1 been kept, the later c2 would be ignored as a second report, so finding c2 below
    // proves that it was dropped.
    Dozered::Analytics::AppsflyerWrapper::Instance().ConversionDataReceived.Emit({{"campaign", "c1"}});  // no state yet
    StartGame();
    Dozered::Analytics::AppsflyerWrapper::Instance().ConversionDataReceived.Emit({{"campaign", "c2"}});
    EXPECT_EQ(Selection().UaCampaign(), "c2");
    EXPECT_EQ(Variant(), "UA");
}

// The list splits into "c1" and " c2". The reported "c2" equals neither, so the country rule
// decides and DE gives X.
TEST_F(VariantSelection, ABlankAfterTheSeparatorStaysInTheCampaignName) {
    configs.Put("AbTestConfigSelectorConfig", "", SelectorXml("c1; c2"));
    StartGame();
    SetCountry("DE");
    Selection().UpdateUaInfo({{"campaign", "c2"}});
    EXPECT_EQ(Variant(), "X");
}

TEST_F(VariantSelection, ADeviceOnTheAnrListGetsItsVariant) {
    // Set before StartGame, so the device name is in place when the game first reads it.
    deviceModel = "Slow Phone";
    StartGame();
    SetCountry("DE");
    EXPECT_EQ(Variant(), "ANR");
    EXPECT_EQ(UserProperty("is_anr_device"), "True");  // flags are sent as invariant text
}

TEST_F(VariantSelection, WhenNoRuleAppliesTheVariantBecomesNothing) {
    configs.Put("AbTestConfigSelectorConfig", "",
                R"(<root><non_payers><country_config country_code="DE" variant="X"/></non_payers></root>)");
    StartGame();
    std::vector<std::optional<std::string>> fired;
    // Subscribed after StartGame, so the list holds just the changes made by the two SetCountry
    // calls: X for DE, then nothing for FR.
    Selection().AbConfigVariantChanged.Subscribe(
        this, QF::Events::Action<std::optional<std::string>>([&](const std::optional<std::string>& v) { fired.push_back(v); }));
    SetCountry("DE");
    SetCountry("FR");
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0], "X");
    EXPECT_EQ(fired[1], std::nullopt);
}

}  // namespace
