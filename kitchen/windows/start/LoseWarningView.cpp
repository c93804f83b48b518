/*
 * Shows what a loss would cost, page by page, together with the hints that detail reward lists.
 * Init turns each cost that applies into a stored action and shows the first page; every further
 * ShowNextItemBlock hides the blocks and runs the next actions, and HasMoreItemBlocks tells
 * whether any are left. The actions capture the view they were made in, so Init has to run on the
 * very view that is shown.
 */
#include "kitchen/windows/start/LoseWarningView.h"

#include <algorithm>
#include <chrono>

#include "config/codecs/CurrencyType.h"
#include "core/state/GameState.h"
#include "economy/rewards/RewardsListExtensions.h"
#include "engine/async/CancellationTokenOnDestroy.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "kitchen/windows/look/WindowLook.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"
#include "progress/controller/ProgressController.h"
#include "ui/common/PlainBubble.h"

namespace Dozered::Kitchen::Windows {
namespace {

using Look::SetText;
using Look::ShowObject;


}  // namespace

void LoseReminderFirstTryHint::Init(const Core::Config::RewardItemInfoList& rewards, Sprite cascadeEventImage,
                                    Sprite tournamentImage, int eventMultiplier) {
    const auto coins = Core::Rewards::RewardsListExtensions::GetRewardItem(rewards, Common::Enum::CurrencyType::Soft);
    // A list without coins shows none rather than a stale count.
    SetText(CoinsText, "+" + std::to_string(coins ? coins->Value : 0));
    // A missing picture hides the whole item, and a present one shows it again, so a reused hint
    // keeps nothing from its last Init. Both events show the same multiplier, for example "x3".
    ShowObject(EventItemRoot, cascadeEventImage != nullptr);
    if (cascadeEventImage) {
        if (auto* image = EventImage.Get()) image->SetSprite(cascadeEventImage);
        SetText(EventText, "x" + std::to_string(eventMultiplier));
    }
    ShowObject(TournamentItemRoot, tournamentImage != nullptr);
    if (tournamentImage) {
        if (auto* image = TournamentImage.Get()) image->SetSprite(tournamentImage);
        SetText(TournamentText, "x" + std::to_string(eventMultiplier));
    }
    if (auto* button = HintButton.Get()) {
        // The listener gets its own copy of the handle and so never reaches through this
        // component.
        const auto bubble = Bubble;
        button->RemoveAllAndAddListener([bubble] {
            if (auto* found = bubble.Get()) found->Show();
        });
    }
}

void LoseReminderFirstTryHint::ShowThenHideAfterDelay() { ShowThenHide().Forget(); }

engine::Task<> LoseReminderFirstTryHint::ShowThenHide() {
    // Ends both waits when the component is destroyed. Counted from the call, the bubble opens
    // after 0.6 seconds and closes after 4.1.
    const auto token = engine::GetCancellationTokenOnDestroy(*this);
    const auto bubble = Bubble;
    co_await engine::Delay(std::chrono::milliseconds(600), engine::DelayType::GameTime, token);
    if (auto* found = bubble.Get()) found->Show();
    co_await engine::Delay(std::chrono::milliseconds(3500), engine::DelayType::GameTime, token);
    if (auto* found = bubble.Get()) found->Hide();
}

void LoseWarningView::Init(const RewardPtr& eventReward, const RewardPtr& tournamentReward,
                           const Core::Config::RewardItemInfoList* firstTryRewards,
                           Common::DifficultyGrade levelDifficulty,
                           const Core::Config::RewardItemInfoList* winStreakRewards) {
    // Starting from an empty list and page 0 lets the view be set up again for another level.
    _loseItemDisplayActions.clear();
    _currentBlock = 0;
    // The life is added without a condition, so the first page is never empty. The order of these
    // additions is the order on the pages: with all six, the life, event items and tournament
    // points come first; without event items, the first-try bonus moves up to page one.
    _loseItemDisplayActions.push_back([this] { ShowObject(LifeBlock, true); });
    // The running events' pictures, none without their resources; taken now, shown with their page.
    auto* cascade = Core::State::GameState::TryGet<Core::Controller::CascadeEventController>();
    const auto cascadeArt = cascade ? cascade->GetCurrentEventResources() : nullptr;
    const LoseReminderFirstTryHint::Sprite cascadeLabel = cascadeArt ? cascadeArt->WindowLabelIcon : nullptr;
    auto* tournament = Core::State::GameState::TryGet<Core::Controller::TournamentController>();
    const auto tournamentArt = tournament ? tournament->GetCurrentEventResources() : nullptr;
    const LoseReminderFirstTryHint::Sprite tournamentIcon = tournamentArt ? tournamentArt->EventWindowIcon : nullptr;
    if (eventReward && eventReward->Value > 0) {
        // Copied as a number, so the page shows the value from Init even if the shared reward
        // changes before it appears.
        const int value = eventReward->Value;
        _loseItemDisplayActions.push_back([this, value, cascadeLabel] {
            if (auto* image = EventImage.Get()) image->SetSprite(cascadeLabel);
            SetText(EventItemText, std::to_string(value));
            ShowObject(EventImage, true);
        });
    }
    if (tournamentReward && tournamentReward->Value > 0) {
        const int value = tournamentReward->Value;
        _loseItemDisplayActions.push_back([this, value] {
            SetText(TournamentItemText, std::to_string(value));
            ShowObject(TournamentImage, true);
        });
    }
    auto* state = Core::State::GameState::Instance();
    if (firstTryRewards && !firstTryRewards->empty()) {
        // The list belongs to the caller and may be gone by the time a later page is shown, so the
        // action keeps a copy.
        const auto rewards = *firstTryRewards;
        const int multiplier = Core::Controller::ProgressController::GetDifficultyEventItemsMultiplier(levelDifficulty);
        _loseItemDisplayActions.push_back([this, rewards, multiplier, cascadeLabel, tournamentIcon] {
            ShowObject(FirstTryObject, true);
            ShowObject(FirstTryHint, true);
            if (auto* hint = FirstTryHint.Get()) hint->Init(rewards, cascadeLabel, tournamentIcon, multiplier);
        });
    }
    if (state && state->Require<Core::Controller::CakeSeriesController>().IsEventBonusActive())
        _loseItemDisplayActions.push_back([this] { ShowObject(CakeSeriesBlock, true); });
    if (winStreakRewards && !winStreakRewards->empty()) {
        const auto rewards = *winStreakRewards;
        _loseItemDisplayActions.push_back([this, rewards] {
            ShowObject(WinStreakObject, true);
            ShowObject(WinStreakHint, true);
            // Null pictures hide both event items, so the multiplier of 1 is never seen.
            if (auto* hint = WinStreakHint.Get()) hint->Init(rewards, nullptr, nullptr, 1);
        });
    }
    ShowNextItemBlock();
}

void LoseWarningView::ShowNextItemBlock() {
    // The actions only show things, so the previous page must be hidden first.
    Clear();
    const int first = _currentBlock * MaximumItemsPerBlock;
    // With five items, page 0 runs actions 0 to 2 and page 1 runs 3 and 4; a third call starts at
    // 6, stops here and leaves the view blank.
    if (first >= ItemCount()) return;
    const int last = std::min(first + MaximumItemsPerBlock, ItemCount());
    for (int i = first; i < last; ++i) _loseItemDisplayActions[static_cast<size_t>(i)]();
    ++_currentBlock;
}

// The counter already points at the page to come: after the first page it is 1, so three items
// give 3 < 3, no more, and four give 3 < 4, one more page.
bool LoseWarningView::HasMoreItemBlocks() const { return _currentBlock * MaximumItemsPerBlock < ItemCount(); }

// Hides the blocks but keeps the actions and the page counter. Any object a new action shows has
// to be hidden here too, or it would stay on the following pages.
void LoseWarningView::Clear() {
    ShowObject(LifeBlock, false);
    ShowObject(EventImage, false);
    ShowObject(TournamentImage, false);
    ShowObject(FirstTryObject, false);
    ShowObject(FirstTryHint, false);
    ShowObject(CakeSeriesBlock, false);
    ShowObject(WinStreakHint, false);
    ShowObject(WinStreakObject, false);
}

}  // namespace Dozered::Kitchen::Windows
