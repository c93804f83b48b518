/*
 * Checks what the booster widgets show: the recommendation window's choice, the counter with its
 * two roots, and the amount text. Tests change counts through the boosters controller and then
 * read the widgets, which have to follow by themselves. The booster manager is not part of the
 * set-up: a test adds it with WithManager, so that a widget can also be tried without one.
 */
#include "core/manager/ManagerResolver.h"
#include "core/state/GameState.h"
#include "economy/buttons/BoosterAmountView.h"
#include "economy/controller/BoostersController.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/boosters/BoosterRecommendationWindow.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/util/LogRecorder.h"

namespace economytest {
namespace {

using Dozered::Economy::Buttons::BoosterAmountView;
using Dozered::Kitchen::Windows::BoosterCounterView;
using Dozered::Kitchen::Windows::BoosterRecommendationWindow;
using Dozered::Manager::BoosterManager;
using Boosters_ = std::vector<BoosterType>;

class BoosterWidgetsTest : public EconomyFixture {
protected:
    // Call this before making a widget that should find the manager. The test keeps a share of it
    // to call it directly, and the unlocking keeps open levels out of the results.
    void WithManager() {
        manager = std::make_shared<BoosterManager>(BoosterManager::SceneKind::Kitchen);
        State().ManagerResolver()->AddManager(manager, this);
        Boosters().UnlockAllBoosters();
    }
    // Replaces the whole recommendation table with one row, so a later call leaves nothing of an
    // earlier one. The range from -5 to 5 makes the same row fit whatever difficulty in it the
    // level has.
    void LoseTable(Boosters_ recommended) {
        Dozered::Core::Config::BoosterRecommendation row;
        row.MinDifficulty = -5;
        row.MaxDifficulty = 5;
        row.RecommendedBoosters = std::move(recommended);
        recommendations->BoostersRecommendations.LoseLevelBoosterWindowRecommendation = {row};
    }
    // The text is added before the widget, on the same object, because the amount view writes to
    // the text beside it.
    template <class T>
    T& Make(const std::string& name) {
        auto& object = GetWorld().CreateObject(name);
        object.AddComponent<engine::ui::Text>();
        return object.AddComponent<T>();
    }

    std::shared_ptr<BoosterManager> manager;
};

TEST_F(BoosterWidgetsTest, OwnedRecommendationsComeFirstThenTheFallbackOrderThenAll) {
    WithManager();
    // An owned recommendation hides those not owned, as in the first case. With none owned, one
    // booster is picked by a fixed preference and not by its place in the row: KitchenKnight and
    // KingsFeast each win over NonStickShield although they are listed second. The last pair has
    // no preferred booster, so both are shown in the row's order.
    const struct {
        Boosters_ recommended;
        Boosters_ owned;
        Boosters_ shown;
    } cases[] = {
        {{BoosterType::KingsFeast, BoosterType::TrashCan}, {BoosterType::TrashCan}, {BoosterType::TrashCan}},
        {{BoosterType::NonStickShield, BoosterType::KitchenKnight}, {}, {BoosterType::KitchenKnight}},
        {{BoosterType::NonStickShield, BoosterType::KingsFeast}, {}, {BoosterType::KingsFeast}},
        {{BoosterType::TrashCan, BoosterType::SweetDreams}, {}, {BoosterType::TrashCan, BoosterType::SweetDreams}},
    };
    for (const auto& c : cases) {
        // Counts carry over between cases. Without this reset the TrashCan owned in the first case
        // would still be owned in the last one, which would then show TrashCan alone instead of
        // both.
        for (const auto type : {BoosterType::KingsFeast, BoosterType::TrashCan, BoosterType::NonStickShield,
                                BoosterType::KitchenKnight, BoosterType::SweetDreams})
            Boosters().SetBoostersAmount(type, 0, "test");
        for (const auto type : c.owned) Boosters().AddBoosters(type, 1, "test");
        LoseTable(c.recommended);
        EXPECT_EQ(BoosterRecommendationWindow::GetBoostersToShow(), c.shown);
    }
}

TEST_F(BoosterWidgetsTest, AWatchedAdGrantsEveryShownBoosterForTheNextReplay) {
    WithManager();
    // Neither of these is owned or preferred, so the window shows both and the ad has to grant
    // both.
    LoseTable({BoosterType::TrashCan, BoosterType::SweetDreams});
    const int32_t before = Boosters().GetBoosterAmount(BoosterType::TrashCan);
    // A grant does two things: it adds one to the count and selects the booster for the next
    // start. One booster is checked for each, so the call must go through the whole list.
    manager->RegisterFreeBoosterForNextReplay(BoosterRecommendationWindow::GetBoostersToShow());
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::TrashCan), before + 1);
    EXPECT_TRUE(manager->PreSelectedBoosters.count(BoosterType::SweetDreams));
}

