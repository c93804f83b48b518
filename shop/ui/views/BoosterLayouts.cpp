/*
 * Puts an offer's booster rewards on icon views. BoostersGrid and CrossPromoBoostersView pick out
 * the boosters, choose a preset by their number, hide the presets and show the chosen one.
 * BoostersGrid then hands the list to the preset's TypedBoosterGrid, which splits it by category
 * among initializers, or fills the icons through FillBoosterIcons; CrossPromoBoostersView fills
 * its own. Each path ends in ShowIcon, which skips an unset handle. BoosterIconInitializer keeps
 * the old positions of shifted icons between calls, so ResetPreset has to run before the next
 * Init, as TypedBoosterGrid makes sure.
 */
#include "shop/ui/views/BoosterLayouts.h"

#include <algorithm>
#include <string>

#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "engine/core/GameObject.h"
#include "shop/ui/views/NoAdsBundleView.h"
#include "shop/ui/views/OfferRewards.h"
#include "ui/common/art/UiArt.h"

namespace Dozered::Shop::UI {

using Common::Enum::BoosterType;
using Common::Enum::BoosterTypeExtensions;
using Core::Config::RewardItemInfoList;
using Core::Config::RewardItemType;

namespace {

// The booster's drawn icon, or the setup's plain one while the drawn ones have not loaded.
Picture BoosterPicture(const ShopMultiBoosterSpriteSetup* sprites, BoosterType type) {
    if (auto drawn = Common::UI::UiArt::Find(Common::UI::UiArt::BoosterPicture(Common::BoosterTypeFactory::ConvertToString(type))))
        return drawn;
    // The result can be null: FillBoosterIcons then leaves the icon hidden, while the other
    // callers pass the null on to the view.
    return sprites ? sprites->GetSingleBoostSprite(type) : nullptr;
}

void HideIcon(const BoosterViewHandle& icon) {
    if (auto* view = icon.Get()) view->Object()->SetActive(false);
}

void ShowIcon(const BoosterViewHandle& icon, const Core::Config::RewardItemInfo& reward, Picture picture,
              IconMaterial material) {
    auto* view = icon.Get();
    if (!view) return;
    view->Object()->SetActive(true);
    view->Init(reward.Value, std::move(picture), material, reward.Type);
}

// Passed to ChoosePreset as the measure of a preset, so one chooser can serve both preset types.
template <class Preset>
size_t IconCount(const Preset& preset) {
    return preset.BoosterIcons.size();
}

}  // namespace

void FillBoosterIcons(const std::vector<BoosterViewHandle>& icons, const RewardItemInfoList& boosters,
                      const ShopMultiBoosterSpriteSetup* sprites, IconMaterial material) {
    for (size_t i = 0; i < icons.size(); ++i) {
        HideIcon(icons[i]);
        // Icon i belongs to reward i, so a skipped reward leaves a gap: with an unknown name
        // second of three, icon 1 stays hidden and the third reward still lands on icon 2.
        if (i >= boosters.size() || !boosters[i]) continue;
        BoosterType type{};
        if (!ShopMultiBoosterSpriteSetup::TryParse(boosters[i]->Name, type)) continue;
        Picture picture = BoosterPicture(sprites, type);
        if (!picture) continue;
        ShowIcon(icons[i], *boosters[i], std::move(picture), material);
    }
}

// ---- icon initializer ------------------------------------------------------------

bool BoosterIconInitializer::IsTimerVisible() const {
    auto* timer = Timer.Get();
    return timer && timer->Object()->ActiveSelf();
}

// Touches only the icons that have a reward: with 4 rewards and 6 icons, icons 4 and 5 keep their
// state, so hiding them is left to ResetPreset. Rewards beyond the last icon are dropped, an
// endless one included.
void BoosterIconInitializer::Init(const RewardItemInfoList& rewards, IconMaterial material) {
    const size_t count = std::min(rewards.size(), BoosterIcons.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& reward = rewards[i];
        if (!reward) continue;
        const BoosterType type = Common::BoosterTypeFactory::Parse(reward->Name);
        Picture picture = BoosterPicture(ShopIconsBoosterSprites.get(), type);
        ShowIcon(BoosterIcons[i], *reward, std::move(picture), material);
        // Once the timer is active, later endless rewards leave it alone, so the first one that
        // made it visible sets the period shown.
        if (reward->Type == RewardItemType::EndlessBooster && !IsTimerVisible())
            if (auto* timer = Timer.Get()) timer->SetupStaticTimer(reward.get());
    }
    if (!IsTimerVisible()) return;
    // Saves where each marked icon stood before moving it. A second Init without ResetPreset would
    // save the shifted places as the originals, and the icons would creep further each time. With
    // an offset of 30, (10, 20) becomes (10, 50), and ResetPreset puts back (10, 20).
    _positions.clear();
    for (const auto& marked : BoostersCanBeOffsetByTimer) {
        auto* rect = marked.Get();
        // An unset handle still takes a slot, because ResetPreset matches positions to icons by
        // index.
        _positions.push_back(rect ? rect->AnchoredPosition() : engine::Vector2{});
        if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vector2{0, BoosterYOffset});
    }
}

