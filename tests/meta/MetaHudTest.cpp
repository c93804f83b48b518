#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/manager/CurrencyManager.h"
#include "economy/manager/EnergyManager.h"
#include "economy/ui/flying/FlyingRewardBehaviour.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/FlyingRewardsHelper.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/common/art/UiArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/input/InputSystem.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/hud/CascadeEventView.h"
#include "meta/hud/EventIconsOrderManager.h"
#include "meta/hud/StagedEventButtons.h"
#include "meta/ui/MetaSceneAssembler.h"
#include "engine/ui/LayoutGroup.h"
#include "meta/hud/CurrencyUI.h"
#include "meta/hud/HealthUI.h"
#include "meta/hud/PrestigeCurrencyUI.h"
#include "meta/ui/MetaSceneView.h"
#include "progress/controller/ProgressController.h"
#include "meta/manager/MetaScreenManager.h"
#include "tests/meta/MetaScreenFixture.h"
#include "tests/support/EngineFixture.h"
#include "ui/hud/UiManager.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/localization/behaviours/LocalizedTimeDeltaText.h"

namespace metatest {
namespace {

using Dozered::Common::Enum::CurrencyType;
using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
using Dozered::Common::UI::BaseUI;
using Dozered::Common::UI::WindowClosedUIBehaviour;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Economy::UI::Flying::FlyingRewardBehaviour;
using Dozered::Economy::UI::Flying::FlyingRewardsHelper;
using Dozered::Manager::MetaScreenManager;
using Dozered::Meta::MetaScreenType;

class MetaHudTest : public MetaScreenFixture {
protected:
    BaseUI& Element(WindowClosedUIBehaviour behaviour) {
        auto& object = GetWorld().CreateObject("Element");
        object.AddComponent<engine::RectTransform>().SetAnchoredPosition({10, 20});
        auto& ui = object.AddComponent<BaseUI>();
        ui.Behaviour = behaviour;
        ui.MoveDirectionVector = {0, 100};
        Step(1);
        return ui;
    }
    static float Y(BaseUI& ui) { return ui.Object()->GetComponent<engine::RectTransform>()->AnchoredPosition().y; }
    Dozered::Meta::UI::MetaSceneView& Open() { return OpenScene(LevelId("BurgerPicnicParty", 1, LevelHandlerType::Normal)); }
    static int Shown(Dozered::Meta::Hud::CurrencyUI& coins) { return coins.CountView->Value; }
};

TEST_F(MetaHudTest, AWindowSlidesTheElementsOutAndItsClosingBringsBackOnlyTheAutoShowOnes) {
    const std::pair<WindowClosedUIBehaviour, bool> cases[] = {
        {WindowClosedUIBehaviour::AutoShow, true}, {WindowClosedUIBehaviour::AutoHide, false}, {WindowClosedUIBehaviour::None, false}};
    for (const auto& [behaviour, back] : cases) {
        auto& ui = Element(behaviour);
        if (behaviour == WindowClosedUIBehaviour::AutoHide) {
            // Hidden from its start on.
            EXPECT_FALSE(ui.IsShown());
            EXPECT_FLOAT_EQ(Y(ui), 120);
            ui.Show(true);
        }
        ui.Hide(false);  // a window opened
        EXPECT_FALSE(ui.IsShown());
        Seconds(0.25f);
        EXPECT_GT(Y(ui), 20);
        EXPECT_LT(Y(ui), 120);
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(Y(ui), 120);
        ui.OnWindowHidden();  // it closed
        Seconds(0.6f);
        EXPECT_EQ(ui.IsShown(), back) << static_cast<int>(behaviour);
        EXPECT_FLOAT_EQ(Y(ui), back ? 20 : 120) << static_cast<int>(behaviour);
        GetWorld().Destroy(*ui.Object());
        Step(1);
    }
}

TEST_F(MetaHudTest, ShowingWhileSlidingOutEndsTheSlideFirstAndHidingWhileSlidingInStopsWhereItIs) {
    auto& ui = Element(WindowClosedUIBehaviour::AutoShow);
    ui.Hide(false);
    Seconds(0.25f);
    ui.Show(false);
    // The slide out completed at once: the element starts in from the hidden place.
    Step(1);
    EXPECT_GT(Y(ui), 110);
    Seconds(0.25f);
    const float between = Y(ui);
    EXPECT_LT(between, 110);
    EXPECT_GT(between, 20);
    ui.Hide(false);
    Step(1);
    EXPECT_NEAR(Y(ui), between, 8);  // from where it stood
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Y(ui), 120);
}

TEST_F(MetaHudTest, TheCoinCounterWaitsAtTheOldBalanceWhileARewardFliesThenCountsUp) {
    State().Require<::Dozered::Core::Controller::CurrencyController>().SetCurrency(CurrencyType::Soft, 100, "test");
    auto& view = Open();
    auto& coins = *view.Coins;
    EXPECT_EQ(Shown(coins), 100);
    // Outside a reward: from the shown number to the new balance, with the coin sound.
    State().Require<::Dozered::Core::Controller::CurrencyController>().AddCurrency(CurrencyType::Soft, 20, "test");
    Seconds(1.0f);
    EXPECT_EQ(Shown(coins), 120);
    EXPECT_EQ(coins.CoinSoundsPlayed(), 1);
    // A reward of 30: the balance changes while the views are frozen.
    auto currency = State().TryGetManager<Dozered::Manager::CurrencyManager>(false);
    currency->SetFreezeViews(true);
    State().Require<::Dozered::Core::Controller::CurrencyController>().AddCurrency(CurrencyType::Soft, 30, "reward");
    coins.SetupCounterAnimation(RewardItemType::Currency, 30);
    Seconds(1.0f);
    EXPECT_EQ(Shown(coins), 120);
    coins.StartAnimation(RewardItemType::Currency);
    coins.StartCounterAnimation(RewardItemType::Currency);
    Seconds(1.0f);
    EXPECT_EQ(Shown(coins), 150);
    EXPECT_EQ(coins.CoinSoundsPlayed(), 1);
    currency->SetFreezeViews(false);
}

// The level's coins are credited while the meta screen's views are frozen for the
// reward flow; a flow that flies nothing for them (or gives up) must not leave the
// counter at the old balance for the rest of the visit.
TEST_F(MetaHudTest, TheCoinCounterCatchesUpWithABalanceChangedWhileFrozenThatNoFlightBrought) {
    State().Require<::Dozered::Core::Controller::CurrencyController>().SetCurrency(CurrencyType::Soft, 0, "test");
    auto& view = Open();
    auto& coins = *view.Coins;
    EXPECT_EQ(Shown(coins), 0);
    auto currency = State().TryGetManager<Dozered::Manager::CurrencyManager>(false);
    currency->SetFreezeViews(true);
    State().Require<::Dozered::Core::Controller::CurrencyController>().AddCurrency(CurrencyType::Soft, 69, "level_win");
    Seconds(1.0f);
    EXPECT_EQ(Shown(coins), 0) << "a frozen counter waits for the flight";
    currency->SetFreezeViews(false);
    Seconds(1.0f);
    EXPECT_EQ(Shown(coins), 69);
    EXPECT_EQ(coins.CountView->Text->GetText(), "69");
}

TEST_F(MetaHudTest, LivesOverTheMaximumShowTheMaximumWithTheirOverLimitBadge) {
    auto& view = Open();
    auto& lives = *view.Lives;
    auto energy = State().TryGetManager<Dozered::Manager::EnergyManager>(false);
    const int max = energy->MaxEnergy();
    State().Require<::Dozered::Core::Controller::EnergyController>().AddEnergyAmount(max + 2 - energy->CurrentEnergy(),
                                                                                     false, false, 0, "test");
    Step(2);
    ASSERT_EQ(energy->CurrentEnergy(), max + 2);
    EXPECT_EQ(lives.EnergyText->GetText(), std::to_string(max));
    EXPECT_TRUE(lives.OverLimitLivesRoot->ActiveSelf());
    EXPECT_EQ(lives.OverLimitLivesText->GetText(), "2");
    EXPECT_TRUE(lives.MaxEnergyText->ActiveSelf());
    EXPECT_FALSE(lives.EnergyTimer->Object()->ActiveSelf());
    EXPECT_FALSE(lives.PlusIcon->ActiveSelf());
    EXPECT_FALSE(lives.EndlessIcon->ActiveSelf());
}

// A tap anywhere on a counter of the top strip answers: on the coin picture as on its plus, and
// on the heart of full lives, whose plus is hidden.
TEST_F(MetaHudTest, TheCoinAndFullLivesCountersAnswerATapOnTheirPicture) {
    auto& view = Open();
    Step(2);
    const auto buttonAt = [](engine::GameObject& picture) -> engine::ui::Button* {
        const auto rect = engine::ui::CanvasSystem::ScreenRect(*picture.GetComponent<engine::RectTransform>());
        auto* hit = engine::input::InputSystem::Current().Raycast({rect.x + rect.width / 2, rect.y + rect.height / 2});
        for (auto* o = hit; o; o = o->Parent())
            if (auto* button = o->GetComponent<engine::ui::Button>()) return button;
        return nullptr;
    };
    auto& coins = *view.Coins;
    ASSERT_TRUE(coins.Button);
    EXPECT_EQ(buttonAt(*coins.RewardTarget), coins.Button.Get());
    EXPECT_EQ(buttonAt(*coins.PlusIcon), coins.Button.Get());
    auto& lives = *view.Lives;
    ASSERT_FALSE(lives.PlusIcon->ActiveSelf()) << "a new player's lives are full";
    ASSERT_TRUE(lives.Button);
    EXPECT_EQ(buttonAt(*lives.RewardTarget), lives.Button.Get());
}

// Endless lives show the drawn endless badge on the heart, the infinity sign only while the
// picture has not loaded.
TEST_F(MetaHudTest, EndlessLivesShowTheEndlessBadge) {
    auto& view = Open();
    auto& lives = *view.Lives;
    State().Require<::Dozered::Core::Controller::EnergyController>().AddEndlessEnergy(QF::Utils::TimeDelta::FromMin(30));
    Step(2);
    ASSERT_TRUE(lives.EndlessIcon->ActiveSelf());
    auto* badge = lives.EndlessIcon->GetComponent<Dozered::Common::UI::UiArtImage>();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->Picture, "Booster_Endless");
    auto* mark = lives.EndlessIcon->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->GetText(), "\u221E");
    EXPECT_EQ(mark->Object()->ActiveSelf(), !badge->Dressed());
}

