#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/codecs/RewardItemType.h"
#include "config/model/RewardItem.h"
#include "config/model/RewardItemInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Economy::Rewards {
class RewardCountView;
}

// The reward window's own small views of its rewards: a tile in the reward's
// colour with its kind and its amount. The per-kind views with their art take
// their place once they exist.
namespace Dozered::Economy::UI::Rewards {

class RewardItemView : public engine::Component {
public:
    static constexpr float Size = 330;

    std::shared_ptr<Core::Config::RewardItemInfo> RewardItemInfo;
    engine::Handle<engine::ui::Image> RewardImage;
    engine::Handle<engine::ui::Text> KindLabel;
    engine::Handle<Economy::Rewards::RewardCountView> CountView;

    // Builds the tile on the view's object (once).
    void Build();
    void Init(const Core::Rewards::RewardItem& item);
    // The count view while it shows the amount, else none.
    Economy::Rewards::RewardCountView* ActiveCountView() const;
    bool IsActive() const;
    void Show();
    void Hide();

    // The tile's colour and caption of a reward kind.
    static engine::Color ColorOf(const Core::Config::RewardItemInfo& info);
    static std::string CaptionOf(const Core::Config::RewardItemInfo& info);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<RewardItemView>(*this); }
};

// Builds one view per reward under itself, pooling the views it no longer shows.
class RewardItemViewsHolder : public engine::Component {
public:
    static constexpr float Spacing = 60;

    // Display order by kind; a kind missing from it comes first.
    std::vector<Core::Config::RewardItemType> RewardsOrder;

    void Init(const Core::Rewards::RewardItemList& rewardItems);
    void ResetHolderItems();
    void AddOrUpdateReward(const std::shared_ptr<Core::Config::RewardItemInfo>& info);
    // The first shown view of that kind and name.
    RewardItemView* GetCurrentRewardView(Core::Config::RewardItemType type, const std::string& rewardName) const;
    // The shown views, in the holder's order.
    std::vector<RewardItemView*> ActiveItems() const;
    // Places the shown views side by side around the holder's middle.
    void LayOut();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<RewardItemViewsHolder>(*this); }

private:
    RewardItemView& GetOrCreateItemView();

    std::vector<engine::Handle<RewardItemView>> _activeItems;
    std::vector<engine::Handle<RewardItemView>> _inactiveItems;
};

}  // namespace Dozered::Economy::UI::Rewards
