#pragma once

#include <memory>
#include <vector>

#include "config/codecs/RewardItemType.h"
#include "config/model/RewardItemInfo.h"
#include "ui/common/widgets/AnimatedCounter.h"

namespace Dozered::Economy::Rewards {

// Shows the amount of a reward of the kinds it accepts; it hides itself for any other.
class RewardCountView : public Common::UI::BaseCountView {
public:
    std::vector<Core::Config::RewardItemType> RewardItemTypes;

    void Setup(const Core::Config::RewardItemInfo* info);
    virtual bool CheckInfo(const Core::Config::RewardItemInfo* info) const;

    // Kept equal to whether the view's object is shown.
    bool IsShown() const { return _isShown; }
    void Show() override;
    void Hide() override;
    void SetActive(bool active) override;

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<RewardCountView>(*this); }

private:
    bool _isShown = false;
};

}  // namespace Dozered::Economy::Rewards
