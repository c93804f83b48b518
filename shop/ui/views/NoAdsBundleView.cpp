/*
 * Shows how long an offer removes ads, or hides the view when there is nothing to show; both Init
 * overloads end in SetTime, which decides.
 */
#include "shop/ui/views/NoAdsBundleView.h"

#include "ads/controller/AdvertisementController.h"
#include "core/state/GameState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ui/views/OfferRewards.h"
#include "util/localization/TimeDeltaExtensions.h"

namespace Dozered::Shop::UI {

namespace {

// Without a game state the answer is false, so the offer's period is still shown.
bool IsEndlessNoAdsOwned() {
    auto* state = Core::State::GameState::Instance();
    return state && state->Require<Core::Controller::AdvertisementController>().IsEndlessNoAdsActive();
}

}  // namespace

void NoAdsBundleView::Init(const Core::Config::RewardItemInfoList& rewards) {
    // Has to come before SetTime, which may hide the object again.
    Object()->SetActive(true);
    SetTime(rewards);
}

void NoAdsBundleView::Init(const Core::Config::RewardPackInfo& pack, IconMaterial material) {
    Object()->SetActive(true);
    if (auto* icon = Icon.Get(); icon && material) icon->SetColor(*material);
    SetTime(pack.Rewards);
}

void NoAdsBundleView::SetTime(const Core::Config::RewardItemInfoList& rewards) {
    const auto* noAds = OfferRewards::First(rewards, Core::Config::RewardItemType::NoAds);
    if (!noAds || noAds->Value == 0 || IsEndlessNoAdsOwned()) {
        Object()->SetActive(false);
        return;
    }
    const int32_t minutes = noAds->Value;
    // Exactly 7,200,000 minutes is still written as a period; 7,200,001 is endless.
    const bool endless = minutes > EndlessMinutes;
    // The two labels swap only if there is a separate endless one. Otherwise TimeText stays
    // visible and carries the endless sign or phrase itself.
    if (auto* endlessText = EndlessTimeText.Get()) {
        endlessText->Object()->SetActive(endless);
        if (auto* time = TimeText.Get()) time->Object()->SetActive(!endless);
    }
    if (!endless) {
        ShopUiParts::SetText(TimeText, QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(
                                           QF::Utils::TimeDelta::FromMin(static_cast<float>(minutes))));
        return;
    }
    ShopUiParts::SetText(TimeText, UseInfiniteSymbol ? std::string(Infinite) : ShopUiParts::Translate(ForeverNoAdsId));
}

}  // namespace Dozered::Shop::UI
