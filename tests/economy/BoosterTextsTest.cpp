/*
 * Checks the texts shown for boosters: the description or lock message from BoosterTextGetter, and
 * the label that EndlessBoosterTimer writes. The tests run on the fixture's new game state with
 * the English table loaded on top of it. Most expected texts are built from that same table or by
 * the timer's own formatter, so rewording a translation breaks nothing as long as its key stays.
 */
#include "config/model/GameplayConfig.h"
#include "economy/controller/BoostersController.h"
#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/boosters/BoosterTextGetter.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/economy/EnglishTranslations.h"
#include "util/localization/LocalizationSystem.h"

namespace {

using namespace economytest;
using Dozered::Kitchen::Windows::BoosterTextGetter;
using Dozered::Economy::Boosters::EndlessBoosterTimer;

// The game's English translation table from the built-in configuration files,
// dropped again afterwards.
class BoosterTextsTest : public EconomyFixture {
protected:
    // The reset comes first, so that nothing left by an earlier test is in the table while the
    // game state is made.
    void SetUp() override {
        EnglishTranslations::Reset();
        EconomyFixture::SetUp();
        translations.Load();
    }
    // The game state goes before the table, the reverse of SetUp.
    void TearDown() override {
        EconomyFixture::TearDown();
        EnglishTranslations::Reset();
    }
    EnglishTranslations translations;
};

TEST_F(BoosterTextsTest, DescriptionsRoundTheirValueDownAndLockedBoostersTellTheirLevel) {
    auto& localization = QF::Localization::LocalizationSystem::Instance();
    // Without this check a missing key could give the same fallback on both sides of the
    // comparisons below, and they would pass.
    for (const char* id : {"Windows.StartLevelWindow.BoosterClosed", "Windows.StartLevelWindow.KingsFeast.Description"})
        ASSERT_TRUE(localization.CanTranslate(id)) << id;
    // The fixture has no row for this type. Open level 40 with 10 finished levels keeps it locked.
    gameplay->Boosters->Boosters.push_back(Row(BoosterType::OrlaneLevel, 40));
    Boosters().TryRefreshConfig();
    SetFinishedLevels(10);
    Boosters().UpdateUnlocks();
    // The fraction is cut off: 25.9 reads 25, not 26.
    EXPECT_EQ(BoosterTextGetter::GetText(BoosterType::KingsFeast, 25.9f),
              localization.TranslateFormat("Windows.StartLevelWindow.KingsFeast.Description", {25}));
    // The text names the level to be played, one above the finished levels needed: open level 40
    // reads 41.
    EXPECT_EQ(BoosterTextGetter::GetText(BoosterType::OrlaneLevel, 3),
              localization.TranslateFormat("Windows.StartLevelWindow.BoosterClosed", {41}));
    EXPECT_EQ(BoosterTextGetter::GetText(BoosterType::None, 1), "no booster info");
}

TEST_F(BoosterTextsTest, AZeroEndlessPeriodShowsInfinity) {
    auto& object = GetWorld().CreateObject("Timer");
    auto& label = GetWorld().CreateObject("Label").AddComponent<engine::ui::Text>();
    auto& timer = object.AddComponent<EndlessBoosterTimer>();
    timer.TextWrapper = label.HandleAs<engine::ui::Text>();
    timer.SetupTime(QF::Utils::TimeDelta::Zero);
    EXPECT_EQ(label.GetText(), "\u221e");
    timer.SetupTime(QF::Utils::TimeDelta::FromMin(90));
    EXPECT_NE(label.GetText(), "\u221e");
    EXPECT_FALSE(label.GetText().empty());

    Dozered::Core::Config::RewardItemInfo reward("KingsFeast", Dozered::Core::Config::RewardItemType::Currency, 1,
                                                 QF::Utils::TimeDelta::FromHours(1));
    // The hour alone is not enough: a currency reward hides the timer's object, and the later call
    // with the changed type has to show it again.
    timer.SetupStaticTimer(&reward);
    EXPECT_FALSE(object.ActiveSelf());  // only endless-booster rewards have a period
    reward.Type = Dozered::Core::Config::RewardItemType::EndlessBooster;
    timer.SetupStaticTimer(&reward);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(label.GetText(), EndlessBoosterTimer::PrettyTimer(QF::Utils::TimeDelta::FromHours(1)));
}

}  // namespace
