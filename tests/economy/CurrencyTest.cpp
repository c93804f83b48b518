/*
 * Checks the currency balances kept by the controller and the spending check that the manager puts
 * in front of them. The two differ when the balance is too low: the controller spends down to 0,
 * while the manager's TrySpendCurrency refuses, reports the gap and leaves the balance alone. The
 * recorded events show what was announced.
 */
#include "economy/controller/CurrencyController.h"
#include "economy/manager/CurrencyManager.h"
#include "tests/economy/EconomyFixture.h"

namespace economytest {
namespace {

using Dozered::Manager::CurrencyManager;

class CurrencyTest : public EconomyFixture {};

TEST_F(CurrencyTest, ChangesSaveAndAnnounceTheBalance) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and get the
        // controller as their argument.
        void (*change)(Dozered::Core::Controller::CurrencyController&);
        int balance;
        int changeAmount;
    };
    using C = Dozered::Core::Controller::CurrencyController;
    // Each case starts from 30, so 30 + 20 gives 50, 30 - 10 gives 20, and 30 - 50 stops at 0.
    const Case cases[] = {
        {"add", [](C& c) { c.AddCurrency(CurrencyType::Soft, 20, "level"); }, 50, 20},
        {"spend within", [](C& c) { c.SpendCurrency(CurrencyType::Soft, 10, "upgrade"); }, 20, -10},
        // Spending more than there is leaves 0 and reports the amount asked for.
        {"spend beyond", [](C& c) { c.SpendCurrency(CurrencyType::Soft, 50, "upgrade"); }, 0, -50},
        // Setting reports the new balance, not the difference.
        {"set", [](C& c) { c.SetCurrency(CurrencyType::Soft, 500, "cheat"); }, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Currency().SetCurrency(CurrencyType::Soft, 30, "setup");
        // Setting the starting balance is announced as well. Without the clearing, the single
        // event expected below would be the second.
        currencyEvents.clear();
        c.change(Currency());
        EXPECT_EQ(Currency().GetCurrencyValue(CurrencyType::Soft), c.balance);
        ASSERT_EQ(currencyEvents.size(), 1u);
        EXPECT_EQ(currencyEvents[0].Type, CurrencyType::Soft);
        EXPECT_EQ(currencyEvents[0].Value, c.balance);
        EXPECT_EQ(currencyEvents[0].ChangeAmount, c.changeAmount);
    }
}

TEST_F(CurrencyTest, UnknownIsNeitherAddedNorSpent) {
    Currency().AddCurrency(CurrencyType::Unknown, 10, "x");
    Currency().SpendCurrency(CurrencyType::Unknown, 10, "x");
    EXPECT_TRUE(currencyEvents.empty());
    // The refused kind must not leave even an entry of 0 behind.
    EXPECT_TRUE(Currency().Currencies().empty());
    // A kind never touched reads 0, and 0 is always enough.
    EXPECT_EQ(Currency().GetCurrencyValue(CurrencyType::Prestige), 0);
    EXPECT_TRUE(Currency().IsEnough(CurrencyType::Prestige, 0));
}

TEST_F(CurrencyTest, TrySpendReportsWhatIsMissingAndChangesNothing) {
    CurrencyManager manager;
    Currency().AddCurrency(CurrencyType::Soft, 30, "setup");
    currencyEvents.clear();

    // Starts at a value that neither result has, so the call must write it both times: 50 - 30 =
    // 20 on refusal, 0 on success.
    int missing = -1;
    EXPECT_FALSE(manager.TrySpendCurrency(CurrencyType::Soft, 50, missing, "upgrade"));
    EXPECT_EQ(missing, 20);
    EXPECT_TRUE(currencyEvents.empty());
    EXPECT_EQ(Currency().GetCurrencyValue(CurrencyType::Soft), 30);

    // Spending the whole balance is allowed: 30 of 30 leaves 0.
    EXPECT_TRUE(manager.TrySpendCurrency(CurrencyType::Soft, 30, missing, "upgrade"));
    EXPECT_EQ(missing, 0);
    ASSERT_EQ(currencyEvents.size(), 1u);
    EXPECT_EQ(currencyEvents[0].Reason, "upgrade");
    // The balance is now 0, so all 5 have to be bought.
    EXPECT_EQ(manager.GetCurrencyCountToBuy(CurrencyType::Soft, 5), 5);
}

TEST_F(CurrencyTest, BalancesSurviveARestart) {
    Currency().AddCurrency(CurrencyType::Soft, 120, "level");
    Currency().AddCurrency(CurrencyType::Prestige, 7, "prestige");
    // The controller is a new one afterwards, so the balances read below can only come from the
    // save.
    Restart();
    EXPECT_EQ(Currency().GetCurrencyValue(CurrencyType::Soft), 120);
    EXPECT_EQ(Currency().GetCurrencyValue(CurrencyType::Prestige), 7);
}

}  // namespace
}  // namespace economytest
