/*
 * Checks how the lose warning splits its reminders into pages, using a view put together by hand
 * from bare objects instead of a whole window. Make wires up the view and lists its blocks, Init
 * picks the reminders and shows the first page, and Page turns the visible blocks into a text that
 * can be compared. The test then turns pages until none are left and compares the whole sequence.
 */
#include "tests/kitchen/windows/StartWindowsFixture.h"

namespace startwindowstest {
namespace {

// The lose warning's reminders, in pages of three.
class LoseWarningTest : public StartWindowsTest {
protected:
    // Plain pointers to objects that the test's world created, so they are usable only as long as
    // that world exists.
    struct Parts {
        W::LoseWarningView* view;
        std::vector<engine::GameObject*> blocks;  // life, event, tournament, first try, cake, win streak
    };
    // Builds a separate root and view on every call, so no row of the table inherits visibility
    // from an earlier one.
    Parts Make() {
        auto& root = GetWorld().CreateObject("Warning");
        auto& view = root.AddComponent<W::LoseWarningView>();
        // Creates an object in the world and hangs it under this warning's root; handles to it are
        // then stored in the view.
        auto child = [&](const char* name) -> engine::GameObject& {
            auto& object = GetWorld().CreateObject(name);
            object.SetParent(&root);
            return object;
        };
        view.LifeBlock = child("Life").GetHandle();
        view.EventImage = child("Event").AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>();
        view.EventItemText = child("EventText").AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        view.TournamentImage = child("Tournament").AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>();
        view.TournamentItemText = child("TournamentText").AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        view.FirstTryObject = child("FirstTry").GetHandle();
        auto& hint = child("FirstTryHint");
        auto& firstTry = hint.AddComponent<W::LoseReminderFirstTryHint>();
        firstTry.CoinsText = child("Coins").AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        firstTry.EventItemRoot = child("HintEvent").GetHandle();
        firstTry.TournamentItemRoot = child("HintTournament").GetHandle();
        view.FirstTryHint = firstTry.HandleAs<W::LoseReminderFirstTryHint>();
        view.CakeSeriesBlock = child("Cake").GetHandle();
        view.WinStreakObject = child("Streak").GetHandle();
        auto& streakHint = child("StreakHint");
        auto& streak = streakHint.AddComponent<W::LoseReminderFirstTryHint>();
        streak.CoinsText = child("StreakCoins").AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        streak.EventItemRoot = child("StreakEvent").GetHandle();
        streak.TournamentItemRoot = child("StreakTournament").GetHandle();
        view.WinStreakHint = streak.HandleAs<W::LoseReminderFirstTryHint>();
        // This order has to match the names in Page, which pairs the two lists by index.
        return {&view,
                {view.LifeBlock.Get(), view.EventImage->Object(), view.TournamentImage->Object(), view.FirstTryObject.Get(),
                 view.CakeSeriesBlock.Get(), view.WinStreakObject.Get()}};
    }
    static std::string Page(const Parts& parts) {
        // Needs one name for each block. A block added in Make without a name here would read past
        // the end of this array.
        const char* names[] = {"life", "event", "tournament", "first try", "cake", "streak"};
        std::string shown;
        for (size_t i = 0; i < parts.blocks.size(); ++i)
            if (parts.blocks[i]->ActiveSelf()) shown += std::string(shown.empty() ? "" : ", ") + names[i];
        return shown;
    }
};

TEST_F(LoseWarningTest, RemindersComeInPagesOfThreeInTheirOrder) {
    Begin(0);
    using Ptr = std::shared_ptr<RewardItemInfo>;
    const Ptr event = std::make_shared<RewardItemInfo>("Cascade", RewardItemType::CascadeEvent, 4);
    const Ptr tournament = std::make_shared<RewardItemInfo>("Tournament", RewardItemType::CascadeEvent, 6);
    // An amount of zero must be treated like no tournament at all, as the third row expects.
    const Ptr none = std::make_shared<RewardItemInfo>("Tournament", RewardItemType::CascadeEvent, 0);
    const Config::RewardItemInfoList rewards{std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 150)};
    // An empty reward list likewise gives no first-try reminder, just as a null one does.
    const Config::RewardItemInfoList empty;
    // Missing reminders leave no gap: in the last row there is no event, so tournament and first
    // try move up and all three fit on one page. In the second row five reminders split into three
    // and two.
    const struct {
        Ptr event, tournament;
        const Config::RewardItemInfoList *firstTry, *streak;
        std::vector<std::string> pages;
    } table[] = {
        {nullptr, nullptr, nullptr, nullptr, {"life"}},
        {event, tournament, &rewards, &rewards, {"life, event, tournament", "first try, streak"}},
        {event, none, &empty, nullptr, {"life, event"}},
        {nullptr, tournament, &rewards, nullptr, {"life, tournament, first try"}},
    };
    for (const auto& row : table) {
        auto parts = Make();
        parts.view->Init(row.event, row.tournament, row.firstTry, DifficultyGrade::Hard, row.streak);
        // Init already shows the first page, so it is recorded before any page is turned.
        std::vector<std::string> pages{Page(parts)};
        while (parts.view->HasMoreItemBlocks()) {
            parts.view->ShowNextItemBlock();
            pages.push_back(Page(parts));
        }
        // The number printed on failure is how many pages the row expects.
        EXPECT_EQ(pages, row.pages) << row.pages.size();
        // Past the last page everything hides and the page stays the last.
        parts.view->ShowNextItemBlock();
        EXPECT_EQ(Page(parts), "");
        EXPECT_FALSE(parts.view->HasMoreItemBlocks());
    }
    // The first-try hint shows the coins; the streak's never shows event items.
    auto parts = Make();
    // All five reminders are given again, so first try and streak land on the second page and one
    // turn brings them up.
    parts.view->Init(event, tournament, &rewards, DifficultyGrade::Hard, &rewards);
    parts.view->ShowNextItemBlock();
    EXPECT_EQ(parts.view->FirstTryHint->CoinsText->GetText(), "+150");
    // The event and tournament rewards were passed to Init, so their absence here comes from the
    // streak's hint and not from missing data.
    EXPECT_FALSE(parts.view->WinStreakHint->EventItemRoot->ActiveSelf());
    EXPECT_FALSE(parts.view->WinStreakHint->TournamentItemRoot->ActiveSelf());
}

}  // namespace
}  // namespace startwindowstest
