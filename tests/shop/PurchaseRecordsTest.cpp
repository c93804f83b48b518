/*
 * Treats the purchase state as plain data, with no game, store or clock running. Records are
 * filled in code, passed through JSON and compared, which fixes the key names, their order and the
 * text form of dates, prices and statuses in a save. The other concern is the totals per category:
 * they are derived from the purchase list, are not carried over by a load, and must agree with the
 * list whether a payment is added before or after the first read. Times are passed in by the
 * caller, and {} stands where the time doesn't matter.
 */
#include <gtest/gtest.h>

#include "core/controller/StateJson.h"
#include "shop/purchases/PurchasesControllerState.h"

namespace {

using namespace Dozered::Core::Controller::State;
using Json = nlohmann::ordered_json;
using std::chrono::sys_days;

// Goes through dumped text instead of handing the Json object over, so the result has survived the
// same text form a save uses, including the rounding of prices and the formatting of dates.
PurchasesControllerState Reload(const PurchasesControllerState& state) {
    Json json;
    to_json(json, state);
    PurchasesControllerState loaded;
    from_json(Json::parse(json.dump()), loaded);
    return loaded;
}

TEST(PurchaseRecords, AggregatesOfALoadedHistoryCountEachPaymentOnce) {
    PurchasesControllerState saved;
    saved.PlayerInfo.AddPurchase("coins_1", "coins_1", 1.99f, {});
    saved.PlayerInfo.AddPurchase("coins_2", "coins_2", 4.99f, {});
    PurchasesControllerState loaded = Reload(saved);
    // The comparison is exact, with no tolerance, so the expected value repeats the float
    // additions in the order of the list.
    EXPECT_EQ(loaded.PlayerInfo.TotalMoneySpent(), 1.99f + 4.99f);
    EXPECT_EQ(loaded.PlayerInfo.MaxIapPrice(), 4.99f);

    // A payment made after the load, before any read: counted once at the next read.
    PurchasesControllerState again = Reload(saved);
    again.PlayerInfo.AddPurchase("coins_3", "coins_3", 0.99f, {});
    EXPECT_EQ(again.PlayerInfo.TotalMoneySpent(), 1.99f + 4.99f + 0.99f);
    // Building the total from a list that already holds the new payment and then adding that
    // payment again would give 2 here.
    EXPECT_EQ(again.PlayerInfo.GetAggregatedInfo(PurchaseCategory::Iap).BuyCount.at("coins_3"), 1);
    // ... and after a read as well.
    again.PlayerInfo.AddPurchase("coins_3", "coins_3", 0.99f, {});
    // This time the total already exists, so the new payment has to be added to it: 1 becomes 2.
    EXPECT_EQ(again.PlayerInfo.GetAggregatedInfo(PurchaseCategory::Iap).BuyCount.at("coins_3"), 2);
    EXPECT_EQ(again.PlayerInfo.Purchases.size(), 4u);
}

TEST(PurchaseRecords, CategoriesAndAnEmptyHistory) {
    PlayerPurchaseInfo info;
    EXPECT_FALSE(info.IsPayer());
    EXPECT_EQ(info.TotalMoneySpent(), 0);
    EXPECT_EQ(info.MaxIapPrice(), 0);
    // An empty history has no last purchase, and that is reported as null, so callers must test
    // the pointer before using it. The sums above are plain zeros.
    EXPECT_EQ(info.LastPurchase(), nullptr);
    info.AddAdOfferPurchase("ad_offer", "", 3, {});
    info.AddAdOfferPurchase("ad_offer", "", 2, {});
    // A free offer takes no price, so it raises the count of its category while the sum stays 0.
    info.AddFreeOfferPurchase("gift", "", {});
    const auto& ads = info.GetAggregatedInfo(PurchaseCategory::Ad);
    EXPECT_EQ(ads.BuyCount.at("ad_offer"), 2);
    EXPECT_EQ(ads.Sum, 5);
    EXPECT_EQ(ads.Max, 3);
    const auto& free = info.GetAggregatedInfo(PurchaseCategory::Free);
    EXPECT_EQ(free.BuyCount.at("gift"), 1);
    EXPECT_EQ(free.Sum, 0);
    EXPECT_FALSE(info.IsPayer());  // offers are no real-money purchases
}

TEST(PurchaseRecords, TheRecordKeepsEveryMemberAcrossASave) {
    PurchasesControllerState state;
    // 1500 ms gives a date with a fraction. It is written as 01.5, without trailing zeros, and has
    // to come back as the same instant.
    const auto when = sys_days{std::chrono::year{2024} / 6 / 1} + std::chrono::milliseconds(1500);
    state.PlayerInfo.AddPurchase("coins_1", "coins_1", 1.99f, when);
    state.PendingPurchases.emplace_back("gp.coins_1", "coins_1", when);
    state.ShownSales = {"sale_a"};
    state.SaleEndLevel["sale_a"] = 12;
    state.SaleEndTime["sale_a"] = when;
    state.ActiveSales.emplace_back("sale_a", when);
    // Two hours apart from StartDate, so that mixing up the two dates on the way through the save
    // would show. SaleAutoOpenDate is left unset to cover the default.
    state.ActiveSales[0].SaleShownDate = when + std::chrono::hours(2);
    state.ActiveSales[0].AdsWatched = 2;
    Json json;
    to_json(json, state);
    const std::string text = json.dump();
    // The price is a float but must be written as 1.99. Widened to double first, it would come out
    // as 1.9900000095367432.
    EXPECT_NE(text.find(R"("Purchases":[{"ProductId":"coins_1","PurchaseName":"coins_1","Price":1.99,"AdPrice":0,)"
                        R"("HardPrice":0,"Timestamp":"2024-06-01T00:00:01.5Z"}])"),
              std::string::npos)
        << text;
    // A date that was never set is the clock's minimum and is saved as the first day of year 1.
    // Reading that text has to give exactly the minimum again, since that value marks an unset
    // date.
    EXPECT_NE(text.find(R"("DoublePurchasePeriodStart":"0001-01-01T00:00:00Z")"), std::string::npos) << text;

    const PurchasesControllerState loaded = Reload(state);
    // Stops the test before the indexing below if the list came back with another size.
    ASSERT_EQ(loaded.PendingPurchases.size(), 1u);
    EXPECT_EQ(loaded.PendingPurchases[0].FullProductId, "gp.coins_1");
    EXPECT_EQ(loaded.PendingPurchases[0].TriggerDate, when);
    EXPECT_EQ(loaded.DoublePurchasePeriodStart, PurchaseDateTime::min());
    EXPECT_EQ(loaded.SaleEndTime.at("sale_a"), when);
    EXPECT_EQ(loaded.SaleEndLevel.at("sale_a"), 12);
    ASSERT_EQ(loaded.ActiveSales.size(), 1u);
    EXPECT_EQ(loaded.ActiveSales[0].Name, "sale_a");
    EXPECT_EQ(loaded.ActiveSales[0].StartDate, when);
    EXPECT_EQ(loaded.ActiveSales[0].SaleShownDate, when + std::chrono::hours(2));
    EXPECT_EQ(loaded.ActiveSales[0].AdsWatched, 2);
    EXPECT_EQ(loaded.ActiveSales[0].SaleAutoOpenDate, PurchaseDateTime::min());
    EXPECT_NE(text.find(R"("ActiveSales":[{"Name":"sale_a","StartDate":"2024-06-01T00:00:01.5Z",)"
                        R"("SaleShownDate":"2024-06-01T02:00:01.5Z","AdsWatched":2,)"
                        R"("SaleAutoOpenDate":"0001-01-01T00:00:00Z"}])"),
              std::string::npos)
        << text;
    EXPECT_EQ(loaded.PlayerInfo.Purchases[0].Price, 1.99f);
}

TEST(PurchaseRecords, DatesOfOtherWritersAreRead) {
    using Dozered::Core::Controller::StateJson::ToDate;
    const auto base = sys_days{std::chrono::year{2024} / 6 / 1};
    // 02:00 at an offset of +02:00 is midnight UTC, so the offset is subtracted.
    EXPECT_EQ(ToDate("d", Json("2024-06-01T02:00:00+02:00")), base);
    // Seven fractional digits count steps of 100 ns: .1234567 s is 123456 µs plus 700 ns. The last
    // digit must not be lost to microsecond rounding.
    EXPECT_EQ(ToDate("d", Json("2024-06-01T00:00:00.1234567Z")), base + std::chrono::microseconds(123456) +
                                                                      std::chrono::nanoseconds(700));
    // A date without a zone is taken as UTC, not as local time, so the result doesn't depend on
    // the machine.
    EXPECT_EQ(ToDate("d", Json("2024-06-01T00:00:00")), base);
    EXPECT_EQ(ToDate("d", Json("0001-01-01T00:00:00")), PurchaseDateTime::min());
    // Month 13, a word, and a valid date with text behind it must throw; a date that parses just
    // in part is not accepted.
    for (const char* bad : {"2024-13-01T00:00:00Z", "yesterday", "2024-06-01T00:00:00Zjunk", ""})
        EXPECT_ANY_THROW(ToDate("d", Json(bad))) << bad;
    EXPECT_ANY_THROW(ToDate("d", Json(5)));
}

}  // namespace

