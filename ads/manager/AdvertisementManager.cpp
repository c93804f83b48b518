/*
 * Answers questions about ad placements and starts their ads by passing a looked-up name to the ad
 * controller, which holds the counts, caps and cooldowns. The object itself keeps just the
 * placement handlers and an initialised flag. The constructor creates the handlers, and Init has
 * to follow before they know their service. A request to show an ad passes CanShowAd first; a
 * refusal is logged with its reason, while an accepted one announces the ad window and hands the
 * completion callback to the controller.
 */
#include "ads/manager/AdvertisementManager.h"

#include <array>
#include <utility>

#include "ads/controller/AdvertisementController.h"
#include "core/events/AdEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/RandomBoosterController.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/Demangle.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Manager {

using Core::Controller::AdvertisementController;
using Core::State::GameState;
using ::Dozered::Ads::AdSkippedReason;
using ::Dozered::Common::Enum::AdType;

namespace {

// PostLevelBoost and TaskWindowReward have no entry, so lookups for them find no name and the
// queries fall back to false, zero or null. The array size is written out and has to grow with the
// list, since an eleventh entry would not compile.
constexpr std::array<std::pair<AdPlacementType, const char*>, 10> PlacementNames{{
    {AdPlacementType::Life, "energy_refill"},
    {AdPlacementType::SponsorChest, "reward_chest"},
    {AdPlacementType::PreLevelBoost, "pre_level_boost"},
    {AdPlacementType::ReplayBoosterRecommendation, "replay_booster_recommendation"},
    {AdPlacementType::Upgrade, "upgrade"},
    {AdPlacementType::InterstitialEndOfLevel, "interstitial_end_of_level"},
    {AdPlacementType::InterstitialFailedLevel, "interstitial_failed_level"},
    {AdPlacementType::InterstitialLevelLeft, "interstitial_level_left"},
    {AdPlacementType::AdOffer, "ad_offer"},
    {AdPlacementType::MultiplicationRewards, "multiplication_reward"},
}};

Core::Controller::RandomBoosterController* RandomBoosters() {
    auto* state = GameState::Instance();
    return state ? state->Get<Core::Controller::RandomBoosterController>() : nullptr;
}

}  // namespace

// The handlers are only created here; they get their reference to the service in Init. The
// interstitial load is skipped when no game state exists yet.
AdvertisementManager::AdvertisementManager() {
    SetName("AdvertisementManager");
    _placementHandlers.push_back(std::make_unique<SponsorRewardPlacementHandler>());
    _placementHandlers.push_back(std::make_unique<DoubleRewardPlacementHandler>());
    if (auto* ac = Ac()) ac->TryLoadInterstitial();
}

AdvertisementController* AdvertisementManager::Ac() {
    auto* state = GameState::Instance();
    return state ? state->Get<AdvertisementController>() : nullptr;
}

void AdvertisementManager::Init() {
    // Set before the loop, so a handler that asks IsInitialised() during its own Init already sees
    // true.
    _initialised = true;
    for (auto& handler : _placementHandlers) handler->Init(*this);
}

void AdvertisementManager::DeInit() {
    BaseManager::DeInit();
    // An ad callback can capture this service, as the sponsor chest's does, so the controller is
    // told to reset its callbacks before the handlers are shut down.
    if (auto* ac = Ac()) ac->ResetAdCallbacks();
    for (auto& handler : _placementHandlers) handler->DeInit();
}

void AdvertisementManager::LogHandlerNotFound(const char* typeName) {
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Manager, "AdvertisementManager.GetPlacementHandler: PlacementHandler " +
                                                                   QF::Utils::ShortTypeName(typeName) + " is not found");
}

// The result of TryShowAd is dropped here, so when the ad is refused neither the handler nor
// onComplete hears anything.
void AdvertisementManager::TryRequestAd_SponsorChest(std::function<void(bool success)> onComplete) {
    TryShowAd(AdPlacementType::SponsorChest, [this, onComplete = std::move(onComplete)](bool success) {
        if (auto* sponsor = GetPlacementHandler<SponsorRewardPlacementHandler>()) sponsor->OnSponsorChestAdComplete(success);
        if (onComplete) onComplete(success);
    });
}

std::optional<std::vector<std::shared_ptr<Core::Config::RewardItemInfo>>> AdvertisementManager::GetPlaceReward(
    AdPlacementType type) const {
    const auto name = GetPlacementName(type);
    auto* ac = Ac();
    if (!name || !ac) return std::nullopt;
    const auto drawn = ac->GetPlacementReward(*name, -1);
    if (!drawn) return std::nullopt;
    // A draw without items comes back as an empty vector; nullopt is kept for a missing name,
    // controller or draw.
    return std::vector<std::shared_ptr<Core::Config::RewardItemInfo>>(drawn->begin(), drawn->end());
}

bool AdvertisementManager::ShownInterstitialForShopToday() const {
    for (const auto type : {AdPlacementType::InterstitialFailedLevel, AdPlacementType::InterstitialLevelLeft,
                            AdPlacementType::InterstitialEndOfLevel})
        if (IsPlacementShownToday(type)) return true;
    return false;
}

// Turns false again once the ad shop counts as shown today, even if further interstitials follow.
bool AdvertisementManager::NeedToShowShopByAd() const {
    auto* ac = Ac();
    return ShownInterstitialForShopToday() && ac && !ac->IsAdShopShownToday();
}

std::optional<std::string> AdvertisementManager::GetPlacementName(AdPlacementType type) {
    for (const auto& [kind, name] : PlacementNames)
        if (kind == type) return std::string(name);
    return std::nullopt;
}

