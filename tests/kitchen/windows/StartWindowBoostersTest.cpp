#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "config/model/BoostersRecommendationsConfig.h"
#include "economy/buttons/BoosterAmountView.h"
#include "economy/controller/RandomBoosterController.h"
#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "engine/ui/Button.h"
#include "kitchen/windows/boosters/BoosterLayout.h"
#include "kitchen/windows/boosters/BubbleBoosterDescriptionInfo.h"
#include "kitchen/windows/boosters/SelectableBoosterButton.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/kitchen/windows/StartWindowsFixture.h"
#include "tests/support/PixelNear.h"
#include "ui/common/PlainBubble.h"
#include "ui/windows/WindowParts.h"

namespace startwindowstest {
namespace {

using Button = W::SelectableBoosterButton;

// The start window's booster row as the program builds it: King's Feast,
// Non-stick Shield and Kitchen Knight, each toggle with its marks.
class StartWindowBoostersTest : public StartWindowsTest {
protected:
    // The booster's configuration row opens it after that many finished levels.
    void OpensAt(BoosterType type, int32_t level) {
        for (auto& row : gameplay->Boosters->Boosters)
            if (row.Type == type) row.OpenLevel = level;
    }
    void Recommend(std::vector<BoosterType> types) {
        Config::BoosterRecommendation row;
        row.MinDifficulty = -100;
        row.MaxDifficulty = 100;
        row.RecommendedBoosters = std::move(types);
        auto table = std::make_shared<Config::BoostersRecommendationsConfig>();
        table->BoostersRecommendations.StartWindowRecommendation = {row};
        port->Set(table);
    }
    static Button& At(W::StartLevelWindow& window, size_t i) { return *window.Boosters->BoosterButtons.at(i); }
    static bool On(const engine::Handle<engine::GameObject>& mark) { return mark && mark->ActiveInHierarchy(); }

public:
    // What the toggle shows, mark by mark.
    struct Look {
        bool lock, amount, plus, empty, recommended, selected, check, byAd, endless, interactable;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(Button& button) {
        return {On(button.LockIcon),         button.Amount->Object()->ActiveSelf(), On(button.PlusIcon),
                On(button.EmptyBoosterImage), On(button.RecommendedRoot),           On(button.SelectedRoot),
                On(button.SelectedIcon),      On(button.SelectedByAdIcon),          On(button.EndlessRoot),
                button.Button()->IsInteractable()};
    }
};
using Look = StartWindowBoostersTest::Look;

std::ostream& operator<<(std::ostream& out, const StartWindowBoostersTest::Look& l) {
    return out << "lock " << l.lock << " amount " << l.amount << " plus " << l.plus << " empty " << l.empty << " recommended "
               << l.recommended << " selected " << l.selected << " check " << l.check << " byAd " << l.byAd << " endless "
               << l.endless << " interactable " << l.interactable;
}

TEST_F(StartWindowBoostersTest, ALockedBoosterShowsItsLockAndATapNeitherSelectsNorSellsIt) {
    // The knight opens after four finished levels: at the first level it is locked, though owned.
    OpensAt(BoosterType::KitchenKnight, 4);
    Begin(0);
    Own(BoosterType::NonStickShield);
    Own(BoosterType::KitchenKnight);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Button& knight = At(*window, 2);
    ASSERT_EQ(knight.Type(), BoosterType::KitchenKnight);
    EXPECT_TRUE(On(knight.LockIcon));
    EXPECT_FALSE(knight.Amount->Object()->ActiveSelf());
    EXPECT_FALSE(On(knight.PlusIcon));
    EXPECT_FALSE(knight.Button()->IsInteractable());
    EXPECT_FALSE(On(At(*window, 1).LockIcon));

    // The tap reaches nothing: not the toggle, not the purchase offer, not a tutorial listening to it.
    int heard = 0;
    knight.AddListener([&] { ++heard; });
    Tap(knight);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(knight.Selected());
    // A click past the look selects nothing either.
    knight.Button()->Click();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(knight.Selected());

    // The open, owned shield is all the row can select.
    Tap(At(*window, 1));
    EXPECT_TRUE(At(*window, 1).Selected());
    EXPECT_FALSE(window->Boosters->AllBoostersSelected());
    Own(BoosterType::KingsFeast);
    Tap(At(*window, 0));
    EXPECT_TRUE(window->Boosters->AllUnlockedBoostersSelected());
    EXPECT_EQ(window->ActiveBoosters(), (std::vector<BoosterType>{BoosterType::KingsFeast, BoosterType::NonStickShield}));
}

TEST_F(StartWindowBoostersTest, EachToggleShowsTheMarksOfItsState) {
    OpensAt(BoosterType::KingsFeast, 4);
    Recommend({BoosterType::KitchenKnight});
    Begin(0);
    Own(BoosterType::NonStickShield);
    Own(BoosterType::NonStickShield);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Frame(2);
    //                                  lock   amount plus   empty  recom  sel    check  byAd   endless taps
    EXPECT_EQ(LookOf(At(*window, 0)), (Look{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(LookOf(At(*window, 1)), (Look{false, true, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(At(*window, 1).Amount->Text()->GetText(), "x2");
    EXPECT_EQ(LookOf(At(*window, 2)), (Look{false, false, true, true, true, false, false, false, false, true}));

    // Selected: the count and the plus give way to the check mark.
    Tap(At(*window, 1));
    EXPECT_EQ(LookOf(At(*window, 1)), (Look{false, false, false, false, false, true, true, false, false, true}));
    // A count that changes while the window is open shows at once.
    Tap(At(*window, 1));
    Own(BoosterType::NonStickShield);
    EXPECT_EQ(At(*window, 1).Amount->Text()->GetText(), "x3");
    // The description bubble names the booster.
    ASSERT_TRUE(At(*window, 1).BubbleBoosterDescriptionInfo);
    EXPECT_FALSE(At(*window, 1).BubbleBoosterDescriptionInfo->BoosterTitle->GetText().empty());
}

TEST_F(StartWindowBoostersTest, AnAdBoosterComesSelectedAndAnEndlessOneRunsOutOfTheSelection) {
    Begin(0);
    // The knight drawn by an ad for the coming level, the feast endless for an hour.
    State().Require<Dozered::Core::Controller::RandomBoosterController>().SelectPreLevelBoosterByAd(BoosterType::KitchenKnight);
    Boosters().AddEndlessBooster(BoosterType::KingsFeast, std::chrono::hours(1), true);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Frame(2);
    Button& feast = At(*window, 0);
    Button& knight = At(*window, 2);
    EXPECT_TRUE(knight.Selected());
    EXPECT_TRUE(On(knight.SelectedByAdIcon));
    knight.Button()->Click();
    EXPECT_TRUE(knight.Selected()) << "an ad's booster takes no taps";

    EXPECT_TRUE(feast.Selected());
    EXPECT_TRUE(On(feast.EndlessRoot));
    EXPECT_TRUE(On(feast.EndlessSelectedMark));
    EXPECT_FALSE(feast.Amount->Object()->ActiveSelf());
    EXPECT_NE(feast.EndlessBoosterTimer->TextWrapper->GetText(), "");
    // The period ends: the toggle lets go of it (the level runs, so the choice stays).
    QF::Events::EventManager::Fire(Dozered::Events::BoosterEndlessChanged{BoosterType::KingsFeast, false});
    EXPECT_TRUE(feast.Selected());
}

// The same row on the screen, in a real window with the pictures the build drew.
class StartWindowBoostersScreenshotTest : public viewstest::KitchenWindowOf<StartWindowBoostersTest> {
protected:
    // Pixels near the colour in the box of slot `slot`, in fractions of the slot (y up).
    static int CountIn(const engine::sdl::Image& image, int slot, engine::Vector2 min, engine::Vector2 max, engine::Color colour) {
        // The row spans 0.08–0.92 of the card (0.2–0.8 of the screen across) and
        // 0.3–0.52 of its height (0.08–0.92 up); each slot 0.29 of the row from i / 3 + 0.02.
        const float rowLeft = 640 * (0.2f + 0.6f * 0.08f), rowWidth = 640 * 0.6f * 0.84f;
        const float rowBottom = 360 * (0.08f + 0.84f * 0.3f), rowHeight = 360 * 0.84f * 0.22f;
        const float left = rowLeft + rowWidth * (static_cast<float>(slot) / 3 + 0.02f), width = rowWidth * 0.29f;
        int count = 0;
        for (int x = static_cast<int>(left + min.x * width); x < static_cast<int>(left + max.x * width); ++x)
            for (int y = static_cast<int>(360 - rowBottom - max.y * rowHeight); y < static_cast<int>(360 - rowBottom - min.y * rowHeight); ++y)
                if (testkit::Near(image.At(x, y), colour)) ++count;
        return count;
    }
    // The screenshot, kept in $HM_SCREENSHOT_DIR when set, to look at.
    std::optional<engine::sdl::Image> Shot(const std::string& name) {
        auto image = testkit::TakeScreenshot(DataDir() / name);
        if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
            std::filesystem::copy_file(DataDir() / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return image;
    }
    static engine::Color Hex(uint32_t rgb) { return engine::Color::FromBytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }
};

TEST_F(StartWindowBoostersScreenshotTest, TheRowDrawsEveryStateOfItsToggles) {
    OpensAt(BoosterType::KingsFeast, 4);
    Recommend({BoosterType::KitchenKnight});
    Begin(0);
    ASSERT_GT(viewstest::CacheBuiltInKitchenArt(), 0u) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    Own(BoosterType::NonStickShield);
    Own(BoosterType::NonStickShield);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Frame(60);
    // Locked, owned twice, recommended and not owned.
    const auto first = Shot("start_boosters_locked_owned_empty.png");
    ASSERT_TRUE(first);
    const engine::Color lockGold = Hex(0xffd23f), plusGreen = Hex(0x6bbf59), ribbon = Hex(0xe8a24a), ink = Hex(0x4a3426);
    EXPECT_GT(CountIn(*first, 0, {0.62f, 0.58f}, {0.98f, 0.98f}, lockGold), 40) << "the padlock";
    EXPECT_EQ(CountIn(*first, 1, {0.62f, 0.58f}, {0.98f, 0.98f}, lockGold), 0) << "no padlock on an open booster";
    EXPECT_GT(CountIn(*first, 1, {0.52f, 0}, {0.98f, 0.34f}, Dozered::Common::UI::Parts::Ink), 20) << "the count";
    EXPECT_GT(CountIn(*first, 2, {0.68f, 0.02f}, {0.98f, 0.32f}, plusGreen), 40) << "the plus sign";
    EXPECT_GT(CountIn(*first, 2, {0.28f, 0.8f}, {0.72f, 1.0f}, ribbon), 40) << "the recommended ribbon";
    EXPECT_EQ(CountIn(*first, 1, {0.28f, 0.8f}, {0.72f, 1.0f}, ribbon), 0) << "no ribbon where none is recommended";
    EXPECT_GT(CountIn(*first, 1, {0.2f, 0.2f}, {0.8f, 0.8f}, ink), 20) << "the shield's drawn icon";

    // The shield's description bubble, opened by its button.
    At(*window, 1).OpenDescriptionButton->Button()->OnPointerClick({});
    Frame(30);
    ASSERT_TRUE(At(*window, 1).Bubble->IsShown());
    const auto bubble = Shot("start_boosters_description.png");
    ASSERT_TRUE(bubble);
    At(*window, 1).Bubble->Hide();
    Frame(30);

    // Selected, drawn by an ad, endless.
    State().Require<Dozered::Core::Controller::RandomBoosterController>().SelectPreLevelBoosterByAd(BoosterType::KitchenKnight);
    OpensAt(BoosterType::KingsFeast, 0);
    Boosters().UpdateUnlocks();
    Boosters().AddEndlessBooster(BoosterType::KingsFeast, std::chrono::hours(26), true);
    window->Boosters->Init(false);
    Tap(At(*window, 1));
    Frame(30);
    const auto second = Shot("start_boosters_selected_ad_endless.png");
    ASSERT_TRUE(second);
    const engine::Color adBlue = Hex(0x4aa3df), endlessPurple = Hex(0x7a4fb8);
    EXPECT_GT(CountIn(*second, 1, {0.66f, 0.02f}, {0.98f, 0.34f}, plusGreen), 40) << "the check mark";
    EXPECT_GT(CountIn(*second, 2, {0.68f, 0.64f}, {0.98f, 0.98f}, adBlue), 40) << "the ad's mark";
    EXPECT_GT(CountIn(*second, 0, {0.03f, 0.02f}, {0.32f, 0.36f}, endlessPurple), 40) << "the endless sign";
    EXPECT_EQ(CountIn(*second, 0, {0.62f, 0.58f}, {0.98f, 0.98f}, lockGold), 0) << "the feast is open now";
}

}  // namespace
}  // namespace startwindowstest