// The lives' refill timer and the endless lives' timer are time texts: two units down to
// seconds, counting down as the game clock runs.
TEST_F(MetaHudTest, TheLivesTimersAreTimeTextsThatCountDown) {
    using QF::Localization::Behaviours::LocalizedTimeDeltaText;
    using QF::Localization::Utils::TimeDeltaExtensions;
    using QF::Localization::Utils::TimePrecision;
    auto& view = Open();
    auto& lives = *view.Lives;
    auto& energy = State().Require<::Dozered::Core::Controller::EnergyController>();
    // One life short of the maximum, its delivery under way.
    auto manager = State().TryGetManager<Dozered::Manager::EnergyManager>(false);
    ASSERT_TRUE(manager);
    const int max = manager->MaxEnergy();
    if (energy.EnergyAmount() >= max) energy.DecreaseEnergyAmount(energy.EnergyAmount() - max + 1);
    else if (energy.EnergyAmount() < max - 1) energy.AddEnergyAmount(max - 1 - energy.EnergyAmount(), false, false, 0, "test");
    if (energy.IsCompleteDelivery()) energy.StartDelivery();
    Step(2);
    ASSERT_FALSE(energy.GetDeliveryTimeDelta().IsZero());
    auto* label = lives.EnergyTimer->Text.Get();
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->Object()->GetComponent<LocalizedTimeDeltaText>());
    const auto text = [](const QF::Utils::TimeDelta& left) {
        return TimeDeltaExtensions::GetTimeString(left, 2, TimePrecision::Seconds, TimePrecision::Month);
    };
    const std::string first = label->GetText();
    EXPECT_FALSE(first.empty());
    Seconds(2.5f);
    EXPECT_NE(label->GetText(), first);
    const std::string now = text(energy.GetDeliveryTimeDelta());
    const std::string secondBefore = text(energy.GetDeliveryTimeDelta() + QF::Utils::TimeDelta::FromSec(1));
    EXPECT_TRUE(label->GetText() == now || label->GetText() == secondBefore) << label->GetText();

    energy.AddEndlessEnergy(QF::Utils::TimeDelta::FromMin(30));
    Seconds(1.5f);
    auto* endless = lives.EndlessTimer->Text.Get();
    ASSERT_TRUE(endless);
    ASSERT_TRUE(endless->Object()->GetComponent<LocalizedTimeDeltaText>());
    const std::string endlessNow = text(energy.GetEndlessEnergyDelta());
    const std::string endlessBefore = text(energy.GetEndlessEnergyDelta() + QF::Utils::TimeDelta::FromSec(1));
    EXPECT_TRUE(endless->GetText() == endlessNow || endless->GetText() == endlessBefore) << endless->GetText();
    EXPECT_NE(endless->GetText(), text(QF::Utils::TimeDelta::Zero));
}