void BoosterIconInitializer::ResetPreset() {
    // The restore depends on the timer still being visible, so it has to come before the timer is
    // given null below.
    if (IsTimerVisible()) {
        // The smaller size also covers a timer that was visible before any Init, when no positions
        // are saved yet.
        const size_t count = std::min(_positions.size(), BoostersCanBeOffsetByTimer.size());
        for (size_t i = 0; i < count; ++i)
            if (auto* rect = BoostersCanBeOffsetByTimer[i].Get()) rect->SetAnchoredPosition(_positions[i]);
        _positions.clear();
    }
    if (auto* timer = Timer.Get()) timer->SetupStaticTimer(nullptr);
    for (const auto& icon : BoosterIcons) HideIcon(icon);
}

void BoosterIconInitializer::Collect() {
    // Emptied first so that collecting again does not list the same icons twice.
    BoosterIcons.clear();
    for (auto* view : Object()->GetComponentsInChildren<BundleBoosterView>(true))
        BoosterIcons.push_back(view->HandleAs<BundleBoosterView>());
    auto* timer = Object()->GetComponentInChildren<Economy::Boosters::EndlessBoosterTimer>(true);
    // With no timer among the children the handle is reset, so an earlier one does not linger.
    Timer = timer ? timer->HandleAs<Economy::Boosters::EndlessBoosterTimer>() : TimerHandle{};
}

// ---- six-image initializer -------------------------------------------------------

void BoosterIcon6ImagesInitializer::Init(const RewardItemInfoList& rewards, IconMaterial material) {
    auto* inner = InnerInitializer.Get();
    // The inner initializer runs even for a single reward, since it is the one that sets up the
    // timer; its icons are hidden again below in favour of the big one.
    if (inner) inner->Init(rewards, material);
    // A lone null entry does not count as single, so the dereference further down is always valid.
    const bool single = rewards.size() == 1 && rewards.front();
    if (auto* big = BigBoosterView.Get()) big->Object()->SetActive(single);
    if (!single) return;
    if (inner)
        for (const auto& icon : inner->BoosterIcons) HideIcon(icon);
    const auto& reward = *rewards.front();
    const BoosterType type = Common::BoosterTypeFactory::Parse(reward.Name);
    // The big icon takes its picture straight from the inner initializer's setup, without looking
    // for the drawn art first; without an inner initializer or a setup the picture is null.
    const auto* sprites = inner ? inner->ShopIconsBoosterSprites.get() : nullptr;
    ShowIcon(BigBoosterView, reward, sprites ? sprites->GetSingleBoostSprite(type) : nullptr, material);
}

void BoosterIcon6ImagesInitializer::ResetPreset() {
    if (auto* inner = InnerInitializer.Get()) inner->ResetPreset();
    HideIcon(BigBoosterView);
}

// ---- typed grid --------------------------------------------------------------------

void TypedBoosterGrid::Init(const RewardItemInfoList& boosterRewards, IconMaterial material) {
    // All resets finish before the first Init, so resetting one initializer cannot wipe icons
    // another has just filled, should they share any.
    for (const auto& entry : BoosterInitializerEntries)
        if (auto* initializer = entry.Initializer.Get()) initializer->ResetPreset();
    for (const auto& entry : BoosterInitializerEntries) {
        auto* initializer = entry.Initializer.Get();
        if (!initializer) continue;
        // An initializer whose category has no rewards still gets an empty list. Rewards of a
        // category without an entry are not shown.
        RewardItemInfoList ofCategory;
        for (const auto& reward : boosterRewards) {
            if (!reward) continue;
            const BoosterType type = BoosterTypeExtensions::GetBoosterTypeByName(reward->Name);
            if (BoosterTypeExtensions::GetBoosterCategory(type) == entry.Category) ofCategory.push_back(reward);
        }
        initializer->Init(ofCategory, material);
    }
}

