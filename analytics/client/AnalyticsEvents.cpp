#include "analytics/client/AnalyticsEvents.h"

#include <cmath>
#include <stdexcept>

#include "core/context/Configs.h"

namespace Dozered::Analytics {

namespace {

using P = AnalyticsProperties;

int64_t I(int32_t value) { return value; }

const char* AdTypeName(int type) {
    switch (type) {
        case 0: return "RewardedVideo";
        case 1: return "Interstitial";
        case 2: return "Banner";
        default: return "Unknown";
    }
}

std::string ReviewType(bool native) {
    if (!native) return "ingame";
    const auto& identity = Context::Configs::Identity();
    if (identity.store == engine::StoreFlavour::GooglePlay) return "GP";
    if (identity.platform == engine::RuntimePlatform::IPhonePlayer) return "IOS";
    return "unknown";
}

}  // namespace

std::string ToName(Rating rating) {
    static const char* const names[] = {"Good", "Bad", "Skipped", "NativeUnknown"};
    auto index = static_cast<int32_t>(rating);
    return index >= 0 && index < 4 ? names[index] : std::to_string(index);
}

std::string ToName(CanShowRateWindowResult result) {
    static const char* const names[] = {"CanShow",
                                        "SkipNoInternet",
                                        "SkipNotFinishedLevelOnFirstTime",
                                        "SkipAlreadyRated",
                                        "SkipNotFilledProgressRequirements",
                                        "SkipNotEnoughLevelsBetweenRateWindowCalls",
                                        "SkipNotEnough",
                                        "SkipUnknownReason",
                                        "SkipFeatureDisabled",
                                        "NoAvailableTrigger",
                                        "DifferentTriggerType"};
    auto index = static_cast<int32_t>(result);
    return index >= 0 && index < 11 ? names[index] : std::to_string(index);
}

std::string ToName(Events::RandomBoosterUsage usage) {
    static const char* const names[] = {"Unknown", "No", "Skipped", "Applied"};
    auto index = static_cast<int32_t>(usage);
    return index >= 0 && index < 4 ? names[index] : std::to_string(index);
}

std::string ToName(Common::LevelFinishReason reason) {
    static const char* const names[] = {"None", "LevelWon", "LevelLost", "PlayerLeft", "Cheat", "PausedOrClosedApp"};
    auto index = static_cast<int32_t>(reason);
    return index >= 0 && index < 6 ? names[index] : std::to_string(index);
}

MergingAnalyticsEvent::MergingAnalyticsEvent(std::string name, AnalyticsProperties own, const AnalyticsProperties& merged)
    : BasicAnalyticsEvent(std::move(name), std::move(own)) {
    for (const auto& [key, value] : merged)
        if (!_properties.emplace(key, value).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

AbTestFinished::AbTestFinished(const std::string& testName, const std::string& groupName, const std::string& reason)
    : BasicAnalyticsEvent("ab_test_finished", P{{"ab_test_name", testName}, {"ab_test_group", groupName}, {"reason", reason}}) {}

AbTestStartedEvent::AbTestStartedEvent(const std::string& testName, const std::string& groupName, const std::string& reason)
    : BasicAnalyticsEvent("ab_test_started", P{{"ab_test_name", testName}, {"ab_test_group", groupName}, {"reason", reason}}) {}

AdRevenueEvent::AdRevenueEvent(int32_t cents)
    : BasicAnalyticsEvent(cents < 100 ? "ad_revenue_" + std::to_string(cents) + "cents"
                                      : "ad_revenue_" + std::to_string(cents / 100) + "dollar") {}

ApplicationClosedEvent::ApplicationClosedEvent(const std::string& reason, const std::string& source)
    : BasicAnalyticsEvent("app_closed", P{{"reason", reason}, {"source", source}}) {}

BannerWatchedEvent::BannerWatchedEvent(bool inHouse, const ImpressionData& impressionData)
    : MergingAnalyticsEvent("ad_banner", P{{"type", AdTypeName(2)}, {"ad_source", inHouse ? "velloran" : "mediation"}},
                            impressionData) {}

BoosterPurchased::BoosterPurchased(BoosterType type, float count, int32_t price)
    : BasicAnalyticsEvent("purchase_boost", P{{"spent_hard", I(price)},
                                              {"boosts_in_hard", I(price)},
                                              {"reason", "purchase_boost"},
                                              {"type", AnalyticsHelper::BoosterTypeToPropertyName(type)},
                                              {"boosts_" + AnalyticsHelper::BoosterTypeToPropertyName(type), count}}) {}

BrainCloudLoginEvent::BrainCloudLoginEvent(const std::string& authenticationType, bool result, const std::string& window)
    : BasicAnalyticsEvent("braincloud_login", P{{"source", authenticationType}, {"result", result}, {"window", window}}) {}

BrainCloudQuitEvent::BrainCloudQuitEvent(const std::string& authenticationType, bool result)
    : BasicAnalyticsEvent("braincloud_quit_login", P{{"source", authenticationType}, {"result", result}}) {}

BuyButtonClicked::BuyButtonClicked(const std::string& productId)
    : BasicAnalyticsEvent("click_buy_button", P{{"product_id", productId}}) {}

ClickAccuracyGameGetButton::ClickAccuracyGameGetButton(float result, const std::string& contentType)
    : BasicAnalyticsEvent("coins_mult_mini_game", P{{"result", result}, {"content_type", contentType}}) {}

ConfigVersionUpdatedEvent::ConfigVersionUpdatedEvent(const std::string& previousVersion, const std::string& currentVersion,
                                                     const std::string& startVersion)
    : BasicAnalyticsEvent("config_update", P{{"previous_version", previousVersion},
                                             {"current_version", currentVersion},
                                             {"start_version", startVersion}}) {}

ConsentEvent::ConsentEvent(const std::string& trigger, const std::string& result)
    : BasicAnalyticsEvent("consent_update", P{{"trigger", trigger}, {"result", result}}) {}

CrossPromoWindowsOpened::CrossPromoWindowsOpened(const std::string& promoId, const std::string& project,
                                                 const std::string& source)
    : BasicAnalyticsEvent("promo_window_opened", P{{"open_reason", source}, {"promo_id", promoId}, {"project", project}}) {}

DownloadEvent::DownloadEvent(bool finished, const std::string& episodeName, bool metaContent)
    : BasicAnalyticsEvent(finished ? "episode_download_finished" : "episode_download_started",
                          P{{"type", metaContent ? "meta_content" : "content"}, {"episode_name", episodeName}}) {}

EcpmUpdated::EcpmUpdated(double result) : BasicAnalyticsEvent("ecpm_updated", P{{"result", result}}) {}

EnergyDepletedEvent::EnergyDepletedEvent(int32_t count, bool userTriggered)
    : BasicAnalyticsEvent("no_energy", P{{"count", I(count)}, {"source", userTriggered ? "level_start" : "level_end"}}) {}

EocClicked::EocClicked() : BasicAnalyticsEvent("eoc_clicked") {}
PrivacyOpened::PrivacyOpened() : BasicAnalyticsEvent("privacy_opened") {}
PrivacyConfirmed::PrivacyConfirmed() : BasicAnalyticsEvent("privacy_confirmed") {}
AttWindowOpenEvent::AttWindowOpenEvent() : BasicAnalyticsEvent("custom_att_window_opened") {}
AttWindowAcceptEvent::AttWindowAcceptEvent() : BasicAnalyticsEvent("custom_att_window_confirmed") {}
AttWindowNativeEvent::AttWindowNativeEvent(bool success) : BasicAnalyticsEvent("att_window_native", P{{"allow", success}}) {}

EpisodeChangedEvent::EpisodeChangedEvent(const std::string& previousEpisode, const std::string& nextEpisode)
    : BasicAnalyticsEvent("episode_changed", P{{"previous_episode", previousEpisode}, {"current_episode", nextEpisode}}) {}

EpisodeLevelChanged::EpisodeLevelChanged() : BasicAnalyticsEvent("episode_level_changed") {}

FacebookOpen::FacebookOpen(bool success) : BasicAnalyticsEvent("facebook_open", P{{"facebook_open", success}}) {}

ForceUpdateWindowShown::ForceUpdateWindowShown(const std::string& currentVersion, const std::string& reasonName)
    : BasicAnalyticsEvent("min_version", P{{"version", currentVersion}, {"reason", reasonName}}) {}

InterstitialAdSkipped::InterstitialAdSkipped(const std::string& placement, const std::string& reasonName)
    : BasicAnalyticsEvent("ad_interstitial_skipped", P{{"ad_placement", placement}, {"error_code", reasonName}}) {}

InterstitialAdStarted::InterstitialAdStarted(const std::string& placement)
    : BasicAnalyticsEvent("ad_interstitial_started", P{{"ad_placement", placement}}) {}

InterstitialAdWatched::InterstitialAdWatched(int32_t dailyWatchCount, const ImpressionData& impressionData)
    : MergingAnalyticsEvent("ad_interstitial", P{{"ad_type", AdTypeName(1)}, {"daily_watch_count", I(dailyWatchCount)}},
                            impressionData) {}

LifePurchased::LifePurchased(int32_t lives, int32_t price, const std::string& reason)
    : BasicAnalyticsEvent("purchase_life", P{{"added_life", I(lives)}, {"spent_hard", I(price)}, {"reason", reason}}) {}

OfferCompletedEvent::OfferCompletedEvent(const std::string& saleName, const std::string& groupId, const std::string& endReason)
    : BasicAnalyticsEvent("offer_completed", P{{"name", saleName}, {"group_id", groupId}, {"end_reason", endReason}}) {}

OfferEndedEvent::OfferEndedEvent(const std::string& saleName, const std::string& groupId, const std::string& reason)
    : BasicAnalyticsEvent("offer_ended", P{{"end_reason", reason}, {"name", saleName}, {"group_id", groupId}}) {}

OfferOpenedEvent::OfferOpenedEvent(const std::string& saleName, const std::string& groupId, const std::string& reason)
    : BasicAnalyticsEvent("offer_opened", P{{"open_reason", reason}, {"name", saleName}, {"group_id", groupId}}) {}

OfferStartedEvent::OfferStartedEvent(const std::string& saleName, const std::string& groupId)
    : BasicAnalyticsEvent("offer_started", P{{"name", saleName}, {"group_id", groupId}}) {}

OfferwallOpen::OfferwallOpen() : BasicAnalyticsEvent("offerwall_open") {}

ProfileAvatarUpdated::ProfileAvatarUpdated(const std::string& avatarId)
    : BasicAnalyticsEvent("profile_avatar_updated", P{{"product_id", avatarId}}) {}

ProfileNameUpdated::ProfileNameUpdated(const std::string& newName)
    : BasicAnalyticsEvent("profile_name_updated", P{{"product_id", newName}}) {}

PromoRewardReceived::PromoRewardReceived(const std::string& promoId, const std::string& promoProject)
    : BasicAnalyticsEvent("promo_reward_received", P{{"promo_project", promoProject}, {"promo_id", promoId}}) {}

PromoWindowButtonClickedEvent::PromoWindowButtonClickedEvent(const std::string& promoId, const std::string& promoProject)
    : BasicAnalyticsEvent("promo_click_play", P{{"promo_project", promoProject}, {"promo_id", promoId}}) {}

PurchaseFailedWindowShownEvent::PurchaseFailedWindowShownEvent(const std::string& failReason)
    : BasicAnalyticsEvent("purchase_failed_window_shown", P{{"content_type", failReason}}) {}

PurchaseStartEvent::PurchaseStartEvent(const std::string& orderId)
    : BasicAnalyticsEvent("purchase_started", P{{"order_id", orderId}}) {}

PushWindowEvent::PushWindowEvent(const std::string& source, const std::string& contentType, const std::string& result)
    : BasicAnalyticsEvent("push_window", P{{"source", source}, {"content_type", contentType}, {"result", result}}) {}

RateDialogEvent::RateDialogEvent(bool native, Rating rating, const std::string& triggerName, const std::string& rateId)
    : BasicAnalyticsEvent("rate_window", P{{"type", ReviewType(native)},
                                           {"rating", ToName(rating)},
                                           {"trigger", triggerName},
                                           {"rate_id", rateId}}) {}

RateWindowSkippedEvent::RateWindowSkippedEvent(CanShowRateWindowResult reason, const std::string& triggerName,
                                               const std::optional<std::string>& rateId)
    : BasicAnalyticsEvent("rate_window_skipped",
                          P{{"reason", ToName(reason)}, {"trigger", triggerName}, {"rate_id", rateId.value_or("")}}) {}

RewardedAdStarted::RewardedAdStarted(const std::string& source)
    : BasicAnalyticsEvent("ad_rewarded_video_started", P{{"source", source}}) {}

RewardedAdWatched::RewardedAdWatched(int32_t dailyWatchCount, const ImpressionData& impressionData)
    : MergingAnalyticsEvent("ad_rewarded_video", P{{"ad_type", AdTypeName(0)}, {"daily_watch_count", I(dailyWatchCount)}},
                            impressionData) {}

RewardReceivedEvent::RewardReceivedEvent(const std::string& source,
                                         const std::vector<std::shared_ptr<Core::Rewards::RewardItem>>& rewards)
    : BasicAnalyticsEvent("reward_received", P{{"source", source}}) {
    AnalyticsHelper::LogRewardToProps(&_properties, &rewards);
}

SaveFailed::SaveFailed(const std::string& result) : BasicAnalyticsEvent("save_failed", P{{"result", result}}) {}

ShopOpen::ShopOpen(bool momentOfNeed, const std::string& source)
    : BasicAnalyticsEvent("shop_open", P{{"moment_of_need", momentOfNeed}, {"source", source}}) {}

TapjoyRewardReceived::TapjoyRewardReceived(float revenue, int32_t rewardsReceived)
    : BasicAnalyticsEvent("tapjoy_reward_received", P{{"revenue", revenue}, {"tapjoy_rewards_received", I(rewardsReceived)}}) {}

UpgradePurchasedEvent::UpgradePurchasedEvent(int32_t levelIndex, const std::string& upgradeName, int32_t upgradeLevel,
                                             int32_t cost, bool freeByAd)
    : BasicAnalyticsEvent("upgrade_bought", P{{"level_number", I(levelIndex)},
                                              {"upgrade_name", upgradeName},
                                              {"upgrade_number", I(upgradeLevel)},
                                              {"upgrade_cost", I(cost)},
                                              {"free_by_ad", freeByAd}}) {}

UpgradeWindowOpenedEvent::UpgradeWindowOpenedEvent(const std::string& source)
    : BasicAnalyticsEvent("upgrades_shop_opened", P{{"source", source}}) {}

LevelStartedEvent::LevelStartedEvent(const Facts& f)
    : BasicAnalyticsEvent("level_start",
                          P{{"level_number", I(f.GlobalLevelIndex + 1)},
                            {"replay", f.StartedFromReplayWindow},
                            {"random_boost_option", ToName(f.RandomBoosterUsage)},
                            {"designed_with_tips", f.DesignedWithTips},
                            {"recommended_boost_used", f.RecommendedBoosterUsed},
                            {"difficulty", I(f.Difficulty)},
                            {"timer", f.Timer},
                            {"target_real", I(f.Target)},
                            {"episode", AnalyticsHelper::GetEpisodeName(f.LevelId.RestaurantName(), f.PrestigeRound)},
                            {"upgrade_shop_recommended_items", I(f.UpgradeShopRecommendedItems)},
                            {"upgrade_shop_available_items", I(f.UpgradeShopAvailableItems)},
                            {"streak_series_counter", I(f.StreakSeriesCounter)}}) {
    if (f.PrestigeRound > 0) {
        _name = "prestige_level_start";
        _properties["prestige_round"] = I(f.PrestigeRound);
    }
    AnalyticsHelper::LogUsedBoostsToProps(_properties, f.UsedBoosters);
    AnalyticsHelper::AddLevelAttemptProperty(_properties, f.LevelId);
}

std::string LevelFinishedEvent::BaseName(Common::LevelFinishReason reason) {
    using R = Common::LevelFinishReason;
    switch (reason) {
        case R::LevelWon: return "level_won";
        case R::LevelLost: return "level_losed";  // the service's spelling
        case R::PlayerLeft: return "level_quit";
        case R::Cheat: return "level_won_cheat";
        case R::PausedOrClosedApp: return "level_suspended";
        default: return "level_finish_unknown";
    }
}

LevelFinishedEvent::LevelFinishedEvent(const Facts& f) : BasicAnalyticsEvent(BaseName(f.FinishReason)) {
    const int64_t earned = int64_t{f.EarnedByBoosterPriceIncrease} + f.EarnedByBoosterTips + f.EarnedByTips +
                           f.EarnedByCombo + f.EarnedByFood;
    const float scaled = static_cast<float>(earned) * f.TotalEarnedMultiplier;
    const int64_t total = std::isfinite(scaled) ? static_cast<int64_t>(std::ceil(scaled)) : 0;
    auto& p = _properties;
    p["episode"] = AnalyticsHelper::GetEpisodeName(f.LevelId.RestaurantName(), f.PrestigeRound);
    p["episode_level_number"] = I(f.LevelId.LevelIndex + 1);
    p["added_hard"] = total;
    p["earned_money_total"] = total;
    p["earned_money_without_boosters"] = int64_t{f.EarnedByTips} + f.EarnedByCombo + f.EarnedByFood;
    p["earned_money_on_dishes"] = I(f.EarnedByFood);
    p["earned_money_on_tips"] = I(f.EarnedByTips);
    p["earned_money_on_orlane_mode_tips"] = I(f.EarnedByBoosterTips);
    p["earned_money_on_combo"] = I(f.EarnedByCombo);
    p["earned_money_on_kings_feast"] = I(f.EarnedByBoosterPriceIncrease);
    p["customers_served"] = I(f.CustomersServed);
    p["customers_lost"] = I(f.CustomersLost);
    p["closeness"] = f.Closeness;
    p["added_tips"] = int64_t{f.EarnedByBoosterTips} + f.EarnedByTips;
    p["level_number"] = I(f.GlobalLevelIndex + 1);
    p["replay"] = f.Replay;
    p["timer"] = f.Timer;
    p["earned_money_bonus"] = I(f.EarnedByDifficultyBonus);
    p["earned_money_total_with_bonus"] = total + f.EarnedByDifficultyBonus;
    p["upgrade_shop_recommended_items"] = I(f.UpgradeShopRecommendedItems);
    p["upgrade_shop_available_items"] = I(f.UpgradeShopAvailableItems);
    p["streak_series_counter"] = I(f.StreakSeriesCounter);
    AnalyticsHelper::AddLevelAttemptProperty(p, f.LevelId);
    AnalyticsHelper::LogUsedBoostsToProps(p, f.UsedBoosters);
    for (const char* category : {"pre_level", "in_level", "post_level"}) {
        int64_t used = 0;
        for (const auto& [type, amount] : f.UsedBoosters)
            if (AnalyticsHelper::BoosterCategoryName(type) == category) used += amount.PurchasedBoostsUsageAmount;
        p[std::string("boosts_") + category + "_used"] = used;
    }
    std::string goal = Common::LevelTargetFactoryExtensions::ConvertToString(f.LevelTarget);
    for (char& c : goal) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    p["goal"] = goal;
    p["difficulty"] = I(f.Difficulty);
    p["random_boost_option"] = ToName(f.RandomBoosterUsage);
    if (f.FinishReason != Common::LevelFinishReason::LevelWon && f.FinishReason != Common::LevelFinishReason::LevelLost)
        p["reason_quit"] = ToName(f.FinishReason);
    if (f.PrestigeRound >= 1) {
        _name = "prestige_" + _name;
        p["prestige_round"] = I(f.PrestigeRound);
    }
}

}  // namespace Dozered::Analytics