TEST_F(MetaHudTest, CoinIconsFlyToTheCounterOfTheirPageAndSkipAnInactiveOne) {
    auto& view = Open();
    // A second counter of the same coins, after the scene's one in the HUD's order.
    auto& other = GetWorld().CreateObject("OtherCoins");
    other.AddComponent<engine::RectTransform>();
    auto& second = other.AddComponent<Dozered::Meta::Hud::CurrencyUI>();
    second.Currency = CurrencyType::Soft;
    second.SupportedRewardTypes = view.Coins->SupportedRewardTypes;
    Step(1);

    const RewardItemInfo coins("Soft", RewardItemType::Currency, 50);
    // Every counter that takes the coins, in the HUD's order; none for a kind no counter takes.
    auto hud = State().TryGetManager<Dozered::Common::UI::UiManager>(false);
    ASSERT_TRUE(hud);
    const auto takers = hud->GetUiForReward<Dozered::Economy::UI::Flying::FlyingRewardTarget>(coins);
    ASSERT_EQ(takers.size(), 2u);
    EXPECT_EQ(takers[0], view.Coins.Get());
    EXPECT_EQ(takers[1], &second);
    EXPECT_TRUE(hud->GetUiForReward<Dozered::Economy::UI::Flying::FlyingRewardTarget>(
                       RewardItemInfo("NoAds", RewardItemType::NoAds, 1))
                    .empty());
    EXPECT_EQ(FlyingRewardsHelper::GetRewardTarget(coins), view.Coins.Get());
    EXPECT_EQ(FlyingRewardsHelper::GetRewardTarget(RewardItemInfo("Prestige", RewardItemType::Currency, 5)), nullptr);
    EXPECT_EQ(FlyingRewardsHelper::GetRewardTarget(RewardItemInfo("Energy", RewardItemType::Energy, 1)), view.Lives.Get());
    // The second stands in while the first is switched off.
    view.Coins->Object()->SetActive(false);
    EXPECT_EQ(FlyingRewardsHelper::GetRewardTarget(coins), &second);
    view.Coins->Object()->SetActive(true);

    // The counters belong to the main page: none takes icons while the upgrades page is selected.
    State().TryGetManager<MetaScreenManager>(false)->SelectMetaScreen(MetaScreenType::Upgrades);
    EXPECT_EQ(FlyingRewardsHelper::GetRewardTarget(coins), nullptr);
}

