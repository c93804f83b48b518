/*
 * Maps the optional-feature switches of the configuration to plain members that other code can
 * read. The root object holds one FeaturesInfo by shared pointer, and the mapper fills both
 * through their Describe functions, which pair a member pointer with the key used in the file.
 * Nothing here acts on a switch or checks one against another; the classes only carry the values.
 * Adding a switch takes two edits, the member with its initial value and its line in Describe.
 */
#pragma once

#include <memory>

#include "config/codecs/OfferRewardTextType.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"

namespace Dozered::Core::Config {

// One switch per optional feature; a switch is on only when the file says so.
class FeaturesInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // The initial values here are what a FeaturesInfo holds before anything is parsed into it, so
    // an object created in code has its bool switches off.
    bool CustomAnalytics = false;
    bool Advertisement = false;
    bool AdSystem = false;
    bool AdNetwork = false;
    bool RateDialog = false;
    bool Notifications = false;
    bool CrossPromoAvailable = false;
    bool CustomIapVerification = false;
    bool SendAdjustInAppVerificationParameters = false;
    // The one member that is not a bool, and the one that does not start in an off state: without
    // a value from the file it is Enabled, so it cannot be tested like the switches around it.
    Core::Common::OfferRewardTextType OfferRewardTextType = Core::Common::OfferRewardTextType::Enabled;
    bool AnonymousLogin = false;
    bool FacebookLogin = false;
    bool GoogleLogin = false;
    bool AppleLogin = false;
    bool GameCenterLogin = false;
    // Only QA builds honour it.
    bool UniversalLoginQaOnly = false;
    bool BraincloudProfanityCheck = false;
    bool BraincloudCompensations = false;
    bool ShowAdsOffersInShop = false;
    bool YooMoney = false;
    bool ShowLoseWarning = false;
    bool GpgsAutologinEnabled = false;
    bool GameCenterAutologinEnabled = false;
    bool AutoupgradePopup = false;
    bool UpgradeArrow = false;
    bool MetaRewardPartialAnimationSkipAllowed = false;
    bool ShowInterstitialInsteadOfReward = false;
    bool WinWindowAnimationSkipping = false;
    bool CustomNotification = false;
    bool UseManualSaleViewTrigger = false;
    bool AdBreak = false;
    bool PlayOnlyWithInternet = false;

    // The compiler checks the member pointers but not the key strings. A member without a line
    // here still compiles and simply keeps its initial value, and a mistyped key is not caught at
    // build time either.
    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<FeaturesInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Item("features");
        d.Value(&FeaturesInfo::CustomAnalytics, "custom_analytics");
        d.Value(&FeaturesInfo::Advertisement, "advertisement");
        d.Value(&FeaturesInfo::AdSystem, "ad_system");
        d.Value(&FeaturesInfo::AdNetwork, "ad_network");
        d.Value(&FeaturesInfo::RateDialog, "rate_dialog");
        d.Value(&FeaturesInfo::Notifications, "notifications");
        d.Value(&FeaturesInfo::CrossPromoAvailable, "cross_promo");
        d.Value(&FeaturesInfo::CustomIapVerification, "custom_iap_verification");
        d.Value(&FeaturesInfo::SendAdjustInAppVerificationParameters, "send_adjust_in_app_verification_parameters");
        d.Value(&FeaturesInfo::OfferRewardTextType, "offer_reward_text");
        d.Value(&FeaturesInfo::AnonymousLogin, "anonymous_login");
        d.Value(&FeaturesInfo::FacebookLogin, "facebook_login");
        d.Value(&FeaturesInfo::GoogleLogin, "google_login");
        d.Value(&FeaturesInfo::AppleLogin, "apple_login");
        d.Value(&FeaturesInfo::GameCenterLogin, "game_center_login");
        d.Value(&FeaturesInfo::UniversalLoginQaOnly, "universal_login_qa_only");
        d.Value(&FeaturesInfo::BraincloudProfanityCheck, "braincloud_profanity_check");
        d.Value(&FeaturesInfo::BraincloudCompensations, "braincloud_compensations");
        d.Value(&FeaturesInfo::ShowAdsOffersInShop, "show_ads_offers_in_shop");
        d.Value(&FeaturesInfo::YooMoney, "yoo_money");
        // The key differs from the member name, so searching the files for the member name finds
        // nothing. The same holds for the two autologin entries below, whose keys start with
        // "braincloud_autologin_with".
        d.Value(&FeaturesInfo::ShowLoseWarning, "lose_items_warning");
        d.Value(&FeaturesInfo::GpgsAutologinEnabled, "braincloud_autologin_with_gpgs");
        d.Value(&FeaturesInfo::GameCenterAutologinEnabled, "braincloud_autologin_with_gamecenter");
        // This entry and the next set a serialization mode explicitly; the other entries leave the
        // mapper's default mode in place. Keep the call when moving or copying these lines.
        d.Value(&FeaturesInfo::AutoupgradePopup, "auto_upgrades_popup").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&FeaturesInfo::UpgradeArrow, "upgrade_arrow").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&FeaturesInfo::MetaRewardPartialAnimationSkipAllowed, "meta_reward_animation_skipping");
        d.Value(&FeaturesInfo::ShowInterstitialInsteadOfReward, "show_interstitial_instead_of_reward");
        d.Value(&FeaturesInfo::WinWindowAnimationSkipping, "win_window_animation_skipping");
        d.Value(&FeaturesInfo::CustomNotification, "custom_notification");
        d.Value(&FeaturesInfo::UseManualSaleViewTrigger, "use_manual_sale_view_trigger");
        d.Value(&FeaturesInfo::AdBreak, "ad_break");
        d.Value(&FeaturesInfo::PlayOnlyWithInternet, "play_only_with_internet");
    }
};

// The feature switches.
class FeaturesConfig : public BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    // Starts null, which is a different state from a FeaturesInfo with its switches off. Test the
    // pointer before reading a switch.
    std::shared_ptr<FeaturesInfo> Features;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<FeaturesConfig> auto& d) {
        d.Item("root");
        // The key equals the item name that FeaturesInfo gives itself; when renaming the section,
        // change both together.
        d.Value(&FeaturesConfig::Features, "features");
    }
};

}  // namespace Dozered::Core::Config
