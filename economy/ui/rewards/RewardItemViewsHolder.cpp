/*
 * Fills a row with one view per reward kind and reuses views between fillings. Both Init overloads
 * first move the shown views to _inactiveItems, then add rewards through AddOrUpdateReward, which
 * updates a matching active view or takes one from the pool before cloning a template, and finally
 * centre the row. The order of _activeItems decides the places in the row, so the list is sorted
 * before the views are added. The templates have to be set before Init, since without them no new
 * view can be made.
 */
#include "economy/ui/rewards/RewardItemViewsHolder.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/ui/rewards/RewardWindowsPort.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "util/extensions/RewardItemInfoUtils.h"

namespace Dozered::Economy::UI::Rewards {

using Core::Config::RewardItemType;

namespace {
// A timed no-ads reward shorter than a year is not shown while endless no-ads runs.
constexpr double EndlessNoAdsHours = 8760;
}  // namespace

void RewardItemViewsHolder::CreateDefaultTemplates(bool glowForAllTypes) {
    // A template already assigned wins, which also makes a second call harmless.
    if (ItemView || !Object()) return;
    auto& templates = engine::Engine::Current().GetWorld().CreateObject(Object()->Name() + " Templates", Object()->GetScene());
    templates.SetParent(Object());
    // The templates sit on an inactive object, so they serve as settings to copy and do not appear
    // in the row.
    templates.SetActive(false);
    auto& item = templates.AddComponent<RewardItemView>();
    item.ShowGlowForAllTypes = glowForAllTypes;
    ItemView = item.HandleAs<RewardItemView>();
    SoftCurrencyTemplate = templates.AddComponent<SoftCurrencyRewardItemView>().HandleAs<CustomRewardItemView>();
}

void RewardItemViewsHolder::Init(const Core::Rewards::RewardItemList& rewardItems) {
    ResetHolderItems();
    const auto position = [this](RewardItemType type) {
        const auto found = std::find(RewardsOrder.begin(), RewardsOrder.end(), type);
        // Kinds missing from RewardsOrder get -1 and come first. With the order Currency, Booster,
        // the input Booster, NoAds, Currency becomes NoAds, Currency, Booster.
        return found == RewardsOrder.end() ? -1 : static_cast<int>(found - RewardsOrder.begin());
    };
    Core::Rewards::RewardItemList sorted = rewardItems;
    // A stable sort keeps rewards of the same kind in the order given.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
        return position(a->RewardItemType()) < position(b->RewardItemType());
    });
    const bool endlessNoAds = RewardWindowsPort::Current().IsEndlessNoAdsActive();
    for (const auto& item : sorted) {
        if (!item || !item->ItemInfo) continue;
        const auto& info = *item->ItemInfo;
        // While endless no-ads runs, a 24-hour reward is skipped and one of 8760 hours is still
        // shown.
        if (info.Type == RewardItemType::NoAds && endlessNoAds && info.Duration.Hours() < EndlessNoAdsHours) continue;
        AddOrUpdateReward(item->ItemInfo);
    }
    SortBySiblingIndex();
    LayOut();
}

// Shows a single reward as given, without the no-ads check of the list version.
void RewardItemViewsHolder::Init(const std::shared_ptr<Core::Rewards::RewardItem>& rewardItem) {
    ResetHolderItems();
    if (rewardItem) AddOrUpdateReward(rewardItem->ItemInfo);
    LayOut();
}

void RewardItemViewsHolder::SortBySiblingIndex() {
    for (auto* view : ActiveItems()) {
        const auto& info = view->RewardItemInfo();
        if (!info) continue;
        const auto found = std::find(RewardsOrder.begin(), RewardsOrder.end(), info->Type);
        // Kinds outside RewardsOrder keep their sibling index. This sets the order among the
        // children; LayOut does not read it.
        if (found != RewardsOrder.end()) view->Object()->SetSiblingIndex(static_cast<int>(found - RewardsOrder.begin()));
    }
}

