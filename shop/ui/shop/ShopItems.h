#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/codecs/LabelType.h"
#include "core/events/ShopEvents.h"
#include "config/model/PurchasesConfig.h"
#include "core/view/AssetHolders.h"
#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "foundation/events/Handler.h"
#include "shop/ui/ShopUiParts.h"
#include "shop/ui/purchase/PurchaseButtons.h"
#include "shop/ui/views/BundleBoosterView.h"
#include "util/tween/TweenHelper.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class CanvasGroup;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Shop::UI {

class BoostersGrid;
class LifeCounter;
class NoAdsBundleView;
class SaleWindowBadgeView;

using ButtonWrapperHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;

// Fades and grows one shop entry in; it sits on every entry and on the carousel.
class ShopAppearAnimHolder : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasGroup> Group;

    // Finds the entry's alpha group on its own object.
    void Reset();
};

// The shop list's appear animation: each entry in turn, 0.125 s after the one before.
class ShopAppearAnim {
public:
    static constexpr float HolderAnimDuration = 0.25f;

    void Add(const engine::Handle<ShopAppearAnimHolder>& holder);
    void Play(const engine::Component* owner);
    void Stop();
    void Clear() { _holders.clear(); }
    const std::vector<engine::Handle<ShopAppearAnimHolder>>& Holders() const { return _holders; }

private:
    std::vector<engine::Handle<ShopAppearAnimHolder>> _holders;
    Utils::TweenHelper::SequencePtr _sequence;
};

// Any entry of the shop list.
class BaseShopItem : public engine::Component {
public:
    engine::Handle<ShopAppearAnimHolder> AnimHolder;

    virtual void Reset();
    bool IsActive() const;
    void Activate();
    void Deactivate();
};

// The badge of an entry ("best value", "most popular"), picked from its entries by kind.
class ShopItemBadge : public engine::Component {
public:
    static constexpr const char* BadgeLocKeyFormat = "Windows.ShopWindow.Badges.{0}";
    struct BadgeType {
        Core::Config::LabelType LabelType = Core::Config::LabelType::Unknown;
        ObjectHandle BadgeVisual;
        TextHandle BadgeText;
    };
    std::vector<BadgeType> ItemBadges;

    void SetupBadge(Core::Config::LabelType type);
};

// An entry that shows one offer and its real-money button.
class ShopItem : public BaseShopItem {
public:
    engine::Handle<BuyButtonWrapper> BuyButton;
    engine::Handle<ShopItemBadge> ItemBadge;
    engine::Handle<SaleWindowBadgeView> SaleDiscountBadgeView;

    virtual void Init(std::shared_ptr<Core::Config::PurchaseInfo> info,
                      std::shared_ptr<Core::Config::PurchaseViewInfo> view);
    void SetupBadges();
    const std::shared_ptr<Core::Config::PurchaseInfo>& Info() const { return _info; }

protected:
    // The offer's reward pack; none without a purchase manager in the scene.
    std::shared_ptr<Core::Config::RewardPackInfo> Pack() const;

private:
    std::shared_ptr<Core::Config::PurchaseInfo> _info;
};

// A bundle: its coins, boosters, lives, no-ads period and name.
class BundleView : public ShopItem {
public:
    static constexpr const char* BundleNameId = "Windows.ShopWindow.Bundles.{0}";

    engine::Handle<BoostersGrid> Boosters;
    TextHandle CurrencyText;
    engine::Handle<UI::LifeCounter> LifeCounter;
    engine::Handle<UI::NoAdsBundleView> NoAdsBundleView;
    TextHandle BundleNameText;
    ObjectHandle CurrencyBlock;
    ObjectHandle AdditionalBlock;
    IconMaterial OutlineMaterial;

    void Init(std::shared_ptr<Core::Config::PurchaseInfo> info,
              std::shared_ptr<Core::Config::PurchaseViewInfo> view) override;

protected:
    // The pack when the bundle could be set up.
    std::shared_ptr<Core::Config::RewardPackInfo> SetupBundle(const Core::Config::PurchaseViewInfo* view);
};

// The ads a sale of the shop costs: one click, one ad, with the progress so far.
class BundleAdButtonView : public engine::Component {
public:
    static constexpr auto AdOffer = ::Dozered::Manager::AdPlacementType::AdOffer;
    static constexpr const char* OneAdRemainingLocaleId = "Windows.SaleWindow.OneAdRemaining";
    static constexpr const char* MoreThenOneAdRemainingLocaleId = "Windows.SaleWindow.MoreThenOneAdRemaining";

    ButtonWrapperHandle AdButton;
    TextHandle SingleAdState;
    TextHandle MultipleAdState;
    // The filled part of the progress bar.
    ImageHandle ProgressBar;
    TextHandle ProgressText;

