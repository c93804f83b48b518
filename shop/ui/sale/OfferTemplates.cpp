/*
 * Lays out an offer's rewards in one of three templates. Each Init first runs SetupCommonUI, which
 * looks up the sale's art, keeps it in Resources and fills the shared parts, from booster icons to
 * the no-ads and life blocks. Resources is null when the art is missing, so the templates that
 * show coins test it before they go on.
 */
#include "shop/ui/sale/OfferTemplates.h"

#include <string>

#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "core/state/GameState.h"
#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "engine/ui/Image.h"
#include "shop/controller/PurchasesController.h"
#include "shop/offers/SaleArt.h"
#include "shop/ui/views/LifeCounter.h"
#include "shop/ui/views/NoAdsBundleView.h"
#include "shop/ui/views/OfferRewards.h"

namespace Dozered::Shop::UI {

using Core::Common::OfferRewardTextType;
using Core::Config::RewardItemType;

namespace {

// Without a game state or a features config the setting falls back to Enabled, so the header is
// shown.
OfferRewardTextType RewardTextType() {
    auto* state = Core::State::GameState::Instance();
    const auto features = state ? state->Require<Core::Controller::DefsController>().FeaturesInfo() : nullptr;
    return features ? features->OfferRewardTextType : OfferRewardTextType::Enabled;
}

}  // namespace

// The ways to pay are separate flags, so IsIapOffer alone does not rule out an ad, coin or free
// option. Each has to be excluded by itself.
bool OfferTemplateBase::IsRealMoneyOnly(const Core::Config::PurchaseInfo& purchase) {
    return purchase.IsIapOffer() && !purchase.IsAdOffer() && !purchase.IsHardOffer() && !purchase.HasFreeOption;
}

void OfferTemplateBase::SetupCommonUI(const Core::Config::PurchaseInfo& purchase,
                                      const Core::Config::RewardPackInfo& reward) {
    auto* state = Core::State::GameState::Instance();
    Resources =
        state ? state->Require<Core::Controller::PurchasesController>().GetSaleResources(purchase.Name) : nullptr;
    // The lookup above has already replaced Resources, so a failed one also drops the art of an
    // earlier offer instead of reusing it.
    if (!Resources) return;

    const auto boosters = OfferRewards::Boosters(reward.Rewards);
    auto* preset = OfferRewards::ChoosePreset(OfferPresets, boosters.size(),
                                              [](const OfferPreset& p) { return p.BoosterIcons.size(); });
    // All presets are hidden first because an earlier offer may have left another one on. If
    // ChoosePreset finds none, they all stay hidden.
    for (const auto& each : OfferPresets) ShopUiParts::SetVisible(each.PresetObjects, false);
    if (preset) {
        ShopUiParts::SetVisible(preset->PresetObjects, true);
        FillBoosterIcons(preset->BoosterIcons, boosters, BoosterSprites.get(), std::nullopt);
    }

    switch (RewardTextType()) {
        case OfferRewardTextType::Enabled: ShopUiParts::SetVisible(RewardHeaderObject, true); break;
        case OfferRewardTextType::Disabled: ShopUiParts::SetVisible(RewardHeaderObject, false); break;
        case OfferRewardTextType::DisabledWhenSingleIAP:
            // A store price alone hides the header; a store price plus a free option keeps it.
            ShopUiParts::SetVisible(RewardHeaderObject, !IsRealMoneyOnly(purchase));
            break;
    }

    if (auto* timer = Timer.Get()) timer->SetupStaticTimer(OfferRewards::First(reward.Rewards, RewardItemType::EndlessBooster));
    if (auto* noAds = noAdsBlock.Get()) noAds->Init(reward, std::nullopt);
    if (auto* lives = LifeCounterBlock.Get()) lives->Init(reward.Rewards, std::nullopt);
}

void OfferCoinsBlock::Show(const Core::Controller::Sales::SaleItemsAsset& resources, int32_t coins) const {
    ShopUiParts::SetVisible(CoinsBlock, coins > 0);
    // With no coins the old sprite and text can stay, since the block around them is hidden.
    if (coins <= 0) return;
    if (auto* image = Coins.Get()) image->SetSprite(resources.Coins);
    ShopUiParts::SetText(CurrencyText, std::to_string(coins));
}

void BigOfferTemplate::Init(const Core::Config::PurchaseInfo& purchase, const Core::Config::RewardPackInfo& reward) {
    SetupCommonUI(purchase, reward);
    if (Resources) Coins.Show(*Resources, reward.SoftCurrencyCount());
}

void MediumOfferTemplate::Init(const Core::Config::PurchaseInfo& purchase, const Core::Config::RewardPackInfo& reward) {
    SetupCommonUI(purchase, reward);
}

void SmallOfferTemplate::Init(const Core::Config::PurchaseInfo& purchase, const Core::Config::RewardPackInfo& reward) {
    SetupCommonUI(purchase, reward);
    if (!Resources) return;
    // Puts the default block back, as an earlier offer may have hidden it. Only a pack whose
    // single reward is no-ads hides it again: no-ads plus one booster has size 2 and keeps it.
    ShopUiParts::SetVisible(DefaultBlockRoot, true);
    if (auto* only = NoAdsOnlyView.Get()) {
        only->Object()->SetActive(false);
        if (OfferRewards::First(reward.Rewards, RewardItemType::NoAds) && reward.Rewards.size() == 1) {
            only->Init(reward, std::nullopt);
            ShopUiParts::SetVisible(DefaultBlockRoot, false);
        }
    }
    Coins.Show(*Resources, reward.SoftCurrencyCount());
}

}  // namespace Dozered::Shop::UI
