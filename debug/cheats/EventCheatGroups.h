#pragma once

#include <functional>
#include <optional>
#include <string>

#include "debug/gui/BaseDebugGroup.h"

// The meta menu's live-event groups: each shows its event's state and binds
// buttons and number fields to the event owner's cheat hooks.
namespace Dozered::Room::Cheats {

// The bots of a leaderboard, shown while its event is active.
class BotsCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    BotsCheatsSubGroup(std::function<bool()> isActive, std::function<std::optional<std::string>()> currentGroup,
                       std::function<void(const std::string&)> changeGroup, std::function<void()> regenerate);
};

class PrestigeCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    static constexpr int Steps[] = {1, 5, 10};
    PrestigeCheatsSubGroup();
    static void TrySetPrestigeLap(const std::string& text);
};

class CascadeEventCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    CascadeEventCheatsSubGroup();
    static std::string ActiveEventReport();
};

class TournamentCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    TournamentCheatsSubGroup();
    static void TryAddItems(const std::string& text);
};

class CakeSeriesMetaSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    CakeSeriesMetaSubGroup();
    static void TryChangeCakeSeriesItems(const std::string& text);
};

class WinStreakEventMetaSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    WinStreakEventMetaSubGroup();
};

class CrossPromoCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    CrossPromoCheatsSubGroup();
};

}  // namespace Dozered::Room::Cheats
