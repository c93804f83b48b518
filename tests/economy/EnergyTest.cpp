/*
 * Tests how lives are filled, delivered over time, spent, made endless and bought, on a clock that
 * the test moves by hand. A typical test puts a life count into the energy record, moves the time
 * with SetNow, calls the controller, and compares the count, the delivery time and the events
 * gathered by the fixture. Two tests also create an EnergyManager: one lets its ticks do the
 * deliveries, the other buys packages through it. Unless a test changes it, the maximum is 5 lives
 * and one life comes every 30 minutes.
 */
#include "config/codecs/EnumParsers.h"
#include "config/mapper/ConfigTypes.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/ReflectionCache.h"
#include "config/model/GameplayConfig.h"
#include "config/model/PackageRecords.h"
#include "core/state/GameState.h"
#include "economy/controller/EnergyController.h"
#include "economy/manager/EnergyManager.h"
#include "foundation/xml/XmlDocument.h"
#include "tests/config/RecordingLogger.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/foundation/LogCapture.h"

namespace economytest {
namespace {

using Dozered::Core::Controller::State::EnergyControllerState;
using QF::Utils::TimeDelta;

class EnergyTest : public EconomyFixture {
protected:
    EnergyControllerState& Record() { return *RecordOf<EnergyControllerState>(Energy()); }
    // Sets the count in the record without going through the controller, so no limit is applied
    // and no delivery is started by it.
    void SetLives(int lives) { Record().EnergyAmount = lives; }
};

TEST_F(EnergyTest, TheFirstLoadFillsTheLivesOnce) {
    EXPECT_EQ(Energy().EnergyAmount(), 5);
    EXPECT_TRUE(Record().FirstDelivery);
    // The fill is an ordinary change: it waits for the next save instead of writing at once.
    EXPECT_GT(State().SaveRequestCount(), 0);
    // One life is spent so that a second fill would show: 5 after the restart would mean the lives
    // were filled again, while 4 means the first delivery was remembered.
    Energy().TrySpendEnergy();
    Restart();
    EXPECT_EQ(Energy().EnergyAmount(), 4);
    // The lives ask for no save again; the one request is the ad record's, which
    // drops the last session's ad revenues at every load.
    EXPECT_EQ(State().SaveRequestCount(), 1);
}

TEST_F(EnergyTest, ATickLongAfterTheDeliveryCatchesUpEveryInterval) {
    SetLives(2);
    Energy().StartDelivery();
    const DateTime end = Energy().DeliveryTime();
    EXPECT_EQ(end, T0 + 30min);

    // The clock now stands at T0 + 110 min. Deliveries ended at 30, 60 and 90 min, which takes 2
    // lives to 5, and the three gains are reported as one event.
    SetNow(end + 80min);
    energyEvents.clear();
    Energy().CompleteDelivery();
    EXPECT_EQ(Energy().EnergyAmount(), 5);
    ASSERT_EQ(energyEvents.size(), 1u);
    EXPECT_EQ(energyEvents[0].ChangeAmount, 3);
    EXPECT_TRUE(energyEvents[0].IsEnergyMax);
    EXPECT_TRUE(Energy().IsCompleteDelivery());
    // Counted up to 3 on the way, then back to 0 at the maximum.
    EXPECT_EQ(Energy().RestoredLivesInRow(), 0);
}

TEST_F(EnergyTest, APartialCatchUpKeepsTheNextDeliveryEnd) {
    SetLives(1);
    Energy().StartDelivery();
    // The ends at 30 and 60 min have passed, so 1 life becomes 3. The next end is counted from the
    // last one, 60 + 30 = 90, and not from the current time, so the 5 minutes already waited are
    // kept.
    SetNow(T0 + 65min);
    Energy().CompleteDelivery();
    EXPECT_EQ(Energy().EnergyAmount(), 3);
    EXPECT_EQ(Energy().RestoredLivesInRow(), 2);
    EXPECT_EQ(Energy().DeliveryTime(), T0 + 90min);
}

TEST_F(EnergyTest, GainsAboveTheMaximum) {
    struct Case {
        const char* name;
        int lives;
        int amount;
        bool capped;
        int expected;
    };
    // With a maximum of 5, a capped gain does not pull down a count that is already higher (6
    // stays 6), while 3 + 4 is cut to 5 and 2 - 4 is raised to 0.
    const Case cases[] = {
        {"capped gain above the maximum keeps the count", 6, 1, true, 6},
        {"uncapped reward lifts it further", 6, 2, false, 8},
        {"capped gain stops at the maximum", 3, 4, true, 5},
        {"capped loss never goes below 0", 2, -4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLives(c.lives);
        Energy().AddEnergyAmount(c.amount, false, c.capped, 0, "");
        EXPECT_EQ(Energy().EnergyAmount(), c.expected);
        // A count at or above the maximum must leave no delivery running.
        if (c.expected >= 5) {
            EXPECT_TRUE(Energy().IsCompleteDelivery());
        }
    }
}

TEST_F(EnergyTest, DeliveryTimeForEnergy) {
    gameplay->Energy->AddEnergyAmount = 2;
    SetLives(2);
    Energy().StartDelivery();
    SetNow(T0 + 25min);  // 5 min left
    EXPECT_EQ(Energy().GetDeliveryTimeForEnergy(5), TimeDelta::FromMin(5));
    // A count the player already has needs no wait.
    EXPECT_EQ(Energy().GetDeliveryTimeForEnergy(2), TimeDelta::Zero);
    // Two deliveries needed: the running one, then one full interval.
    EXPECT_EQ(Energy().GetDeliveryTimeForEnergy(6), TimeDelta::FromMin(35));
}

TEST_F(EnergyTest, EndlessEnergyExtendsFromItsRunningEnd) {
    Energy().AddEndlessEnergy(TimeDelta::FromMin(30));
    SetNow(T0 + 1min);
    endlessEvents.clear();
    // The two hours are added to the running end, T0 + 30 min, and not to the current time: 30 +
    // 120 = 150 min. Seen from T0 + 1 min, 149 min remain.
    Energy().AddEndlessEnergy(TimeDelta::FromHours(2));
    EXPECT_EQ(Energy().EndlessEnergyTime(), T0 + 150min);
    ASSERT_EQ(endlessEvents.size(), 1u);
    EXPECT_EQ(endlessEvents[0].ChangeAmount, TimeDelta::FromHours(2));
    EXPECT_EQ(endlessEvents[0].RemainingTime, TimeDelta::FromMin(149));
    // Levels cost nothing meanwhile.
    EXPECT_FALSE(Energy().TrySpendEnergy());
    EXPECT_EQ(Energy().EnergyAmount(), 5);
}

TEST_F(EnergyTest, TheManagerTicksDeliverAndEndEndlessEnergy) {
    Dozered::Manager::EnergyManager manager;
    SetLives(4);
    // StartDelivery is not called here: with 4 of 5 lives, the manager's ticks have to start the
    // delivery themselves.
    ASSERT_TRUE(RunUntil([&] { return !Energy().IsCompleteDelivery(); }, 130));
    SetNow(Energy().DeliveryTime());
    ASSERT_TRUE(RunUntil([&] { return Energy().EnergyAmount() == 5; }, 130));
    EXPECT_TRUE(Energy().IsCompleteDelivery());

    Energy().AddEndlessEnergy(TimeDelta::FromMin(10));
    SetNow(Now() + 10min);
    ASSERT_TRUE(RunUntil([&] { return Energy().IsCompleteEndlessEnergy(); }, 130));
    EXPECT_TRUE(endlessEvents.back().RemainingTime.IsZero());

    // Stopped ticks leave the state alone.
    manager.DeInit();
    // With 1 life a ticking manager would start a delivery, so a delivery that still counts as
    // complete shows that no tick came through after DeInit.
    SetLives(1);
    Step(130);
    EXPECT_TRUE(Energy().IsCompleteDelivery());
}

TEST_F(EnergyTest, BuyingPackages) {
    Dozered::Core::Config::EnergyPackageInfo ad(1, 0, true);
    Dozered::Manager::EnergyManager manager;
    SetLives(0);
    EXPECT_TRUE(manager.TryBuyPackage(&ad, true));
    EXPECT_EQ(Energy().EnergyAmount(), 1);
    EXPECT_EQ(energyEvents.back().Reason, "ad_watched");
    EXPECT_TRUE(energyEvents.back().IsPurchased);

    testlog::LogCapture log;
    EXPECT_FALSE(manager.TryBuyPackage(nullptr, true));
    EXPECT_TRUE(log.Contains("EnergyPackage [] is null"));
}

TEST_F(EnergyTest, ANonPositiveDeliveryIntervalIsRefusedWhenTheConfigurationIsRead) {
    for (const char* interval : {"0s", "-5m"}) {
        SCOPED_TRACE(interval);
        testlog::LogCapture log;
        using namespace QF::Core::ConfigSerializer;
        auto logger = std::make_shared<configtest::RecordingLogger>();
        auto cache = std::make_shared<ReflectionCache>(logger, false, ConfigTypes::Of<Dozered::Core::Config::EnergyInfo>(),
                                                       Dozered::EnumParsers::GetParsers(),
                                                       Dozered::EnumParsers::GetSerializers());
        CustomXmlParser parser(cache, logger);
        Dozered::Core::Config::EnergyInfo info;
        const auto document = QF::Xml::XmlDocument::Parse(std::string(R"(<energy max_energy="5" add_energy_time=")") +
                                                          interval + R"(" add_energy_amount="1"/>)");
        // The element as a whole is still accepted. The bad interval alone is dropped and reported
        // under its attribute name, and the record is left with 30 minutes.
        ASSERT_TRUE(parser.ParseConfig(info, document.DocumentElement(), 0));
        EXPECT_EQ(info.AddEnergyTime, TimeDelta::FromMin(30));
        EXPECT_TRUE(log.Contains("add_energy_time")) << log.Text();
    }
    // One made in code with no interval still ends its catch-up.
    gameplay->Energy->AddEnergyTime = TimeDelta::Zero;
    // Stepping by a zero interval would never move the delivery end past the current time, so a
    // catch-up that waits for this would not finish. One life is given for the end that has
    // passed, 3 to 4, and it stops there.
    SetLives(3);
    Record().DeliveryTime = T0 - 1min;
    Energy().CompleteDelivery();
    EXPECT_EQ(Energy().EnergyAmount(), 4);
}

}  // namespace
}  // namespace economytest
