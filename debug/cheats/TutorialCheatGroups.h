#pragma once

#include <optional>
#include <string>

#include "config/model/WinStreakBalanceConfig.h"
#include "debug/gui/BaseDebugGroup.h"

// The developer menu's look into the tutorials and the win-streak balance.
namespace Dozered::Room::Cheats {

// "Tutorials" on both menus: the switch, the running tutorial and its overlay.
class TutorialsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    TutorialsSubGroup();
    // Skips the scene's running tutorial, when there is one.
    static void SkipActiveTutorial();
    static bool HasActiveTutorial();
};

// "WinStreakBalanceInfo" on the meta menu.
class WinStreakBalanceMetaSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    WinStreakBalanceMetaSubGroup();
    // "KitchenLevelsConfig_" and the variant in use; empty when there is none.
    static std::string GetKitchenConfigName();
    static void TryChangeStreakCount(const std::string& text);
};

// "WinStreakBalanceInfo" on the kitchen menu: also the scheme of the running
// level, fixed when the menu is built.
class WinStreakBalanceKitchenSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    WinStreakBalanceKitchenSubGroup();
    static int32_t GetLevelDifficulty();
    static std::string GetOrderChanges();

private:
    std::optional<Core::Config::Scheme> _scheme;
};

}  // namespace Dozered::Room::Cheats