namespace {

TEST(PurchaseRecords, StoredPaymentsKeepTheirFieldsAndTooManyFailTheRecord) {
    PurchasesControllerState state;
    // Indexing the map creates the entry. Its key is the product id, which the record repeats in
    // ProductId.
    auto& payment = state.YooMoneyPendingTransactions["coins_1"];
    payment.ProductId = "coins_1";
    payment.OrderId = "2a4b-1";
    payment.Status = QF::YooMoneyPurchaseWrapper::OrderStatus::WaitingForCapture;
    Json json;
    to_json(json, state);
    // The status is saved by name and not by number, so reordering the enum doesn't change the
    // meaning of old saves. A missing receipt is written as null rather than left out.
    EXPECT_NE(json.dump().find(R"("YooMoneyPendingTransactions":{"coins_1":{"ProductId":"coins_1","OrderId":"2a4b-1",)"
                               R"("OrderUrl":"","Receipt":null,"Status":"WaitingForCapture","Success":false,)"
                               R"("Deferred":false}})"),
              std::string::npos);
    // Has to be a copy: Reload returns a temporary, and a reference into its map would dangle
    // after this statement.
    const auto loaded = Reload(state).YooMoneyPendingTransactions.at("coins_1");
    EXPECT_EQ(loaded.Status, QF::YooMoneyPurchaseWrapper::OrderStatus::WaitingForCapture);
    EXPECT_FALSE(loaded.Receipt.has_value());

    Json many = Json::object();
    // 300 entries are more than the reader takes. It refuses the whole record by throwing instead
    // of keeping the first ones and dropping the rest unnoticed.
    for (int i = 0; i < 300; ++i) many["p" + std::to_string(i)] = Json::object();
    json["YooMoneyPendingTransactions"] = many;
    PurchasesControllerState refused;
    EXPECT_THROW(from_json(json, refused), std::exception);
}

TEST(PurchaseRecords, PaymentStatusTextsOfTheService) {
    using QF::YooMoneyPurchaseWrapper::OrderStatus;
    using QF::YooMoneyPurchaseWrapper::ParseOrderStatus;
    EXPECT_EQ(ParseOrderStatus("waiting_for_capture"), OrderStatus::WaitingForCapture);
    // The capital letter shows that the match ignores case here.
    EXPECT_EQ(ParseOrderStatus("Succeeded"), OrderStatus::Succeeded);
    EXPECT_EQ(ParseOrderStatus("canceled"), OrderStatus::Canceled);
    // The spelling with two l's is not the service's, and unknown text gives an empty result
    // instead of an exception or a default status.
    EXPECT_EQ(ParseOrderStatus("cancelled"), std::nullopt);
    EXPECT_EQ(ParseOrderStatus(""), std::nullopt);
}

}  // namespace

