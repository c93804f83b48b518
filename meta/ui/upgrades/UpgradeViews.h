#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/model/UpgradesInfo.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/starter/GameComponent.h"
#include "util/wrappers/ButtonWrapper.h"

namespace engine {
class Sprite;
}

namespace Dozered::Meta::UI {

using UpgradeInfo = ::Dozered::Core::Config::UpgradeInfo;

// What the next level of an upgrade changes.
enum class UpgradeType { None = 0, Portions = 1, Speed = 2, Cost = 3, CostPercent = 4 };
const char* UpgradeTypeName(UpgradeType type);

// A player-facing text by its translation id; the id itself without a game state.
std::string Translate(const std::string& id);

struct UpgradeImage {
    UpgradeType Upgrade = UpgradeType::None;
    std::shared_ptr<const engine::Sprite> Icon;
    engine::Color Colour{1, 1, 1, 1};  // the stand-in when there is no picture
};

// One value of a transition: icon and text.
class UpgradeCounterView : public Utils::GameComponent {
public:
    static constexpr const char* PortionsTextFormat = "x{0}";
    static constexpr const char* CostPercentFormat = "+{0}%";
    static constexpr const char* TimeTextFormatId = "UI.Time.Seconds";

    engine::Handle<engine::ui::Image> LeftUpgradeIcon;
    engine::Handle<engine::ui::Image> RightUpgradeIcon;
    engine::Handle<engine::ui::Text> MultiplierText;
    std::vector<UpgradeImage> Sprites;

    void Init(UpgradeType type, int value);
    bool IsLeftIconUsed() const { return true; }
    // The counter's text for a value; none leaves the text as it was.
    static std::optional<std::string> TextFor(UpgradeType type, int value);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeCounterView>(*this); }
};

// What the next level changes: old and new value and the kind of change.
class UpgradeTransition : public Utils::GameComponent {
public:
    static constexpr const char* UpgradeNameIdFormat = "Windows.UpgradeWindow.{0}";

    engine::Handle<UpgradeCounterView> OldUpgradeView;
    engine::Handle<UpgradeCounterView> NewUpgradeView;
    engine::Handle<engine::ui::Text> UpgradeTypeText;

    struct Values {
        UpgradeType type = UpgradeType::None;
        int oldValue = 0;
        int newValue = 0;
    };
    // The change from the bought level's row to the next one; none when nothing is shown.
    static std::optional<Values> Compute(const UpgradeInfo& record);
    void Init(const UpgradeInfo* record);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeTransition>(*this); }
};

class UpgradeStarView : public Utils::GameComponent {
public:
    engine::Handle<engine::GameObject> ActiveUpgrade;
    engine::Handle<engine::GameObject> LockedUpgrade;
    engine::Handle<engine::GameObject> AvailableUpgrade;

    void Init(bool isActive, bool isLocked);
    void Deinit();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeStarView>(*this); }
};

// The machine picture and the level stars.
class IconBlock : public Utils::GameComponent {
public:
    // An upgrade's own name: {0} is the upgrade's id.
    static constexpr const char* UpgradeTitleIdFormat = "Windows.UpgradeWindow.Names.{0}";
    bool UseBWImage = false;
    std::vector<engine::Handle<UpgradeStarView>> Stars;
    engine::Handle<engine::ui::Image> MachineIcon;
    engine::Handle<engine::ui::Text> MachineIconLabel;

    void Init(const UpgradeInfo* record);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<IconBlock>(*this); }

private:
    void ShowPicture(std::shared_ptr<const engine::Sprite> picture);
    const UpgradeInfo* _record = nullptr;
    int _loads = 0;
};

// The rewarded-ad button of a row: shown only where an ad for upgrades can be shown.
class UpgradeAdButton : public Utils::GameComponent {
public:
    // The ad service of the build: whether an upgrade ad can be shown, and showing one
    // (the answer tells whether it was watched). Unset: no ad is offered.
    struct Ads {
        std::function<bool()> CanShow;
        std::function<void(std::function<void(bool)>)> Show;
        static Ads& Current();

        template <class Visit>
        void ForEachHook(Visit&& visit) const {
            visit("CanShow", CanShow);
            visit("Show", Show);
        }
    };

    void Init(std::function<void(bool)> onAdEnded);
    void Click();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeAdButton>(*this); }

private:
    std::function<void(bool)> _onAdEnded;
};

// The buyable row: transition, icon, ad button, price and recommendation badge.
class ActiveUpgradeView : public Utils::GameComponent {
public:
    engine::Handle<UpgradeTransition> Transition;
    engine::Handle<IconBlock> Icon;
    engine::Handle<UpgradeAdButton> AdUpgradeButton;
    engine::Handle<engine::ui::Text> AdButtonText;
    engine::Handle<engine::ui::Text> BuyUpgradePriceText;
    engine::Handle<::Dozered::Utils::ComponentWrappers::ButtonWrapper> BuyUpgradeButton;
    engine::Handle<engine::GameObject> RecommendationBadge;

    // "-{0}%" for the share of the current price one ad takes off, or none for the plain text.
    static std::optional<std::string> AdReductionText(int reduction, int price, int needed, int watched);
    void Init(const UpgradeInfo* record);
    void Deinit();
    void TryBuyAdUpgrade(bool success);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ActiveUpgradeView>(*this); }

private:
    void UpdateAdButton();
    void UpdateBuyButton();
    const UpgradeInfo* _record = nullptr;
};

// A machine not opened yet, or a level that needs more progress.
class LockedUpgradeView : public Utils::GameComponent {
public:
    static constexpr const char* LockedIconTextId = "Windows.UpgradeWindow.LockedText";

    engine::Handle<UpgradeTransition> Transition;
    engine::Handle<IconBlock> Icon;
    engine::Handle<engine::ui::Text> MachineIconText;

    void Init(const UpgradeInfo* record);
    void Deinit();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LockedUpgradeView>(*this); }
};

// The final values of a fully upgraded upgrade.
class MaxOutUpgradeView : public Utils::GameComponent {
public:
    engine::Handle<IconBlock> Icon;
    engine::Handle<engine::GameObject> PortionsLine;
    engine::Handle<engine::ui::Text> PortionsCounter;
    engine::Handle<engine::GameObject> TimeLine;
    engine::Handle<engine::ui::Text> TimeCounter;
    engine::Handle<engine::GameObject> CostLine;
    engine::Handle<engine::ui::Text> CostCounter;

    // The cost line's text: the food price, or a group's last price rise in percent.
    static std::string GroupCostText(int previousFoodPrice, int lastFoodPrice);
    void Init(const UpgradeInfo* record);
    void Deinit();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<MaxOutUpgradeView>(*this); }
};

// One row of the list, showing the variant of its upgrade's status.
class UpgradeView : public Utils::GameComponent {
public:
    engine::Handle<ActiveUpgradeView> Active;
    engine::Handle<LockedUpgradeView> MachineUnavailableView;
    engine::Handle<LockedUpgradeView> LockedProgressUpgradeView;
    engine::Handle<MaxOutUpgradeView> MaxOut;

    void Init(const UpgradeInfo* record);
    void DeInit();
    std::string UpgradeName() const { return _record ? _record->Name : std::string(); }
    bool IsAvailable() const;
    const UpgradeInfo* Record() const { return _record; }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeView>(*this); }

private:
    const UpgradeInfo* _record = nullptr;
};

}  // namespace Dozered::Meta::UI
