#pragma once

#include <memory>
#include <string>

#include "debug/gui/BaseDebugGroup.h"

// The meta menu's groups for the services around the game: the log filter
// and crash reports, notifications, achievements, the rate window and the
// back end.
namespace Dozered::Room::Cheats {

class LogsCheatSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    LogsCheatSubGroup();
    // Makes the type Log active, then switches the tag.
    static void ToggleTag(int tag);
    static void LogAll();
    static void DisableAllLogs();
    static void LogOnlyErrors();
};

class NotificationCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    NotificationCheatsSubGroup();
};

class AchievementsCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    AchievementsCheatsSubGroup();
};

class RateWindowCheatGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    RateWindowCheatGroup();
};

class BrainCloudCheatsGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    BrainCloudCheatsGroup();
    // The back-end sign-in and cloud-save state, read anew on each draw.
    static std::string StatusText();
};

}  // namespace Dozered::Room::Cheats