TEST(FlyingRewardPathTest, TheTemplatePathIsCutAtTheTargetHeight) {
    FlyingRewardBehaviour flight;
    flight.PathCurve = [](float t) { return 1.5f * t; };
    flight.InitPath();
    const auto path = flight.ConstructPath({0, 0, 0}, {100, 200, 0});
    ASSERT_EQ(path.size(), 11u);
    EXPECT_FLOAT_EQ(path[2].x, 20);
    EXPECT_FLOAT_EQ(path[2].y, 60);
    EXPECT_FLOAT_EQ(path[10].y, 200);
    EXPECT_FLOAT_EQ(path[8].y, 200);  // 1.5 x 0.8 is cut to 1
    for (const auto& p : path) EXPECT_FLOAT_EQ(p.z, 140);
}

// The flight follows its path by the path type it was given.
class FlyingRewardFlightTest : public testkit::EngineFixture {};

TEST_F(FlyingRewardFlightTest, AFlightRunsItsPathByItsPathType) {
    const std::vector<engine::Vector3> path{{0, 300, 0}, {400, 300, 0}, {400, 0, 0}};
    for (const auto& [kind, halfway] : {std::pair{FlyingRewardBehaviour::PathKind::Linear, engine::Vector3{200, 300, 0}},
                                        {FlyingRewardBehaviour::PathKind::CubicBezier, engine::Vector3{200, 225, 0}}}) {
        auto& icon = GetWorld().CreateObject("Icon");
        auto& flight = icon.AddComponent<FlyingRewardBehaviour>();
        flight.RewardMoveDuration = 1;
        flight.PathType = kind;
        auto sequence = flight.CreateFlyingSequence(path);
        engine::Vector3 middle{-1000, 0, 0};  // the frame's point nearest the middle sideways
        for (int i = 0; i < 62; ++i) {
            Step();
            const engine::Vector3 at = icon.GetTransform().Position();
            if (std::fabs(at.x - halfway.x) < std::fabs(middle.x - halfway.x)) middle = at;
        }
        EXPECT_NEAR(middle.y, halfway.y, 3) << static_cast<int>(kind);
        EXPECT_EQ(icon.GetTransform().Position(), path.back());
        GetWorld().Destroy(icon);
    }
}

