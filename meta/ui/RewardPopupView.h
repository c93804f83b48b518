#pragma once

#include <memory>
#include <vector>

#include "config/model/RewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "util/tween/TweenHelper.h"

namespace engine {
class RectTransform;
}
namespace Dozered::Economy::UI::Rewards {
class RewardItemView;
}

namespace Dozered::Meta::UI {

// A small popup that lays reward items out in a grid and scales in and out;
// one popup at most is shown or showing at a time.
class RewardPopupView : public engine::Component {
public:
    using RewardItemView = Economy::UI::Rewards::RewardItemView;
    // Each added part of the frame's size stays within 0 .. MaxGrowth.
    static constexpr float MaxGrowth = 2048;
    static constexpr float Duration = 0.5f;

    engine::Handle<engine::GameObject> Layout;
    engine::Handle<engine::RectTransform> Holder;
    engine::Handle<RewardItemView> ItemViewTemplate;
    engine::Vector2 MinSize{175, 160};
    engine::Vector2 ElementSize{95, 115};
    int MaxColCount = 5;

    void Init(const Core::Rewards::RewardItemList& items, bool instantShow);
    void Show();
    void Hide();
    void InstantShow();
    void InstantHide();
    void DeInit();
    static void InstantHideAll();

    bool IsShown() const { return _isShown; }
    bool IsInProgress() const { return _isInProgress; }
    const std::vector<engine::Handle<RewardItemView>>& ItemViews() const { return _itemViews; }
    // The frame's size for a number of items.
    engine::Vector2 SizeFor(int count) const;
    static const std::vector<RewardPopupView*>& Instances() { return _instances; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<RewardPopupView>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Scale(float scale);
    void StartSequence(float to, bool hideAfter);

    Core::Rewards::RewardItemList _items;
    std::vector<engine::Handle<RewardItemView>> _itemViews;
    Utils::TweenHelper::SequencePtr _sequence;
    bool _isShown = false;
    bool _isInProgress = false;
    static std::vector<RewardPopupView*> _instances;
};

}  // namespace Dozered::Meta::UI