TEST_F(BoosterWidgetsTest, TheCounterFollowsTheCountAndLogsWithoutABoosterManager) {
    {
        // The recorder lives only in this block. The counter must survive set-up without a manager
        // and log the problem exactly once.
        testkit::LogRecorder log;
        auto& counter = GetWorld().CreateObject("Counter").AddComponent<BoosterCounterView>();
        counter.Init(BoosterType::TrashCan);
        EXPECT_EQ(log.Count("BoosterCounterView - Can't get booster manager"), 1);
    }
    WithManager();
    auto& object = GetWorld().CreateObject("Counter With Manager");
    auto& has = GetWorld().CreateObject("Has");
    auto& none = GetWorld().CreateObject("None");
    auto& label = GetWorld().CreateObject("Count").AddComponent<engine::ui::Text>();
    auto& counter = object.AddComponent<BoosterCounterView>();
    counter.HasBoosterRoot = has.GetHandle();
    counter.NoBoosterRoot = none.GetHandle();
    counter.BoosterCount = label.HandleAs<engine::ui::Text>();
    // Starting from 0 makes Init choose the empty root, so the switch further down is a real
    // change.
    Boosters().SetBoostersAmount(BoosterType::TrashCan, 0, "test");
    counter.Init(BoosterType::TrashCan);
    EXPECT_FALSE(has.ActiveSelf());
    EXPECT_TRUE(none.ActiveSelf());
    // The counter is not called here: it must hear of the new count itself, swap the roots and
    // write 0 + 3 = 3.
    Boosters().AddBoosters(BoosterType::TrashCan, 3, "test");
    EXPECT_TRUE(has.ActiveSelf());
    EXPECT_FALSE(none.ActiveSelf());
    EXPECT_EQ(label.GetText(), "3");
}

TEST_F(BoosterWidgetsTest, TheAmountTextCapsAtNinetyNineAndKeepsTheEndlessSignTakenAtSetUp) {
    // Made before the manager exists: the view falls back to x0 instead of failing.
    auto& plain = Make<BoosterAmountView>("Amount Without Manager");
    plain.InitView(BoosterType::KingsFeast);
    EXPECT_EQ(plain.Text()->GetText(), "x0");
    WithManager();
    // The cap starts above 99: 99 is still written in full, while 100 and 250 both read x99+.
    const struct {
        int32_t amount;
        const char* text;
    } cases[] = {{0, "x0"}, {7, "x7"}, {99, "x99"}, {100, "x99+"}, {250, "x99+"}};
    auto& view = Make<BoosterAmountView>("Amount");
    view.InitView(BoosterType::KingsFeast);
    for (const auto& c : cases) {
        view.SetAmount(c.amount);
        EXPECT_EQ(view.Text()->GetText(), c.text);
    }
    // The period has to run before InitView, since a view set up earlier would keep showing a
    // number.
    Boosters().AddEndlessBooster(BoosterType::KitchenKnight, std::chrono::minutes(30), true);
    auto& endless = Make<BoosterAmountView>("Endless Amount");
    endless.InitView(BoosterType::KitchenKnight);
    EXPECT_EQ(endless.Text()->GetText(), "<size=120>\u221e</size>");
    // A count change stores the new count; whether the booster is endless is asked at set-up only.
    const int32_t before = endless.Amount();
    Boosters().AddBoosters(BoosterType::KitchenKnight, 2, "test");
    EXPECT_EQ(endless.Amount(), before + 2);
    EXPECT_EQ(endless.Text()->GetText(), "<size=120>\u221e</size>");
}

}  // namespace
}  // namespace economytest