TEST(FlyingRewardPathTest, RandomisedPathsKeepTheirEndsAndVaryTheMiddle) {
    const engine::Vector3 start{0, 0, 0}, end{300, 400, 0};
    const auto first = FlyingRewardsHelper::GetRandomizedPath(start, end, 0.2f);
    const auto second = FlyingRewardsHelper::GetRandomizedPath(start, end, 0.2f);
    for (const auto* path : {&first, &second}) {
        EXPECT_FLOAT_EQ((*path)[0].z, 140);
        EXPECT_FLOAT_EQ((*path)[2].x, 300);
        EXPECT_FLOAT_EQ((*path)[2].y, 400);
        EXPECT_FLOAT_EQ((*path)[1].z, 280);
        // Pushed aside by at most a fifth of the distance (500).
        const float dx = (*path)[1].x - 150, dy = (*path)[1].y - 200;
        EXPECT_LE(dx * dx + dy * dy, 100.0f * 100.0f + 1);
    }
    EXPECT_TRUE(first[1].x != second[1].x || first[1].y != second[1].y);
    EXPECT_EQ(FlyingRewardsHelper::ConvertToFlyingRewardType(RewardItemType::EndlessEnergy), RewardItemType::Energy);
    EXPECT_EQ(FlyingRewardsHelper::ConvertToFlyingRewardType(RewardItemType::EndlessBooster), RewardItemType::Booster);
    EXPECT_EQ(FlyingRewardsHelper::ConvertToFlyingRewardType(RewardItemType::Currency), RewardItemType::Currency);
}

