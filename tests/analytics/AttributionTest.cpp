/*
 * Drives the attribution wrapper against a simulated SDK and checks what arrives there: events,
 * purchases, ad revenue and consent, as well as the log lines written on the way. The wrapper
 * moves through two stages, initialisation with its data and then the start after consent, and the
 * tests pin what is kept, sent or lost in each. Both the wrapper and the simulated SDK keep
 * process-wide state, which the fixture clears around every test. Answers in the other direction
 * are delivered by hand through the SDK object.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "analytics/client/AppsflyerWrapper.h"
#include "platform/attribution/SimulatedAppsFlyerSdk.h"

namespace {

using platform::attribution::SimulatedAppsFlyerSdk;
using QF::Appsflyer::AppsflyerPlatform;
using QF::Appsflyer::AppsflyerWrapper;
using QF::Appsflyer::AppsFlyerExternalInitData;
using QF::Utils::Logger::LogType;

class AttributionTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a test independent of what ran before it and leaves nothing
    // behind for what follows.
    void SetUp() override {
        AppsflyerWrapper::ResetForTests();
        Sdk().Reset();
    }
    void TearDown() override {
        AppsflyerWrapper::ResetForTests();
        Sdk().Reset();
    }
    static SimulatedAppsFlyerSdk& Sdk() { return SimulatedAppsFlyerSdk::Instance(); }

    // Initialisation data with fixed values; only the platform varies. The log callback captures
    // this fixture, so the wrapper must be reset before the fixture goes, which TearDown does.
    AppsFlyerExternalInitData Data(AppsflyerPlatform platform = AppsflyerPlatform::GoogleAndroid) {
        AppsFlyerExternalInitData data;
        data.LogCallback = [this](LogType type, std::string_view line) { lines.emplace_back(type, std::string(line)); };
        data.IsDebug = true;
        data.IosAppId = "000000000";
        data.DevKey = "0123456789abcdefghijkl";
        data.GooglePublicKey = "public-key";
        data.Platform = platform;
        return data;
    }
    // Compares the level and the complete line, so a change of wording or severity in the wrapper
    // shows up here.
    bool Logged(LogType type, const std::string& line) const {
        for (const auto& [t, l] : lines)
            if (t == type && l == line) return true;
        return false;
    }

    std::vector<std::pair<LogType, std::string>> lines;
};

// Accepts only lower-case hex digits in groups of 8, 4, 4, 4 and 12, and the whole text has to
// match.
bool IsGuid(const std::string& text) {
    return std::regex_match(text, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
}

TEST_F(AttributionTest, AnEventBeforeTheInitialisationWaitsAndReachesTheSdkOnceAtTheStart) {
    AppsflyerWrapper::LogEvent("start_session", AppsflyerWrapper::Properties{{"k", "v"}});
    EXPECT_EQ(AppsflyerWrapper::DelayedEventCount(), 1u);
    auto& wrapper = AppsflyerWrapper::Instance();
    wrapper.InitAppsflyer(Data());
    // Initialising alone does not release the waiting event; only the start does.
    EXPECT_TRUE(Sdk().Events().empty());
    wrapper.StartAppsFlyerAfterConsent({.IsGdpr = false});
    // The second start is deliberate: it must not send the waiting event again, hence exactly one
    // event below.
    wrapper.StartAppsFlyerAfterConsent({.IsGdpr = false});
    const auto events = Sdk().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "start_session");
    EXPECT_EQ(events[0].properties.at("k"), "v");
    EXPECT_TRUE(IsGuid(events[0].properties.at("event_guid")));
    EXPECT_EQ(AppsflyerWrapper::DelayedEventCount(), 0u);
    // The wrapper's own record also holds the event once, although it was first delayed and then
    // sent.
    EXPECT_EQ(AppsflyerWrapper::LoggedEvents().Names().size(), 1u);
}

TEST_F(AttributionTest, AfterTheInitialisationEventsGoAtOnceEachWithItsOwnGuid) {
    auto& wrapper = AppsflyerWrapper::Instance();
    wrapper.InitAppsflyer(Data());
    // No start has happened yet, but once initialised the wrapper passes events straight on
    // instead of holding them.
    AppsflyerWrapper::LogEvent("level_5_won");
    AppsflyerWrapper::LogEvent("level_5_won");
    const auto events = Sdk().Events();
    ASSERT_EQ(events.size(), 2u);
    // Two events with the same name stay distinguishable, because each call adds a fresh
    // event_guid.
    EXPECT_NE(events[0].properties.at("event_guid"), events[1].properties.at("event_guid"));
    EXPECT_FALSE(wrapper.IsSdkStarted());
    // The logged properties already contain the added guid, so the line is written after it has
    // been attached. Key and value are separated by a comma in this format.
    EXPECT_TRUE(Logged(LogType::Log, "AppsFlyerWrapper.LogEvent: sending event 'level_5_won' with properties '{\"event_guid\",\"" +
                                         events[1].properties.at("event_guid") + "\"}'"));
}

TEST_F(AttributionTest, TheInitialisationSetsUpTheSdk) {
    AppsflyerWrapper::Instance().InitAppsflyer(Data(AppsflyerPlatform::AmazonAndroid));
    EXPECT_TRUE(Sdk().Initialized());
    EXPECT_EQ(Sdk().DevKey(), "0123456789abcdefghijkl");
    EXPECT_TRUE(Sdk().IsDebug());
    EXPECT_TRUE(Sdk().TcfDataCollection());
    // The platform's name is passed on as the out-of-store source.
    EXPECT_EQ(Sdk().OutOfStore(), "AmazonAndroid");
    EXPECT_EQ(Sdk().ReceiverName(), AppsflyerWrapper::ReceiverName);
    EXPECT_TRUE(Logged(LogType::Log, "AppsFlyerWrapper.InitAppsFlyer"));
}

TEST_F(AttributionTest, ASecondWrapperGivesWayButItsDataReplaceTheStoredOnes) {
    AppsflyerWrapper::Instance().InitAppsflyer(Data(AppsflyerPlatform::GoogleAndroid));
    AppsflyerWrapper second;
    second.InitAppsflyer(Data(AppsflyerPlatform::Ios));
    // The first wrapper stays the current instance and the second marks itself destroyed. Its data
    // are still taken over, so the platform changes from GoogleAndroid to Ios.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(AppsflyerWrapper::CurrentInstance(), &AppsflyerWrapper::Instance());
    EXPECT_EQ(AppsflyerWrapper::InitData()->Platform, AppsflyerPlatform::Ios);
}

TEST_F(AttributionTest, TheConsentFollowsTheGdprFlag) {
    struct Case {
        bool gdpr, data, ads;
        SimulatedAppsFlyerSdk::Consent expected;
    };
    // Without GDPR the two consents are reported as false even when the caller gives both, as in
    // the second row. With GDPR each one is passed through separately.
    const std::vector<Case> cases{
        {false, false, false, {false, false, false}},
        {false, true, true, {false, false, false}},
        {true, true, false, {true, true, false}},
        {true, false, true, {true, false, true}},
    };
    for (const auto& c : cases) {
        // Each row needs a new wrapper and a cleared SDK, otherwise the consent read below could
        // be the one left by the row before.
        AppsflyerWrapper::ResetForTests();
        Sdk().Reset();
        AppsflyerWrapper::Instance().InitAppsflyer(Data());
        AppsflyerWrapper::Instance().StartAppsFlyerAfterConsent(
            {.IsGdpr = c.gdpr, .HasConsentForDataUsage = c.data, .HasConsentForAdPersonalization = c.ads});
        const auto consent = Sdk().GivenConsent();
        // Stops here when no consent was given, because the following lines dereference it.
        ASSERT_TRUE(consent);
        EXPECT_EQ(consent->isGdpr, c.expected.isGdpr);
        // The streamed flags tell which row failed.
        EXPECT_EQ(consent->dataUsage, c.expected.dataUsage) << c.gdpr << c.data << c.ads;
        EXPECT_EQ(consent->adPersonalization, c.expected.adPersonalization) << c.gdpr << c.data << c.ads;
        EXPECT_TRUE(Sdk().Started());
    }
}

TEST_F(AttributionTest, AnAmazonPurchaseIsAPlainEventWithoutTheCallersExtras) {
    AppsflyerWrapper::Instance().InitAppsflyer(Data(AppsflyerPlatform::AmazonAndroid));
    // On Amazon the purchase becomes an ordinary af_purchase event built from the arguments. The
    // caller's extra inapp_source is not carried over, and no store validation is requested.
    AppsflyerWrapper::LogPurchase("coins_small", "USD", 4.99f, "t-1", "{}", "sig", {{"inapp_source", "shop"}});
    const auto events = Sdk().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "af_purchase");
    const auto& p = events[0].properties;
    EXPECT_EQ(p.at("af_revenue"), "4.99");
    EXPECT_EQ(p.at("af_currency"), "USD");
    EXPECT_EQ(p.at("af_content_id"), "coins_small");
    EXPECT_EQ(p.at("af_quantity"), "1");
    EXPECT_EQ(p.at("af_validated"), "True");
    EXPECT_FALSE(p.contains("inapp_source"));
    EXPECT_TRUE(Sdk().ValidatedPurchases().empty());
}

TEST_F(AttributionTest, StorePurchasesAreValidatedAndSentByPlatform) {
    AppsflyerWrapper::Instance().InitAppsflyer(Data(AppsflyerPlatform::GoogleAndroid));
    AppsflyerWrapper::LogPurchase("coins_small", "EUR", 1.5f, "t-1", "{\"orderId\":1}", "sig", {{"inapp_source", "shop"}});
    // Only the wrapper is reset, not the SDK, so the Google purchase stays recorded and both
    // platforms can be compared in one list.
    AppsflyerWrapper::ResetForTests();
    auto data = Data(AppsflyerPlatform::Ios);
    // Turning debug off is what the last check relies on: the receipt sandbox follows this flag.
    data.IsDebug = false;
    AppsflyerWrapper::Instance().InitAppsflyer(data);
    AppsflyerWrapper::LogPurchase("coins_big", "USD", 10.0f, "t-2", "", "", {});
    const auto purchases = Sdk().ValidatedPurchases();
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0].store, "GooglePlay");
    EXPECT_EQ(purchases[0].publicKey, "public-key");
    EXPECT_EQ(purchases[0].signature, "sig");
    // For Google the product field holds the purchase JSON, while for iOS further down it holds
    // the product id and the transaction id is sent along.
    EXPECT_EQ(purchases[0].product, "{\"orderId\":1}");
    EXPECT_EQ(purchases[0].price, "1.5");
    EXPECT_EQ(purchases[0].additionalParameters.at("inapp_source"), "shop");
    EXPECT_EQ(purchases[1].store, "AppStore");
    EXPECT_EQ(purchases[1].product, "coins_big");
    EXPECT_EQ(purchases[1].transactionId, "t-2");
    EXPECT_EQ(purchases[1].price, "10");
    EXPECT_EQ(Sdk().ReceiptValidationSandbox(), false);
}

TEST_F(AttributionTest, OtherPlatformsSendNoPurchase) {
    AppsflyerWrapper::Instance().InitAppsflyer(Data(AppsflyerPlatform::Other));
    // An unsupported platform gets neither a validated purchase nor a plain event, only a warning.
    AppsflyerWrapper::LogPurchase("coins_small", "USD", 4.99f, "t-1", "", "", {});
    EXPECT_TRUE(Sdk().ValidatedPurchases().empty());
    EXPECT_TRUE(Sdk().Events().empty());
    EXPECT_TRUE(Logged(LogType::Warning, "AppsFlyerWrapper.LogPurchase: unsupported platform"));
}

TEST_F(AttributionTest, PurchasesAndAdRevenueBeforeTheInitialisationAreLost) {
    // Unlike LogEvent, these two calls are not queued before initialisation. They are dropped, and
    // the later start has nothing to send.
    AppsflyerWrapper::LogPurchase("coins_small", "USD", 4.99f, "t-1", "", "", {});
    AppsflyerWrapper::LogAdRevenue("network", 0.01, "unit", "rewarded", "shop", "US");
    AppsflyerWrapper::Instance().InitAppsflyer(Data(AppsflyerPlatform::AmazonAndroid));
    AppsflyerWrapper::Instance().StartAppsFlyerAfterConsent({});
    EXPECT_TRUE(Sdk().Events().empty());
    EXPECT_TRUE(Sdk().AdRevenues().empty());
    EXPECT_EQ(AppsflyerWrapper::DelayedEventCount(), 0u);
}

TEST_F(AttributionTest, ACustomPurchaseBeforeTheInitialisationWaitsAsAnEvent) {
    // This kind of purchase goes through the event path, so it waits like an event. The caller's
    // properties win over the built ones: af_quantity arrives as 9, not as the 2 among the
    // arguments.
    AppsflyerWrapper::LogCustomPurchase("coins", "USD", 0.99f, "revenue", "af_revenue", 2, false, AppsflyerWrapper::Properties{{"af_quantity", "9"}});
    EXPECT_EQ(AppsflyerWrapper::DelayedEventCount(), 1u);
    AppsflyerWrapper::Instance().InitAppsflyer(Data());
    AppsflyerWrapper::Instance().StartAppsFlyerAfterConsent({});
    const auto events = Sdk().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].properties.at("af_quantity"), "9");
    EXPECT_EQ(events[0].properties.at("af_validated"), "False");
    EXPECT_EQ(events[0].properties.at("af_revenue"), "0.99");
}

TEST_F(AttributionTest, AdRevenueGoesInDollarsWithItsCountryTypeAndUnit) {
    AppsflyerWrapper::Instance().InitAppsflyer(Data());
    AppsflyerWrapper::LogAdRevenue("applovin", 0.0125, "unit-1", "rewarded", "shop", "DE");
    const auto revenues = Sdk().AdRevenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].network, "applovin");
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_DOUBLE_EQ(revenues[0].revenue, 0.0125);
    // The whole map is compared, so a further parameter would fail the test. The placement "shop"
    // is not among the three.
    EXPECT_EQ(revenues[0].additionalParameters,
              (AppsflyerWrapper::Properties{{"country", "DE"}, {"ad_type", "rewarded"}, {"ad_unit", "unit-1"}}));
}

TEST_F(AttributionTest, PricesAreWrittenShortWithAPoint) {
    // 4.99f has no exact binary form, so widening it to double and printing all digits would give
    // something like 4.98999977. The text must be the short form, with no trailing zeros or point
    // for whole numbers: 100, not 100.0.
    for (const auto& [price, text] : std::vector<std::pair<float, std::string>>{{4.99f, "4.99"}, {0.5f, "0.5"}, {100.f, "100"}})
        EXPECT_EQ(AppsflyerWrapper::PriceText(price), text);
}

TEST_F(AttributionTest, ConversionDataReachTheGameAsTexts) {
    auto& wrapper = AppsflyerWrapper::Instance();
    wrapper.InitAppsflyer(Data());
    std::vector<AppsflyerWrapper::ConversionData> received;
    const auto id = wrapper.ConversionDataReceived.Connect([&](const AppsflyerWrapper::ConversionData& d) { received.push_back(d); });
    // Values become texts, such as true and 1.5, and a null member is left out. The next two
    // deliveries, broken JSON and an array, must not reach the listener, so one call is expected
    // in total.
    Sdk().DeliverConversionData(R"({"campaign":"c1","is_first_launch":true,"cost":1.5,"media":null})");
    Sdk().DeliverConversionData("not json");
    Sdk().DeliverConversionData("[1,2]");
    // The handler refers to the local list, so it is disconnected before that list goes out of
    // scope.
    wrapper.ConversionDataReceived.Disconnect(id);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (AppsflyerWrapper::ConversionData{{"campaign", "c1"}, {"cost", "1.5"}, {"is_first_launch", "true"}}));
}

TEST_F(AttributionTest, TheSdksOtherAnswersEndInTheLog) {
    AppsflyerWrapper::Instance().InitAppsflyer(Data());
    Sdk().DeliverConversionDataFailure("timeout");
    Sdk().DeliverValidationResult("ok", false);
    Sdk().DeliverAppOpenAttribution("deep", false);
    // Only the conversion failure is logged as a warning; the other two answers are plain log
    // lines.
    EXPECT_TRUE(Logged(LogType::Warning, "AppsFlyerWrapper.onConversionDataFail: 'timeout'"));
    EXPECT_TRUE(Logged(LogType::Log, "AppsFlyerWrapper.didFinishValidateReceipt: result: 'ok'"));
    EXPECT_TRUE(Logged(LogType::Log, "AppsFlyerWrapper.onAppOpenAttribution: result: 'deep'"));
}

TEST_F(AttributionTest, TheWaitingEventsAreBounded) {
    // Five events more than the limit are logged. The queue keeps the earliest ones and refuses
    // the rest, so e0 is still the first to be sent.
    for (size_t i = 0; i < AppsflyerWrapper::MaxDelayedEvents + 5; ++i) AppsflyerWrapper::LogEvent("e" + std::to_string(i));
    EXPECT_EQ(AppsflyerWrapper::DelayedEventCount(), AppsflyerWrapper::MaxDelayedEvents);
    AppsflyerWrapper::Instance().InitAppsflyer(Data());
    AppsflyerWrapper::Instance().StartAppsFlyerAfterConsent({});
    const auto events = Sdk().Events();
    ASSERT_EQ(events.size(), AppsflyerWrapper::MaxDelayedEvents);
    EXPECT_EQ(events.front().name, "e0");
}

}  // namespace
