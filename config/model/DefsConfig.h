/*
 * Holds the game's general settings as a tree of sections under DefsConfig, each filled by the
 * mapper through its Describe method. The sections hang on shared pointers and are independent of
 * each other, so each must be tested for null before use. Durations are TimeDelta fields, and
 * every one of them is bound with the same "cmplx" format; a new duration needs that format too if
 * it is to be written like the others. Only the background loading section does work after
 * parsing: it sorts its list of loading timeouts.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

// Settings shared by the whole game.
class CommonInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    QF::Utils::TimeDelta NetworkCheckInterval;
    std::string StoreLinkApple;
    std::string StoreLinkGoogle;
    std::string StoreLinkAmazon;
    // The review link; the product page replaces "review" by "pdp".
    std::string StoreLinkMicrosoft;
    float GetItButtonAnimationSec = 0;
    // Compared with the finished-level count, so 2.5 means from the third level.
    float OrlaneModeMinLevel = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CommonInfo> auto& d) {
        d.Item("common");
        d.Value(&CommonInfo::NetworkCheckInterval, "network_check_interval").Format("cmplx");
        d.Value(&CommonInfo::StoreLinkApple, "store_link_apple");
        d.Value(&CommonInfo::StoreLinkGoogle, "store_link_google");
        d.Value(&CommonInfo::StoreLinkAmazon, "store_link_amazon");
        d.Value(&CommonInfo::StoreLinkMicrosoft, "store_link_microsoft");
        // A plain float and not a TimeDelta, yet it is bound with the same format as the
        // durations.
        d.Value(&CommonInfo::GetItButtonAnimationSec, "get_it_button_animation_sec").Format("cmplx");
        d.Value(&CommonInfo::OrlaneModeMinLevel, "orlane_mode_min_level");
    }
};

// The back-end login reward and the reminders to sign in.
class BrainCloudLoginInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t SoftCurrencyLoginReward = 0;
    // This level and the timeout after it form one pair; the regular reminder and the "you sure"
    // warning below follow the same pattern.
    int32_t OnLaunchReminderStartLevel = 0;
    QF::Utils::TimeDelta OnLaunchReminderTimeout;
    int32_t RegularReminderStartLevel = 0;
    QF::Utils::TimeDelta RegularReminderTimeout;
    int32_t YouSureWarningStartLevel = 0;
    QF::Utils::TimeDelta YouSureWarningTimeout;
    // By default an anonymous player's state is never uploaded for level progress.
    int32_t ProgressSaveLevel = 2147483647;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BrainCloudLoginInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Item("braincloud_login");
        d.Value(&BrainCloudLoginInfo::SoftCurrencyLoginReward, "soft_currency_login_reward");
        d.Value(&BrainCloudLoginInfo::OnLaunchReminderStartLevel, "on_launch_reminder_start_level")
            .Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&BrainCloudLoginInfo::OnLaunchReminderTimeout, "on_launch_reminder_timeout").Format("cmplx");
        d.Value(&BrainCloudLoginInfo::RegularReminderStartLevel, "regular_reminder_start_level")
            .Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&BrainCloudLoginInfo::RegularReminderTimeout, "regular_reminder_timeout").Format("cmplx");
        d.Value(&BrainCloudLoginInfo::YouSureWarningStartLevel, "you_sure_warning_start_level")
            .Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&BrainCloudLoginInfo::YouSureWarningTimeout, "you_sure_warning_timeout").Format("cmplx");
        // The default is the largest int32_t, so no level can be above it. Code that adds to this
        // value must widen it first, since even adding 1 overflows.
        d.Value(&BrainCloudLoginInfo::ProgressSaveLevel, "progress_save_level")
            .Mode(SerializationMode::AlwaysUseDefaultValue);
    }
};

// One selectable avatar, which carries nothing but its id. AvatarsInfo names its default by such
// an id.
class AvatarInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Id;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AvatarInfo> auto& d) {
        d.Item("avatar");
        d.Value(&AvatarInfo::Id, "id");
    }
};

// The selectable player avatars.
class AvatarsInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    bool FacebookAvatarsEnabled = false;
    std::string DafualtAvatarId;
    std::vector<AvatarInfo> AvatarInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AvatarsInfo> auto& d) {
        d.Item("avatars");
        // The names in quotes are the document's format and differ slightly from the member names
        // here and in the next line. Renaming a member is harmless to existing files; changing the
        // quoted text is not.
        d.Value(&AvatarsInfo::FacebookAvatarsEnabled, "facebook_avatar_enabled");
        d.Value(&AvatarsInfo::DafualtAvatarId, "default_avatar_id");
        // No parent is given, so the "avatar" elements lie directly under "avatars", unlike the
        // "configs_loading" list further down.
        d.Value(&AvatarsInfo::AvatarInfos, "avatar");
    }
};

// The level from which each live event is offered.
class EventsInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // All these minimums start at 0, and a minimum of 0 holds back no level from 0 upwards. An
    // event that must start late therefore needs its level written out.
    int32_t CascadeMinLevel = 0;
    int32_t TournamentMinLevel = 0;
    int32_t ArcheologyMinLevel = 0;
    int32_t CakeSeriesMinLevel = 0;
    int32_t WinStreakMinLevel = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<EventsInfo> auto& d) {
        d.Item("events");
        d.Value(&EventsInfo::CascadeMinLevel, "cascade_min_level");
        d.Value(&EventsInfo::TournamentMinLevel, "tournament_min_level");
        d.Value(&EventsInfo::ArcheologyMinLevel, "archeology_min_level");
        d.Value(&EventsInfo::CakeSeriesMinLevel, "cake_series_min_level");
        d.Value(&EventsInfo::WinStreakMinLevel, "win_streak_min_level");
    }
};

// How long loading waits for fresh configurations once the last download is this old.
class ConfigsLoadingInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // The sort key of BackgroundLoadingInfo::ConfigsLoadingInfos. With one entry for 1 hour and
    // one for 1 day, a download 3 hours old has passed the first period but not the second, so the
    // first entry's timeout is the one that fits.
    QF::Utils::TimeDelta ExpiryPeriod;
    QF::Utils::TimeDelta Timeout;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ConfigsLoadingInfo> auto& d) {
        d.Item("configs_loading");
        d.Value(&ConfigsLoadingInfo::ExpiryPeriod, "expiry_period").Format("cmplx");
        d.Value(&ConfigsLoadingInfo::Timeout, "timeout").Format("cmplx");
    }
};

// Background loading of bundles and configuration packs.
class BackgroundLoadingInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t StartLevel = 0;
    int32_t RestaurantsCount = 0;
    // The three timeouts are told apart in the document only by number: "loading_timeout_1" is
    // this one, 2 the second and 3 the final one.
    QF::Utils::TimeDelta StartDownloadTimeout;
    QF::Utils::TimeDelta SecondTimeout;
    QF::Utils::TimeDelta FinalTimeout;
    // Shortest expiry period first once read.
    std::vector<ConfigsLoadingInfo> ConfigsLoadingInfos;
    QF::Utils::TimeDelta MaxRemoteEventsDownloadPeriod;
    QF::Utils::TimeDelta MaxLoadFromCachePeriod;
    QF::Utils::TimeDelta PossiblyBlockingEventsDownloadPeriod;
    int32_t MaxSimultaneousDownloads = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BackgroundLoadingInfo> auto& d) {
        d.Item("background_loading_info");
        d.Value(&BackgroundLoadingInfo::StartLevel, "start_level");
        // The attribute is singular while the member is plural.
        d.Value(&BackgroundLoadingInfo::RestaurantsCount, "restaurant_count");
        d.Value(&BackgroundLoadingInfo::StartDownloadTimeout, "loading_timeout_1").Format("cmplx");
        d.Value(&BackgroundLoadingInfo::SecondTimeout, "loading_timeout_2").Format("cmplx");
        d.Value(&BackgroundLoadingInfo::FinalTimeout, "loading_timeout_3").Format("cmplx");
        // The entries may be written in any order, because OnAfterParsing sorts them.
        d.Value(&BackgroundLoadingInfo::ConfigsLoadingInfos, "configs_loading").Parent("configs_loadings");
        d.Value(&BackgroundLoadingInfo::MaxRemoteEventsDownloadPeriod, "max_remote_events_download_period")
            .Format("cmplx");
        // Here the names differ in wording as well: the document speaks of downloaded events, the
        // member of loading from the cache. Search for both when tracing this setting.
        d.Value(&BackgroundLoadingInfo::MaxLoadFromCachePeriod, "max_downloaded_events_load_period")
            .Format("cmplx");
        d.Value(&BackgroundLoadingInfo::PossiblyBlockingEventsDownloadPeriod,
                "possibly_blocking_events_download_period")
            .Format("cmplx");
        d.Value(&BackgroundLoadingInfo::MaxSimultaneousDownloads, "max_simultaneous_downloads");
    }

protected:
    // Sorts ConfigsLoadingInfos by ascending expiry period, so periods of 7 days, 1 hour and 1 day
    // end up as 1 hour, 1 day, 7 days. The sort is not stable: entries with equal periods may come
    // out in either order, so give each its own period.
    void OnAfterParsing() override;
};

// The game's general settings. A section missing from the file stays empty.
class DefsConfig : public BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    // Null means the section was absent. A section that is present but sets nothing is a real
    // object with the defaults of its type, so the two cases can be told apart.
    std::shared_ptr<CommonInfo> Common;
    std::shared_ptr<BrainCloudLoginInfo> BrainCloudLogin;
    std::shared_ptr<AvatarsInfo> Avatars;
    std::shared_ptr<EventsInfo> Events;
    std::shared_ptr<BackgroundLoadingInfo> BackgroundLoading;

    // Each name given here matches the element name that the section's own Describe sets; keep the
    // two the same when renaming a section.
    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<DefsConfig> auto& d) {
        d.Item("root");
        d.Value(&DefsConfig::Common, "common");
        d.Value(&DefsConfig::BrainCloudLogin, "braincloud_login");
        d.Value(&DefsConfig::Avatars, "avatars");
        d.Value(&DefsConfig::Events, "events");
        d.Value(&DefsConfig::BackgroundLoading, "background_loading");
    }
};

}  // namespace Dozered::Core::Config