// Views are hidden and kept for reuse, not destroyed. Handles whose view is gone are dropped here.
void RewardItemViewsHolder::ResetHolderItems() {
    for (auto& handle : _activeItems) {
        if (auto* view = handle.Get()) {
            view->Hide();
            _inactiveItems.push_back(handle);
        }
    }
    _activeItems.clear();
}

void RewardItemViewsHolder::AddOrUpdateReward(const std::shared_ptr<Core::Config::RewardItemInfo>& info) {
    if (!info) return;
    auto item = Core::Controller::RewardsController::ConvertRewardInfoToRewardItem(info);
    if (!item) return;
    for (auto* view : ActiveItems())
        if (view->RewardItemInfo() && view->RewardItemInfo()->IsEqualType(info.get())) {
            // A second reward of an equal type replaces what the view shows; the amounts are not
            // added up here.
            view->Init(*item);
            return;
        }
    BaseRewardItemView* view = nullptr;
    // Soft currency without its own template falls through to the general view.
    if (Utils::RewardItemInfoUtils::IsSoftCurrencyInfo(*info) && SoftCurrencyTemplate) {
        auto* custom = GetOrCreateItemView<CustomRewardItemView>(SoftCurrencyTemplate.Get());
        if (custom) custom->Init(*item, ItemView.Get());
        view = custom;
    } else {
        auto* general = GetOrCreateItemView<RewardItemView>(ItemView.Get());
        if (general) general->Init(*item);
        view = general;
    }
    // Appending keeps the sorted order that LayOut relies on.
    if (view) _activeItems.push_back(view->HandleAs<BaseRewardItemView>());
}

template <typename T>
T* RewardItemViewsHolder::GetOrCreateItemView(const T* itemTemplate) {
    for (auto it = _inactiveItems.begin(); it != _inactiveItems.end(); ++it)
        if (auto* pooled = dynamic_cast<T*>(it->Get())) {
            // Erasing invalidates the iterator, so the loop must return right after it.
            _inactiveItems.erase(it);
            pooled->Object()->SetActive(true);
            return pooled;
        }
    if (!itemTemplate || !Object()) return nullptr;
    auto& object = engine::Engine::Current().GetWorld().CreateObject(
        itemTemplate->Object() ? itemTemplate->Object()->Name() : std::string("RewardItemView"), Object()->GetScene());
    object.SetParent(Object());
    object.SetLayer(Object()->Layer());
    // A fresh copy of the template's settings; the view draws its own parts on first Init.
    auto copy = std::dynamic_pointer_cast<T>(itemTemplate->Clone());
    // Clone copies handles too, so a template must stay unbuilt: a copy with RewardImage set would
    // skip Build and draw on the template's picture. T must override Clone to return its own type,
    // or the cast gives null.
    object.AddComponent(copy);
    return copy.get();
}

// Type and name must both match exactly; the first such view is returned, or null.
BaseRewardItemView* RewardItemViewsHolder::GetCurrentRewardView(RewardItemType type, const std::string& rewardName) const {
    for (auto* view : ActiveItems())
        if (const auto& info = view->RewardItemInfo(); info && info->Type == type && info->Name == rewardName) return view;
    return nullptr;
}

std::vector<BaseRewardItemView*> RewardItemViewsHolder::ActiveItems() const {
    std::vector<BaseRewardItemView*> views;
    for (const auto& handle : _activeItems)
        if (auto* view = handle.Get()) views.push_back(view);
    return views;
}

void RewardItemViewsHolder::LayOut() {
    const auto views = ActiveItems();
    const float step = RewardItemView::Size + Spacing;
    // Centres the row on the holder. With a Spacing of 20 the step is 350, so three views stand at
    // -350, 0 and 350. With no views x is not used.
    float x = -step * static_cast<float>(views.size() - 1) / 2;
    for (auto* view : views) {
        if (auto* rect = view->Object()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 0});
        x += step;
    }
}

}  // namespace Dozered::Economy::UI::Rewards
