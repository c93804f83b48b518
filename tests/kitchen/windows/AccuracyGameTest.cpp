/*
 * Tests the accuracy bonus from its configuration to its dial. The controller tests pick a
 * multiplier row by level and coins, rotate through that row's looks with a position that survives
 * a restart, and compute the extra coins. The dial tests need no level: they build five segments
 * by hand, give the dial its multipliers through Init, and then read the labels or turn the
 * pointer. The two halves meet in the visual type, which the controller chooses and the dial
 * draws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/model/AdsConfig.h"
#include "engine/core/World.h"
#include "kitchen/windows/accuracy/AccuracyGame.h"
#include "kitchen/windows/accuracy/AccuracyGameTextContainer.h"
#include "kitchen/windows/controller/AccuracyGameController.h"
#include "tests/kitchen/level/LevelFixture.h"
#include "tests/kitchen/windows/AccuracyRows.h"

namespace {

namespace Config = Dozered::Core::Config;
namespace C = Dozered::Core::Controller;

using leveltest::LevelFixture;
using Dozered::Core::Controller::AccuracyGameController;
using Dozered::Kitchen::Windows::AccuracyGame;
using Dozered::Kitchen::Windows::AccuracyGameTextContainer;
using Dozered::Kitchen::Windows::AccuracyGameTextView;
using Visual = AccuracyGameController::VisualType;
using Position = AccuracyGameController::Position;

// Gives a reward for the Max and Average positions only, so asking such a row for Lateral
// exercises the missing-reward case.
Config::MultiplicationInfo Row(int32_t startLevel, int32_t minCoins, float max, std::vector<Visual> visuals = {}) {
    return accuracytest::AccuracyRow(startLevel, minCoins, std::move(visuals), {{Position::Max, max}, {Position::Average, 2}});
}

class AccuracyGameTest : public LevelFixture {
protected:
    std::shared_ptr<Config::AccuracyADGameConfig> config;

    void SetUp() override {
        LevelFixture::SetUp();
        // The tests hold on to the configuration and fill its rows themselves; rows replaced after
        // the start take effect at once.
        config = port->Set(std::make_shared<Config::AccuracyADGameConfig>());
    }
    AccuracyGameController& Accuracy() { return *State().Get<AccuracyGameController>(); }
};

TEST_F(AccuracyGameTest, TheRowWithTheHighestStartLevelThenTheHighestCoinBoundApplies) {
    // The two rows with level 5 and bound 50 are a deliberate tie, which the earlier one wins: 5
    // is expected and never 6.
    config->Multiplications = {Row(0, 0, 3), Row(5, 10, 4), Row(5, 50, 5), Row(5, 50, 6), Row(8, 100, 7)};
    Start();
    struct Case {
        int32_t coins, level;
        float max;  // 1: no row
    };
    // A row needs both its level and its coins. With 99 coins at level 8, the last row asks for
    // 100 and drops out, so the level 5 rows decide and bound 50 gives 5. With 9 coins at level 5,
    // even bound 10 is missed, which leaves the first row and 3.
    const Case cases[] = {{0, 0, 3}, {9, 5, 3}, {10, 5, 4}, {49, 7, 4}, {50, 5, 5}, {60, 9, 5}, {100, 8, 7}, {99, 8, 5}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Accuracy().GetRewardsMultiplier(Position::Max, c.coins, c.level), c.max) << c.coins << "/" << c.level;
        EXPECT_TRUE(Accuracy().DoesMultipliersInfoExists(c.coins, c.level));
    }
    // A position the row has no reward for, and no row at all, read as 1.
    EXPECT_FLOAT_EQ(Accuracy().GetRewardsMultiplier(Position::Lateral, 0, 0), 1.0f);
    config->Multiplications = {Row(3, 20, 3)};
    // The level fits, but 19 coins are one short of the bound of 20.
    EXPECT_FALSE(Accuracy().DoesMultipliersInfoExists(19, 3));
    EXPECT_FLOAT_EQ(Accuracy().GetRewardsMultiplier(Position::Max, 19, 3), 1.0f);
    // Without a row the look falls back to Mult, so callers still get a usable value.
    EXPECT_EQ(Accuracy().GetVisualType(19, 3), Visual::Mult);
}

TEST_F(AccuracyGameTest, TheLooksRotateWinByWinRestartWithANewRowAndAreSaved) {
    config->Multiplications = {Row(0, 0, 3, {Visual::Mult, Visual::Coin, Visual::ButtonOnly}),
                               Row(10, 0, 4, {Visual::Percent, Visual::Coin})};
    Start();
    auto win = [&](int32_t level) {
        // The look is read before the update, since the update moves on to the one for the next
        // win.
        const Visual shown = Accuracy().GetVisualType(100, level);
        Accuracy().UpdateCurrentVisualTypeState();
        return shown;
    };
    EXPECT_EQ(win(1), Visual::Mult);
    EXPECT_EQ(win(2), Visual::Coin);
    EXPECT_EQ(win(3), Visual::ButtonOnly);
    // Three looks have been used up, so the fourth win wraps round to the first.
    EXPECT_EQ(win(4), Visual::Mult);
    EXPECT_EQ(win(10), Visual::Percent);  // the next row starts at its first look
    // The record now belongs to the second row, and its look index is 1 because Percent at index 0
    // has just been shown.
    EXPECT_EQ(Accuracy().StateRecord().LastAccuracyGameVisualInfoId, 1);
    EXPECT_EQ(Accuracy().StateRecord().CurrentAccuracyGameRewardVisual, 1);

    Restart();
    const auto document = State().GetStateString();
    // The saved text is matched literally, so renaming or reordering these fields breaks the test
    // just as it would change the save format.
    EXPECT_NE(document.find(R"("accuracy_game":{"$type":"Dozered.Core.Controller.State.AccuracyGameState, Hearthmere",)"
                            R"("cfg_ver":0,"LastAccuracyGameVisualInfoId":1,"CurrentAccuracyGameRewardVisual":1})"),
              std::string::npos)
        << document;
    // Carries on with the second look after the restart; starting over would have given Percent
    // again.
    EXPECT_EQ(win(11), Visual::Coin);
    EXPECT_EQ(win(12), Visual::Percent);
}

TEST(AccuracyGameRewardTest, TheExtraCoinsRoundHalvesToEvenInSinglePrecision) {
    struct Case {
        int32_t income;
        float multiplier;
        int32_t extra;
    };
    // The extra is the income times the multiplier less one. 25 x 0.5 = 12.5 goes down to 12,
    // while 35 x 0.5 = 17.5 goes up to 18, each to the even neighbour. A multiplier of 1 adds
    // nothing.
    const Case cases[] = {{25, 1.5f, 12}, {35, 1.5f, 18}, {150, 2, 150}, {40, 2, 40}, {100, 1, 0}, {0, 3, 0},
                          {3, 1.5f, 2},   {1, 1.5f, 0},   {1000, 3, 2000}};
    for (const auto& c : cases)
        EXPECT_EQ(AccuracyGameController::CalculateAccuracyGameReward(c.income, c.multiplier), c.extra)
            << c.income << " x " << c.multiplier;
}

class AccuracyDialTest : public testkit::EngineFixture {
protected:
    AccuracyGame* dial = nullptr;
    std::vector<AccuracyGameTextContainer*> labels;

    void SetUp() override {
        EngineFixture::SetUp();
        auto& object = GetWorld().CreateObject("Dial");
        dial = &object.AddComponent<AccuracyGame>();
        for (int i = 0; i < 5; ++i) {
            auto& segment = GetWorld().CreateObject("Segment");
            segment.SetParent(&object);
            auto& container = segment.AddComponent<AccuracyGameTextContainer>();
            // Makes one label under the current segment and returns a handle to its view. It runs
            // four times per segment, once for each way of writing a multiplier.
            auto view = [&] {
                auto& label = GetWorld().CreateObject("Label");
                label.SetParent(&segment);
                auto& text = label.AddComponent<engine::ui::Text>();
                auto& v = label.AddComponent<AccuracyGameTextView>();
                v.MultiplierText = text.HandleAs<engine::ui::Text>();
                return v.HandleAs<AccuracyGameTextView>();
            };
            container.CoinNumberView = view();
            container.MultiplierWholeNumberView = view();
            container.MultiplierPointNumberView = view();
            container.PercentView = view();
            labels.push_back(&container);
            // The dial's list and the test's own list grow in the same order, so a position in the
            // expected texts is also the dial's segment index.
            dial->AccuracyGameTextContainers.push_back(container.HandleAs<AccuracyGameTextContainer>());
        }
    }

    // The label each segment shows, and which of its views shows it.
    std::vector<std::string> Shown(engine::Handle<AccuracyGameTextView> AccuracyGameTextContainer::*view) const {
        // The member pointer chooses which of the four views to read in each segment; a hidden one
        // is reported as "-", so one comparison covers both text and visibility.
        std::vector<std::string> texts;
        for (auto* label : labels) {
            auto* v = (label->*view).Get();
            texts.push_back(v->Object()->ActiveSelf() ? v->MultiplierText->GetText() : "-");
        }
        return texts;
    }
};

TEST_F(AccuracyDialTest, TheSegmentLabelsFollowTheLook) {
    using C = AccuracyGameTextContainer;
    // The three multipliers run from the outer segments to the middle and are mirrored: 2, 3, 5
    // becomes 2, 3, 5, 3, 2.
    dial->Init(2, 3, 5, 0, Visual::Mult);
    EXPECT_EQ(Shown(&C::MultiplierWholeNumberView), (std::vector<std::string>{"2", "3", "5", "3", "2"}));
    EXPECT_EQ(Shown(&C::MultiplierPointNumberView), (std::vector<std::string>(5, "-")));
    // One fractional multiplier switches the whole dial to the point view, including segments
    // whose own value is whole.
    dial->Init(1.5f, 2, 3, 0, Visual::Mult);
    EXPECT_EQ(Shown(&C::MultiplierPointNumberView), (std::vector<std::string>{"1.5", "2", "3", "2", "1.5"}));
    EXPECT_EQ(Shown(&C::MultiplierWholeNumberView), (std::vector<std::string>(5, "-")));
    dial->Init(1.5f, 2, 3, 0, Visual::Percent);
    // Percentages show only the gain: 1.5 gives +50% and 3 gives +200%.
    EXPECT_EQ(Shown(&C::PercentView), (std::vector<std::string>{"+50%", "+100%", "+200%", "+100%", "+50%"}));
    dial->Init(1.5f, 2, 3, 1000, Visual::Coin);
    // Coin labels show the extra on an income of 1000: 1.5 gives 500, and 2 gives 1000, shortened
    // to 1K.
    EXPECT_EQ(Shown(&C::CoinNumberView), (std::vector<std::string>{"+500", "+1K", "+2K", "+1K", "+500"}));
    EXPECT_EQ(dial->GetNormalizedMultiplierIndexByMult(1.5f), 1);
    EXPECT_EQ(dial->GetNormalizedMultiplierIndexByMult(2), 2);
    EXPECT_EQ(dial->GetNormalizedMultiplierIndexByMult(3), 3);
    // Indexes of known multipliers start at 1, which leaves 0 to mean that the value is not on the
    // dial.
    EXPECT_EQ(dial->GetNormalizedMultiplierIndexByMult(7), 0);
}

TEST_F(AccuracyDialTest, TheSegmentUnderThePointerGivesTheMultiplier) {
    auto& pointer = GetWorld().CreateObject("Pointer");
    dial->PointerRoot = pointer.GetHandle();
    // Each number is where a segment ends, and the end itself belongs to the next one: 29.9 still
    // gives 1.5, but 30 gives 2. The last end lies just past 180 so that a pointer at exactly 180
    // still hits a segment.
    dial->SegmentEndAngle = {30, 70, 110, 150, 180.5f};
    dial->Init(1.5f, 2, 3, 0, Visual::Mult);
    // The negative angle checks wrapping: -270 is the same direction as 90 and must give the
    // middle segment's 3.
    const std::pair<float, float> cases[] = {{0, 1.5f}, {29.9f, 1.5f}, {30, 2}, {90, 3}, {120, 2}, {180, 1.5f}, {-270, 3}};
    for (const auto& [angle, multiplier] : cases) {
        pointer.GetTransform().SetLocalRotationZ(angle);
        EXPECT_FLOAT_EQ(dial->GetMultiplier(), multiplier) << angle;
    }
    // 200 lies beyond the last end of 180.5, so no segment matches.
    pointer.GetTransform().SetLocalRotationZ(200);
    EXPECT_EQ(dial->GetMultiplierIndex(), -1);
    EXPECT_FLOAT_EQ(dial->GetMultiplier(), 1.0f);  // no segment: nothing extra
}

}  // namespace
