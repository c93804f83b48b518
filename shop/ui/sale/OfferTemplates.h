#pragma once

#include <memory>
#include <vector>

#include "config/model/PurchasesConfig.h"
#include "config/model/RewardPackInfo.h"
#include "engine/core/Component.h"
#include "shop/ui/ShopUiParts.h"
#include "shop/ui/views/BoosterLayouts.h"

namespace Dozered::Core::Controller::Sales {
class SaleItemsAsset;
}

namespace Dozered::Shop::UI {

class LifeCounter;
class NoAdsBundleView;

struct OfferPreset {
    std::vector<BoosterViewHandle> BoosterIcons;
    ObjectHandle PresetObjects;
};

// How an offer's rewards are laid out in the sale window.
class OfferTemplateBase : public engine::Component {
public:
    std::vector<OfferPreset> OfferPresets;
    engine::Handle<NoAdsBundleView> noAdsBlock;
    engine::Handle<LifeCounter> LifeCounterBlock;
    TimerHandle Timer;
    ObjectHandle RewardHeaderObject;
    ImageHandle OfferBackground;
    SpriteSetupHandle BoosterSprites;
    std::shared_ptr<Core::Controller::Sales::SaleItemsAsset> Resources;

    virtual void Init(const Core::Config::PurchaseInfo& purchase, const Core::Config::RewardPackInfo& reward) = 0;

    // A real-money price and no other way to pay.
    static bool IsRealMoneyOnly(const Core::Config::PurchaseInfo& purchase);

protected:
    void SetupCommonUI(const Core::Config::PurchaseInfo& purchase, const Core::Config::RewardPackInfo& reward);
};

// The coins of an offer beside its other rewards.
struct OfferCoinsBlock {
    ObjectHandle CoinsBlock;
    ImageHandle Coins;
    TextHandle CurrencyText;
    ImageHandle CoinsBackground;

    void Show(const Core::Controller::Sales::SaleItemsAsset& resources, int32_t coins) const;
};

// Coins and boosters.
class BigOfferTemplate : public OfferTemplateBase {
public:
    OfferCoinsBlock Coins;
    void Init(const Core::Config::PurchaseInfo& purchase, const Core::Config::RewardPackInfo& reward) override;
};

// Three boosters and no coins.
class MediumOfferTemplate : public OfferTemplateBase {
public:
    void Init(const Core::Config::PurchaseInfo& purchase, const Core::Config::RewardPackInfo& reward) override;
};

// Everything else; a pack of no-ads alone shows it on its own.
class SmallOfferTemplate : public OfferTemplateBase {
public:
    ObjectHandle DefaultBlockRoot;
    OfferCoinsBlock Coins;
    engine::Handle<NoAdsBundleView> NoAdsOnlyView;
    void Init(const Core::Config::PurchaseInfo& purchase, const Core::Config::RewardPackInfo& reward) override;
};

}  // namespace Dozered::Shop::UI
