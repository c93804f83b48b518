/*
 * Shows what a lost level costs as small cards, a page at a time. Init queues one display action
 * per cost and opens the first page, and each ShowNextItemBlock hides all cards, runs the next few
 * actions and lays their cards out. The queue and _order run in parallel, so one index must mean
 * the same reminder in both.
 */
#include "kitchen/windows/lastchance/LoseWarningView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/helper/WindowParts.h"

namespace Dozered::Kitchen::Windows {

namespace {
// Takes the first currency reward only: a booster, 50 coins and 20 coins give "+50". A list
// without currency gives an empty text.
std::string CoinsOf(const Core::Config::RewardItemInfoList& rewards) {
    for (const auto& reward : rewards)
        if (reward && reward->Type == Core::Config::RewardItemType::Currency) return "+" + std::to_string(reward->Value);
    return {};
}
}  // namespace

// Builds a card on first request and reuses it afterwards. A card that has been destroyed leaves
// an empty handle and is built anew.
engine::GameObject& LoseWarningView::Item(const std::string& name) {
    if (auto* found = _items[name].Get()) return *found;
    auto& image = Parts::Panel(*Object(), "Lose " + name, {0, 0}, {1, 1}, {0.95f, 0.85f, 0.6f, 1});
    Parts::Label(*image.Object(), "Lose " + name + " Text", {0.05f, 0.05f}, {0.95f, 0.95f}, 130);
    image.Object()->SetActive(false);
    _items[name] = image.Object()->GetHandle();
    return *image.Object();
}

void LoseWarningView::Show(const std::string& name, const std::string& text) {
    auto& item = Item(name);
    if (auto* label = item.GetComponentInChildren<engine::ui::Text>(true)) label->SetText(text);
    item.SetActive(true);
}

void LoseWarningView::Init(const std::shared_ptr<Core::Config::RewardItemInfo>& eventReward,
                           const std::shared_ptr<Core::Config::RewardItemInfo>& tournamentReward,
                           const Core::Config::RewardItemInfoList& firstTryRewards, ::Dozered::Common::DifficultyGrade,
                           const Core::Config::RewardItemInfoList& winStreakRewards) {
    _loseItemDisplayActions.clear();
    _order.clear();
    _currentBlock = 0;
    const auto add = [this](std::string name, std::string text) {
        // The name is copied here before the next line moves it into the action. In the reverse
        // order _order would receive a moved-from string.
        _order.push_back(name);
        _loseItemDisplayActions.push_back([this, name = std::move(name), text = std::move(text)] { Show(name, text); });
    };
    add(LifeItem, "-1 life");
    if (eventReward && eventReward->Value > 0) add(EventItem, std::to_string(eventReward->Value));
    if (tournamentReward && tournamentReward->Value > 0) add(TournamentItem, std::to_string(tournamentReward->Value));
    if (!firstTryRewards.empty()) add(FirstTryItem, CoinsOf(firstTryRewards));
    if (!winStreakRewards.empty()) add(WinStreakItem, CoinsOf(winStreakRewards));
    ShowNextItemBlock();
}

void LoseWarningView::ShowNextItemBlock() {
    Clear();
    // With five reminders the pages start at 0 and 3, and a third call gets 6 and stops.
    const int first = _currentBlock * MaximumItemsPerBlock;
    if (first >= ItemCount()) return;
    const int end = std::min(first + MaximumItemsPerBlock, ItemCount());
    // The page's items share the view's width in order.
    for (int i = first; i < end; ++i) {
        _loseItemDisplayActions[static_cast<size_t>(i)]();
        auto& item = Item(_order[static_cast<size_t>(i)]);
        if (auto* rect = item.GetComponent<engine::RectTransform>()) {
            // A short page spreads out: two cards get half the width each, the second from 0.52 to
            // 0.98.
            const float width = 1.0f / static_cast<float>(end - first);
            const float left = width * static_cast<float>(i - first);
            rect->SetAnchorMin({left + 0.02f, 0});
            rect->SetAnchorMax({left + width - 0.02f, 1});
        }
    }
    ++_currentBlock;
}

// _currentBlock already points at the next page. After the first page of three reminders, 1 * 3 <
// 3 is false, so nothing is left.
bool LoseWarningView::HasMoreItemBlocks() const { return _currentBlock * MaximumItemsPerBlock < ItemCount(); }

void LoseWarningView::Clear() {
    for (auto& [name, handle] : _items)
        if (auto* item = handle.Get()) item->SetActive(false);
}

std::vector<std::string> LoseWarningView::ShownItems() const {
    std::vector<std::string> shown;
    // Walking _order and not the map keeps the display order, as the map sorts by name.
    for (const auto& name : _order) {
        const auto found = _items.find(name);
        if (found != _items.end())
            if (auto* item = found->second.Get(); item && item->ActiveSelf()) shown.push_back(name);
    }
    return shown;
}

}  // namespace Dozered::Kitchen::Windows