namespace {

TEST(PurchaseRecords, AggregatedInfosAreBuiltOnReadAndForgottenByALoad) {
    PurchasesControllerState state;
    // Looking at the map builds nothing; entries appear when a purchase is added or a category is
    // asked for.
    EXPECT_TRUE(state.PlayerInfo.AggregatedInfos().empty());
    state.PlayerInfo.AddHardOfferPurchase("coins_offer", "", 300, {});
    // Adding builds the category's aggregate from its list, and only that one.
    ASSERT_EQ(state.PlayerInfo.AggregatedInfos().size(), 1u);
    EXPECT_EQ(state.PlayerInfo.AggregatedInfos().at(PurchaseCategory::Hard).Sum, 300);
    PurchasesControllerState loaded = Reload(state);
    // The loaded list holds the payment, yet no total exists until the next line asks for the
    // category, which builds it from the list.
    EXPECT_TRUE(loaded.PlayerInfo.AggregatedInfos().empty());
    EXPECT_EQ(loaded.PlayerInfo.GetAggregatedInfo(PurchaseCategory::Hard).Max, 300);
    // Asking for a category without purchases is allowed and gives a sum of 0.
    EXPECT_EQ(loaded.PlayerInfo.GetAggregatedInfo(PurchaseCategory::Iap).Sum, 0);
}

}  // namespace