    void Init(std::shared_ptr<Core::Config::PurchaseInfo> info);
    void Clear() { _info.reset(); }
    void UpdateView();
    void OnWatchAdClick();
    void OnAdCompleted(bool success);
    void MakePurchase();
    const std::shared_ptr<Core::Config::PurchaseInfo>& Offer() const { return _info; }

private:
    std::shared_ptr<Core::Config::PurchaseInfo> _info;
};

// A sale of the shop given for free.
class BundleFreeButtonView : public engine::Component {
public:
    ButtonWrapperHandle Button;

    void Init(std::shared_ptr<Core::Config::PurchaseInfo> info);
    void OnClick();

private:
    std::shared_ptr<Core::Config::PurchaseInfo> _info;
};

// A sale of the shop paid with coins.
class BundleHardButtonView : public engine::Component {
public:
    static constexpr const char* Source = "ShopWindow";

    ButtonWrapperHandle Button;
    TextHandle PriceText;
    engine::Color EnoughMaterial{1, 1, 1, 1};
    engine::Color NotEnoughMaterial{0.95f, 0.35f, 0.30f, 1};

    void Init(std::shared_ptr<Core::Config::PurchaseInfo> info);
    void UpdateView();
    void OnClick();

private:
    std::shared_ptr<Core::Config::PurchaseInfo> _info;
};

// A running sale in the shop list, with its countdown, art and its one way to pay.
// The "no ads" mark of a sale entry: after each successful purchase it shows
// while endless no-ads is owned; failed purchases change nothing.
class NoAdsView : public engine::Component {
public:
    void Init();
    void Deinit();

protected:
    void OnDestroy() override;

private:
    void OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& updated);

    bool _following = false;
    QF::Events::Action<Events::PurchaseStateUpdated> _onPurchaseStateUpdated;
};

class SaleView : public BundleView {
public:
    static constexpr const char* SaleNameId = "Windows.SaleWindow.Titles.{0}";
    static constexpr const char* TimerTextId = "Windows.StarterPackWindow.TimerText";

    engine::Handle<SaleTimer> Timer;
    engine::Handle<NoAdsView> NoAdsRoot;
    ImageHandle SaleBackground;
    ImageHandle Coins;
    engine::Handle<BundleAdButtonView> AdButton;
    engine::Handle<BundleFreeButtonView> FreeButton;
    engine::Handle<BundleHardButtonView> HardButton;
    bool isSoftOnly = false;

    void Init(std::shared_ptr<Core::Config::PurchaseInfo> info,
              std::shared_ptr<Core::Config::PurchaseViewInfo> view) override;

protected:
    void OnDestroy() override;
};

// The no-ads pack: the no-ads mark, any other reward and the plus between them.
class NoAdsPackView : public ShopItem {
public:
    TextHandle CurrencyText;
    ObjectHandle Reward;
    ObjectHandle NoAdsReward;
    ObjectHandle PlusIcon;

    void Init(std::shared_ptr<Core::Config::PurchaseInfo> info,
              std::shared_ptr<Core::Config::PurchaseViewInfo> view) override;
};

// The named pictures of the coin packs, each with its back: "ShopSpriteSetup" of
// the windows' bundle, whose entries name sprites of the same bundle.
class ShopSpriteSetup : public engine::Asset {
public:
    static constexpr const char* TypeName = "ShopSpriteSetup";
    explicit ShopSpriteSetup(std::string name = TypeName) : engine::Asset(std::move(name)) {}
    // The bundle documents' reader, registered once.
    static void RegisterReader();

    Dozered::Common::ItemIconSet ShopPackIcons;

    std::shared_ptr<engine::Sprite> GetIcon(const std::string& name) const;
    std::shared_ptr<engine::Sprite> GetBackIcon(const std::string& name) const;
};

// A coin pack's picture and its amount.
class PurchaseView : public engine::Component {
public:
    ImageHandle Back;
    ImageHandle Item;
    TextHandle AmountText;
    std::shared_ptr<const UI::ShopSpriteSetup> ShopSpriteSetup;

    void Init(const Core::Config::PurchaseInfo& info, const Core::Config::PurchaseViewInfo* viewInfo);
    void Deinit();
};

// A coin pack of the shop.
class ShopCurrencyPackView : public ShopItem {
public:
    engine::Handle<PurchaseView> ViewBlock;
    TextHandle PackTitle;
    ObjectHandle NoAdsIcon;

    void Init(std::shared_ptr<Core::Config::PurchaseInfo> info,
              std::shared_ptr<Core::Config::PurchaseViewInfo> view) override;
};

// A price in improvement points ("12"); nothing in the shop reads it.
struct PriceInfo {
    int32_t ImprovementPoints = 0;
    static const PriceInfo Zero;
    // Exactly one comma-separated part that is a whole number; 0 points otherwise.
    static bool TryParse(const std::string& text, PriceInfo& result);
};

}  // namespace Dozered::Shop::UI
