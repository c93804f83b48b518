#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/model/RewardItemInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"


namespace Dozered::Economy::UI::Rewards {

// One reward of the shop's sponsor chest: its picture and its count.
class SponsorRewardItemView : public engine::Component {
public:
    using BoosterType = Common::Enum::BoosterType;
    // A booster's picture in the chest.
    struct BoosterEntry {
        BoosterType Type = BoosterType::None;
        std::string BundleIcon;
    };

    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::ui::Text> CounterText;
    // The pictures by name, drawn by the shared UI art.
    std::string SoftCurrencySprite = "Coin";
    std::string LifeSprite = "Heart";
    std::vector<BoosterEntry> BoosterEntries;

    void Init(const Core::Config::RewardItemInfo& info);
    void Deinit();
    static BoosterType GetBoosterType(const std::string& name);
    // The booster pictures of every booster the game knows.
    static std::vector<BoosterEntry> DefaultBoosterEntries();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SponsorRewardItemView>(*this); }

private:
    void ShowIcon(const std::string& picture);
};

}  // namespace Dozered::Economy::UI::Rewards