// The cake series' button is one of the HUD's elements: a window slides it out
// to the right with the rest and its closing brings it back, while the column
// keeps its place.
TEST_F(MetaHudTest, AWindowSlidesTheCakeSeriesButtonOutOfTheColumnAndBack) {
    Open();
    Seconds(0.5f);
    auto* cake = Dozered::Meta::Hud::CakeSeriesButton::Find();
    ASSERT_TRUE(cake);
    auto ui = State().TryGetManager<Dozered::Common::UI::UiManager>(false);
    const auto all = ui->GetAllUi();
    ASSERT_NE(std::find(all.begin(), all.end(), cake), all.end());
    auto* rect = cake->Object()->GetComponent<engine::RectTransform>();
    auto* slot = cake->Object()->GetTransform().Parent()->Object().GetComponent<engine::RectTransform>();
    const auto slotAt = slot->AnchoredPosition();
    const float x = rect->AnchoredPosition().x;

    Dozered::Common::UI::UiExtensions::Hide(ui->GetAllUi(), false);  // a window opened
    Seconds(0.25f);
    EXPECT_GT(rect->AnchoredPosition().x, x + 10);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, x + Dozered::Meta::Hud::CakeSeriesButton::SlideOutDistance);
    EXPECT_FALSE(cake->IsShown());
    EXPECT_TRUE(cake->Object()->ActiveInHierarchy());
    EXPECT_EQ(slot->AnchoredPosition().x, slotAt.x);
    EXPECT_EQ(slot->AnchoredPosition().y, slotAt.y);

    Dozered::Common::UI::UiExtensions::OnWindowHidden(ui->GetAllUi());  // it closed
    Seconds(0.6f);
    EXPECT_TRUE(cake->IsShown());
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, x);
}

// The prestige counter stands in the top strip only while a prestige round runs,
// and shows the prestige balance.
TEST_F(MetaHudTest, APrestigeRoundShowsItsCurrencyInTheTopStrip) {
    for (const bool prestige : {false, true}) {
        auto record = std::dynamic_pointer_cast<Dozered::Core::Controller::State::ProgressControllerState>(
            State().Get<Dozered::Core::Controller::ProgressController>()->Save());
        record->Prestige.IsPrestigeRunning = prestige;
        State().Require<::Dozered::Core::Controller::CurrencyController>().SetCurrency(CurrencyType::Prestige, 120, "test");
        auto& view = Open();
        Seconds(0.5f);
        ASSERT_TRUE(view.Prestige);
        EXPECT_EQ(view.Prestige->Object()->ActiveInHierarchy(), prestige);
        if (prestige) {
            EXPECT_EQ(Shown(*view.Prestige), 120);
            // Prestige icons fly to it while no leaderboard event runs.
            EXPECT_EQ(FlyingRewardsHelper::GetRewardTarget(RewardItemInfo("Prestige", RewardItemType::Currency, 5)),
                      view.Prestige.Get());
            State().Require<::Dozered::Core::Controller::CurrencyController>().AddCurrency(CurrencyType::Prestige, 30, "test");
            Seconds(2.0f);
            EXPECT_EQ(Shown(*view.Prestige), 150);
            EXPECT_EQ(Shown(*view.Coins), State().Require<::Dozered::Core::Controller::CurrencyController>().GetCurrencyValue(CurrencyType::Soft));
        }
        GetWorld().Destroy(*view.Object());
        Step(1);
    }
}

