/*
 * Holds the settings of the meta screen's windows and of local notifications as plain records
 * under one root, WindowsConfig. Each record lists its keys in Describe, and a parent reaches its
 * children by naming their element in its own Describe. Single sections hang on shared pointers
 * and repeated ones sit in vectors, so a reader tests the former for null and loops over the
 * latter. Apart from two small queries on the notification records, the decisions are made by the
 * code that reads these values.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/NotificationTriggerType.h"
#include "config/codecs/PopupTrigger.h"
#include "config/codecs/RateDialogueTriggerType.h"
#include "config/codecs/RateDialogueType.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

// One popup handler that the meta screen's popup queue may run.
class PopupHandlerInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Plain text, so this record accepts a name that no handler carries.
    std::string HandlerName;
    // Highest first; equal values keep document order.
    int32_t ShowPriority = 0;
    ::Dozered::Manager::Common::PopupTrigger Trigger = ::Dozered::Manager::Common::PopupTrigger::Unknown;
    // Both flags are exceptions a handler has to ask for; they start out false.
    bool ShowIfNoOtherWindowsScheduled = false;
    bool ShowEvenIfWindowsLimitReached = false;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PopupHandlerInfo> auto& d) {
        d.Item("popup_info");
        d.Value(&PopupHandlerInfo::HandlerName, "handler_name");
        d.Value(&PopupHandlerInfo::ShowPriority, "show_priority")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
        d.Value(&PopupHandlerInfo::Trigger, "trigger");
        d.Value(&PopupHandlerInfo::ShowIfNoOtherWindowsScheduled, "show_if_no_other_windows_scheduled");
        d.Value(&PopupHandlerInfo::ShowEvenIfWindowsLimitReached, "show_even_if_windows_limit_reached");
    }
};

// The automatic popup queue of the meta screen.
class PopupSchedulingInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // The limit that ShowEvenIfWindowsLimitReached lets a handler pass.
    int32_t MaxWindowsCount = 0;
    std::vector<PopupHandlerInfo> PopupInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PopupSchedulingInfo> auto& d) {
        d.Item("popups");
        d.Value(&PopupSchedulingInfo::MaxWindowsCount, "max_windows_count");
        d.Value(&PopupSchedulingInfo::PopupInfos, "popup_info");
    }
};

// One moment that may open the rate dialog; each id is shown at most once.
class RateDialogueTriggerInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Two triggers with the same id share one showing, so a new trigger needs an id of its own.
    std::string Id;
    RateDialogueTriggerType Type = RateDialogueTriggerType::MetaPopup;
    int32_t StartLevel = 0;
    ::RateDialogueType RateDialogueType = ::RateDialogueType::Native;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RateDialogueTriggerInfo> auto& d) {
        d.Value(&RateDialogueTriggerInfo::Id, "id");
        d.Value(&RateDialogueTriggerInfo::Type, "type");
        d.Value(&RateDialogueTriggerInfo::StartLevel, "start_level");
        // Inside this class the plain name RateDialogueType means the member. The enum of the same
        // name is reached with a leading ::, as in the field's declaration.
        d.Value(&RateDialogueTriggerInfo::RateDialogueType, "rate_dialogue_type");
    }
};

// The rate-dialog triggers of one platform: "ios", "android", "amazon" or "ms".
class RateDialogInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Platform;
    // Belongs to this platform alone; a trigger wanted on two platforms is listed under both.
    std::vector<RateDialogueTriggerInfo> Triggers;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RateDialogInfo> auto& d) {
        d.Item("rate_dialog");
        d.Value(&RateDialogInfo::Platform, "platform");
        d.Value(&RateDialogInfo::Triggers, "trigger");
    }
};

// One moment in an event's course and how far ahead of it the notification is moved. Entries are
// found by Id through NotificationInfo::FindTrigger.
class NotificationTriggerInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // An entry whose id is not set stays Started and takes part in the search as such. After an
    // entry with the id Started it would be the one FindTrigger returns for Started, because the
    // later entry wins.
    NotificationTriggerType Id = NotificationTriggerType::Started;
    QF::Utils::TimeDelta Prepone;
    bool IsLowPriority = false;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<NotificationTriggerInfo> auto& d) {
        d.Item("trigger");
        d.Value(&NotificationTriggerInfo::Id, "id");
        // The durations in this header share the "cmplx" format; a new one needs it too if it is
        // to be written in the same notation.
        d.Value(&NotificationTriggerInfo::Prepone, "prepone").Format("cmplx");
        d.Value(&NotificationTriggerInfo::IsLowPriority, "is_low_priority");
    }
};

// The timing of one event's notifications.
class NotificationInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // A NotificationType member name, matched exactly.
    std::string Event;
    // FindTrigger returns a pointer into this vector, so the result is valid only while the record
    // lives and the list is not changed. Ids may repeat: with two entries of one id, the second is
    // returned and the first has no effect on the search.
    std::vector<NotificationTriggerInfo> Triggers;

    // The trigger of that moment: the last entry with the id wins. Nullptr when none.
    const NotificationTriggerInfo* FindTrigger(NotificationTriggerType id) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<NotificationInfo> auto& d) {
        d.Item("notification");
        d.Value(&NotificationInfo::Event, "event");
        d.Value(&NotificationInfo::Triggers, "trigger");
    }
};

// Local notifications and the notification permission request.
class NotificationsInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t MinLevel = 0;
    // Hours of the local day. The defaults 9 and 21 leave a span of 12 hours when the document
    // sets neither.
    int32_t MinTimeLocalHours = 9;
    int32_t MaxTimeLocalHours = 21;
    QF::Utils::TimeDelta Frequency;
    // 0 never, -1 without limit.
    int32_t MaxRequestCount = 0;
    int32_t LaunchCount = 0;
    std::vector<NotificationInfo> Notifications;

    // Whether the game's own permission request may be made once more after `requestsMade`.
    bool AllowsAnotherRequest(int32_t requestsMade) const {
        // The test for -1 has to stand beside the comparison, since no count of requests is below
        // -1. With a maximum of 3, two requests made allow another and three do not; with 0 even
        // the first is refused, as 0 < 0 is false.
        return MaxRequestCount == -1 || requestsMade < MaxRequestCount;
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<NotificationsInfo> auto& d) {
        d.Item("notifications");
        d.Value(&NotificationsInfo::MinLevel, "min_level");
        d.Value(&NotificationsInfo::MinTimeLocalHours, "min_time_local_hours");
        d.Value(&NotificationsInfo::MaxTimeLocalHours, "max_time_local_hours");
        d.Value(&NotificationsInfo::Frequency, "frequency").Format("cmplx");
        d.Value(&NotificationsInfo::MaxRequestCount, "max_request_count");
        d.Value(&NotificationsInfo::LaunchCount, "launch_count");
        d.Value(&NotificationsInfo::Notifications, "notification");
    }
};

// A record of its own for a single value lets WindowsConfig tell a section left out, a null
// pointer, from one whose timeout is zero.
class AutoshowPopupInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    QF::Utils::TimeDelta UpgradesPopupTimeout;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AutoshowPopupInfo> auto& d) {
        d.Item("auto_upgrades_popup");
        d.Value(&AutoshowPopupInfo::UpgradesPopupTimeout, "upgrades_popup_timeout").Format("cmplx");
    }
};

// The conditions for asking the player's name: a first level and a timeout, with a flag for the
// default name.
class UserNamePopupInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t StartLevel = 0;
    QF::Utils::TimeDelta Timeout;
    bool ShowDefaultName = false;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<UserNamePopupInfo> auto& d) {
        d.Item("user_name_popup");
        d.Value(&UserNamePopupInfo::StartLevel, "start_level");
        d.Value(&UserNamePopupInfo::Timeout, "timeout").Format("cmplx");
        // The key is shorter than the field's name, yet it holds a flag and not the name to show.
        d.Value(&UserNamePopupInfo::ShowDefaultName, "default_name");
    }
};

// A null section and a section with the flag off are different states for the reader, even if both
// end in a header without the name.
class StartLevelWindowInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    bool ShowHeaderWithName = false;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<StartLevelWindowInfo> auto& d) {
        d.Item("start_level_window");
        d.Value(&StartLevelWindowInfo::ShowHeaderWithName, "show_header_with_name");
    }
};

// The settings window's invitation to visit the Facebook page.
class SettingsWindowInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t FacebookStartLevel = 0;
    int32_t FacebookAward = 0;
    QF::Utils::TimeDelta FacebookTimeout;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<SettingsWindowInfo> auto& d) {
        d.Item("settings_window");
        d.Value(&SettingsWindowInfo::FacebookStartLevel, "facebook_start_level");
        d.Value(&SettingsWindowInfo::FacebookAward, "facebook_award");
        d.Value(&SettingsWindowInfo::FacebookTimeout, "facebook_timeout").Format("cmplx");
    }
};

// The meta windows. A section missing from the file stays empty.
class WindowsConfig : public BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    // Null when the document has no such section, so test before use. Copies of a WindowsConfig
    // share the records behind these pointers: a change made through one copy shows in the others.
    std::shared_ptr<PopupSchedulingInfo> Popups;
    // One entry for each platform. Unlike the pointers around it, it can be looped over without a
    // test, as a missing section is just an empty list.
    std::vector<RateDialogInfo> RateDialogs;
    std::shared_ptr<NotificationsInfo> Notifications;
    std::shared_ptr<AutoshowPopupInfo> AutoUpgradesPopup;
    std::shared_ptr<UserNamePopupInfo> UserNamePopup;
    std::shared_ptr<StartLevelWindowInfo> StartLevelWindow;
    std::shared_ptr<SettingsWindowInfo> SettingsWindow;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<WindowsConfig> auto& d) {
        d.Item("root");
        d.Value(&WindowsConfig::Popups, "popups");
        // The entries sit inside a rate_dialogs element; the other sections are mapped directly
        // under the root.
        d.Value(&WindowsConfig::RateDialogs, "rate_dialog").Parent("rate_dialogs");
        d.Value(&WindowsConfig::Notifications, "notifications");
        d.Value(&WindowsConfig::AutoUpgradesPopup, "auto_upgrades_popup");
        d.Value(&WindowsConfig::UserNamePopup, "user_name_popup");
        d.Value(&WindowsConfig::StartLevelWindow, "start_level_window");
        d.Value(&WindowsConfig::SettingsWindow, "settings_window");
    }
};

}  // namespace Dozered::Core::Config