const Core::Config::PlacementInfo* AdvertisementManager::GetPlacementInfo(AdPlacementType type) const {
    const auto name = GetPlacementName(type);
    auto* ac = Ac();
    return name && ac ? ac->GetPlacementInfo(*name) : nullptr;
}

bool AdvertisementManager::CanShowAd(AdPlacementType type) const {
    AdSkippedReason reason;
    return CanShowAd(type, reason);
}

bool AdvertisementManager::CanShowAd(AdPlacementType type, AdSkippedReason& reason) const {
    auto* ac = Ac();
    // This branch sets the reason itself because the controller is not asked; otherwise filling it
    // in is left to the controller's CanShowAd.
    if (!GetPlacementInfo(type) || !ac) {
        reason = AdSkippedReason::InternalErrorAdManagerPlacementInfoNotFound;
        return false;
    }
    // The name cannot be empty here: GetPlacementInfo returns null for a kind without one, and
    // that case has already left above.
    return ac->CanShowAd(*GetPlacementName(type), reason);
}

bool AdvertisementManager::TryShowAd(AdPlacementType type, std::function<void(bool success)> onComplete) {
    AdSkippedReason reason;
    auto* ac = Ac();
    if (!CanShowAd(type, reason)) {
        // The info is null when the kind has no name or the controller knows no such placement.
        // PostLevelBoost, for example, is logged as an Interstitial with an empty name and the
        // placement-info-not-found reason. Without a controller nothing is logged.
        const auto* info = GetPlacementInfo(type);
        if (ac) ac->TryLogAdSkipped(info ? info->Type : AdType::Interstitial, info ? info->Name : std::string(), reason);
        return false;
    }
    QF::Events::EventManager::Fire(::Dozered::Events::AdvertisementWindowOpen{});
    // The controller is non-null at this point, since CanShowAd refuses without one. The wrapper
    // drops the placement name the controller reports and accepts an empty onComplete.
    return ac->TryShowAd(*GetPlacementName(type), [onComplete = std::move(onComplete)](const std::string&, bool success) {
        if (onComplete) onComplete(success);
    });
}

bool AdvertisementManager::IsPlacementAvailable(AdPlacementType type) const {
    const auto name = GetPlacementName(type);
    auto* ac = Ac();
    return name && ac && ac->IsPlacementAvailable(*name);
}

// False also stands for an unknown placement or a missing controller, so it does not prove that an
// ad is on offer. Callers pair it with IsPlacementAvailable, as GetAdStatus does by testing
// availability first.
bool AdvertisementManager::IsPlacementCapped(AdPlacementType type) const {
    const auto name = GetPlacementName(type);
    auto* ac = Ac();
    return name && ac && ac->IsPlacementCapped(*name);
}

int32_t AdvertisementManager::GetRemainingAdCount(AdPlacementType type) const {
    const auto name = GetPlacementName(type);
    auto* ac = Ac();
    return name && ac ? ac->GetRemainingAdCount(*name) : 0;
}

// Zero is returned for an unnamed kind or a missing controller as well, so it cannot be read as
// ready to show by itself.
std::chrono::system_clock::duration AdvertisementManager::GetRemainingCooldown(AdPlacementType type) const {
    const auto name = GetPlacementName(type);
    auto* ac = Ac();
    return name && ac ? ac->GetRemainingCooldown(*name) : std::chrono::system_clock::duration::zero();
}

int32_t AdvertisementManager::GetAdTotalWatchCount(AdPlacementType type) const {
    const auto name = GetPlacementName(type);
    auto* ac = Ac();
    return name && ac ? ac->GetPlacementTotalWatchCount(*name) : 0;
}

bool AdvertisementManager::IsPlacementShownToday(AdPlacementType type) const {
    const auto name = GetPlacementName(type);
    auto* ac = Ac();
    return name && ac && ac->IsPlacementShownToday(*name);
}

bool AdvertisementManager::IsPreLevelAdBoostPlacementAvailable() const {
    auto* boosters = RandomBoosters();
    // The booster conditions come first and short-circuit, so the placement is not queried on a
    // level that has no booster to give.
    return boosters && boosters->IsEnabledRandomBoosterOnCurrentLevel() &&
           boosters->HasNotForceSelectedUnlockedBoosters() && IsPlacementAvailable(AdPlacementType::PreLevelBoost) &&
           !IsPlacementCapped(AdPlacementType::PreLevelBoost);
}

bool AdvertisementManager::HasEarnedAllPreLevelAdBoost() const {
    auto* boosters = RandomBoosters();
    return boosters && boosters->SelectedMaxAdBoosters();
}

// An empty list means either that no booster was earned or that there is no booster controller.
std::vector<::Dozered::Common::Enum::BoosterType> AdvertisementManager::CurrentPreLevelAdBoost() const {
    auto* boosters = RandomBoosters();
    return boosters ? boosters->SelectedPreLevelAdBoosters() : std::vector<::Dozered::Common::Enum::BoosterType>{};
}

// As with the other request methods, onFinish runs only if an ad was started; a caller that waits
// for it gets no call after a refusal.
void AdvertisementManager::TryShowPreLevelAdBoost(std::function<void(bool success)> onFinish) {
    TryShowAd(AdPlacementType::PreLevelBoost, std::move(onFinish));
}

// The Life kind maps to the "energy_refill" placement, which is the name the controller receives.
void AdvertisementManager::TryRequestAd_Energy(std::function<void(bool success)> onComplete) {
    TryShowAd(AdPlacementType::Life, std::move(onComplete));
}

}  // namespace Dozered::Manager