// ---- grid ------------------------------------------------------------------------------

void BoostersGrid::Init(const Core::Config::RewardPackInfo& pack, IconMaterial material) {
    const auto boosters = OfferRewards::Boosters(pack.Rewards);
    auto* preset = OfferRewards::ChoosePreset(Presets, boosters.size(), IconCount<BoostersPreset>);
    // With no preset to use, the view stays as it was, since nothing has been hidden yet.
    if (!preset) return;
    for (const auto& each : Presets) ShopUiParts::SetVisible(each.PresetObjects, false);
    ShopUiParts::SetVisible(preset->PresetObjects, true);
    // With a typed grid, the preset's own icon list only serves to choose the preset; the grid's
    // initializers do the filling.
    if (auto* grid = preset->grid.Get()) {
        grid->Init(boosters, material);
        return;
    }
    FillBoosterIcons(preset->BoosterIcons, boosters, BoosterSprites.get(), material);
}

// ---- cross-promotion -------------------------------------------------------------------

void CrossPromoBoostersView::Init(const RewardItemInfoList& rewards) {
    // Empty rewards leave whatever was shown before untouched.
    if (rewards.empty()) return;
    const auto boosters = OfferRewards::Boosters(rewards);
    auto* preset = OfferRewards::ChoosePreset(Presets, boosters.size(), IconCount<CrossPromoBoosterPreset>);
    if (!preset) return;
    for (const auto& each : Presets) ShopUiParts::SetVisible(each.PresetObjects, false);
    if (auto* noAds = NoAdsView.Get()) noAds->Init(rewards);

    ShopUiParts::SetVisible(BoosterBlock, !boosters.empty());
    ShopUiParts::SetVisible(preset->PresetObjects, true);
    // Hidden up front because the loop below only reaches as many icons as there are usable
    // rewards.
    for (const auto& icon : preset->BoosterIcons) HideIcon(icon);
    // Counts icons filled rather than rewards seen, so an unknown name leaves no gap: if the
    // second of three is skipped, the third takes icon 1, unlike in FillBoosterIcons.
    size_t shown = 0;
    for (const auto& reward : boosters) {
        if (shown >= preset->BoosterIcons.size()) break;
        BoosterType type{};
        if (!ShopMultiBoosterSpriteSetup::TryParse(reward->Name, type)) continue;
        Picture picture = BoosterPicture(BoosterSprites.get(), type);
        ShowIcon(preset->BoosterIcons[shown++], *reward, std::move(picture), std::nullopt);
    }
    // Null when there is no endless booster, so a period from an earlier offer is not passed on
    // again.
    if (auto* timer = preset->Timer.Get()) timer->SetupStaticTimer(OfferRewards::First(boosters, RewardItemType::EndlessBooster));

    if (auto* only = NoAdsOnlyView.Get(); only && UseSmallTemplate) {
        if (!OfferRewards::First(rewards, RewardItemType::NoAds)) {
            only->Object()->SetActive(false);
        } else {
            // The small template is for offers whose sole reward is no-ads; its view then replaces
            // the default block.
            const bool alone = rewards.size() == 1;
            only->Object()->SetActive(alone);
            if (alone) {
                only->Init(rewards);
                ShopUiParts::SetVisible(DefaultBlockRoot, false);
            }
        }
    }
    const auto* coins = OfferRewards::First(rewards, RewardItemType::Currency);
    ShopUiParts::SetVisible(CoinsBlock, coins != nullptr);
    if (coins) ShopUiParts::SetText(CurrencyText, std::to_string(coins->Value));
    // The view has its own timer beside the preset's, and both get the first endless booster of
    // the offer.
    if (auto* timer = Timer.Get()) timer->SetupStaticTimer(OfferRewards::First(rewards, RewardItemType::EndlessBooster));
}

}  // namespace Dozered::Shop::UI
