#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/codecs/RewardItemType.h"
#include "config/model/RewardItem.h"
#include "config/model/RewardItemInfo.h"
#include "economy/ui/rewards/CustomRewardItemView.h"
#include "economy/ui/rewards/RewardItemView.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Dozered::Economy::UI::Rewards {

// Builds one view per reward under itself from its templates, pooling the
// views it no longer shows.
class RewardItemViewsHolder : public engine::Component {
public:
    static constexpr float Spacing = 60;

    // The general view's template, and the coins' own (optional).
    engine::Handle<RewardItemView> ItemView;
    engine::Handle<CustomRewardItemView> SoftCurrencyTemplate;
    // Display order by kind; a kind missing from it comes first.
    std::vector<Core::Config::RewardItemType> RewardsOrder;

    // Both templates on a hidden object of the holder, the coins' one a soft-currency view.
    void CreateDefaultTemplates(bool glowForAllTypes);

    void Init(const Core::Rewards::RewardItemList& rewardItems);
    // One item only (every other view is pooled).
    void Init(const std::shared_ptr<Core::Rewards::RewardItem>& rewardItem);
    void ResetHolderItems();
    void AddOrUpdateReward(const std::shared_ptr<Core::Config::RewardItemInfo>& info);
    // The first shown view of that kind and name.
    BaseRewardItemView* GetCurrentRewardView(Core::Config::RewardItemType type, const std::string& rewardName) const;
    // The shown views, in the holder's order.
    std::vector<BaseRewardItemView*> ActiveItems() const;
    // Places the shown views side by side around the holder's middle.
    void LayOut();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<RewardItemViewsHolder>(*this); }

private:
    // The first pooled view of the class (or a subclass), else a new copy of the template.
    template <typename T>
    T* GetOrCreateItemView(const T* itemTemplate);
    void SortBySiblingIndex();

    std::vector<engine::Handle<BaseRewardItemView>> _activeItems;
    std::vector<engine::Handle<BaseRewardItemView>> _inactiveItems;
};

}  // namespace Dozered::Economy::UI::Rewards