// The event column's spacing before the tournament's icon: shown while the
// tournament shows and no shown icon stands before it; left as it is while the
// tournament does not show. An icon that leaves the layout does not show.
TEST_F(MetaHudTest, TheEventColumnsSpacingShowsOnlyWhenNothingShownStandsBeforeTheTournament) {
    using Dozered::Meta::Hud::EventIconsOrderManager;
    enum Icon { Shown, Inactive, OutOfLayout };
    const struct {
        const char* name;
        Icon before, after, tournament;
        bool tournamentFirst, spacingWas, spacingIs;
    } cases[] = {
        {"an icon shown before it", Shown, Shown, Shown, false, true, false},
        {"the icon before it inactive", Inactive, Shown, Shown, false, false, true},
        {"the icon before it out of the layout", OutOfLayout, Inactive, Shown, false, false, true},
        {"moved before the shown icon", Shown, Inactive, Shown, true, false, true},
        {"no tournament, spacing hidden", Inactive, Shown, Inactive, false, false, false},
        {"no tournament, spacing shown", Shown, Shown, Inactive, false, true, true},
        {"tournament out of the layout", Inactive, Inactive, OutOfLayout, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& column = GetWorld().CreateObject("EventColumn");
        const auto child = [&column, this](const char* name, Icon state) -> engine::GameObject& {
            auto& object = GetWorld().CreateObject(name);
            object.SetParent(&column);
            object.AddComponent<engine::ui::LayoutElement>().SetIgnoreLayout(state == OutOfLayout);
            object.SetActive(state != Inactive);
            return object;
        };
        auto& before = child("Before", c.before);
        auto& spacing = child("EmptySpacing", Shown);
        spacing.SetActive(c.spacingWas);
        auto& tournament = child("Tournament", c.tournament);
        child("After", c.after);
        auto& order = column.AddComponent<EventIconsOrderManager>();
        order.EmptySpacing = spacing.GetHandle();
        order.TournamentIcon = tournament.GetHandle();
        if (c.tournamentFirst) tournament.SetSiblingIndex(0);
        Step(2);
        EXPECT_EQ(spacing.ActiveSelf(), c.spacingIs);
        EXPECT_EQ(before.SiblingIndex() < tournament.SiblingIndex(), !c.tournamentFirst);
        GetWorld().Destroy(column);
        Step(1);
    }
}

// On the meta screen the column's spacing stands before the tournament's button,
// and a slot whose event is off leaves the layout.
TEST_F(MetaHudTest, TheMetaScreensEventColumnOrdersItsIconsAroundTheTournament) {
    using Dozered::Meta::Hud::EventIconsOrderManager;
    auto& view = Open();
    Seconds(0.2f);
    auto* order = view.Object()->GetComponentInChildren<EventIconsOrderManager>(true);
    ASSERT_TRUE(order);
    auto* tournament = order->TournamentIcon.Get();
    auto* spacing = order->EmptySpacing.Get();
    ASSERT_TRUE(tournament && spacing);
    ASSERT_TRUE(tournament->GetComponent<Dozered::Meta::Hud::TournamentButton>());
    EXPECT_EQ(spacing->SiblingIndex() + 1, tournament->SiblingIndex());
    auto* cascade = view.Object()->GetComponentInChildren<Dozered::Meta::Hud::CascadeEventView>(true);
    ASSERT_TRUE(cascade);
    auto& cascadeSlot = *cascade->Object();
    ASSERT_LT(cascadeSlot.SiblingIndex(), tournament->SiblingIndex());
    // No event runs here: every slot is out of the layout and the spacing stays hidden.
    EXPECT_FALSE(EventIconsOrderManager::IsShownIcon(*tournament));
    EXPECT_FALSE(EventIconsOrderManager::IsShownIcon(cascadeSlot));
    EXPECT_FALSE(spacing->ActiveSelf());

    // The tournament alone: the spacing shows and pushes its button down.
    EventIconsOrderManager::ShowInColumn(*tournament, true);
    Step(2);
    EXPECT_TRUE(spacing->ActiveSelf());
    const float alone = tournament->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    // The cascade's widget above it: the spacing hides.
    EventIconsOrderManager::ShowInColumn(cascadeSlot, true);
    Step(2);
    EXPECT_FALSE(spacing->ActiveSelf());
    const float below = tournament->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    const float cascadeHeight = cascadeSlot.GetComponent<engine::RectTransform>()->SizeDelta().y;
    EXPECT_NEAR(alone - below, cascadeHeight - Dozered::Meta::UI::MetaSceneAssembler::EventColumnSpacing, 0.5f);
}
}  // namespace
}  // namespace metatest
