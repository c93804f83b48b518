#pragma once

#include <string_view>

#include "debug/gui/BaseDebugGroup.h"

// The archeology event's developer menu: its state as live text, the cheat
// hooks of its core and the three debug switches its views obey in QA builds.
namespace Dozered::Room::Cheats {

class ArcheologyEventCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    static constexpr std::string_view XrayVisionKey = "__ArcheologyEventXrayVision";
    static constexpr std::string_view SpeedModeKey = "__ArcheologyEventSpeedMode";
    static constexpr std::string_view TooltipDebugKey = "__ArcheologyEventTooltipDebug";

    ArcheologyEventCheatsSubGroup();

    static bool IsXrayVisionEnabled();
    static bool IsSpeedModeEnabled();
    static bool IsTooltipDebugEnabled();
    static float AnimationSpeedMultiplier() { return IsSpeedModeEnabled() ? 10.0f : 1.0f; }
    // The loading service's last target scene is the event scene.
    static bool IsEventScene();
    static void LoadArcheologyScene();
    static std::string ActiveEventInfo();
    static std::string ResourcesText();
    static void PreviousStage();
    static void NextStage();
    // Redraws the event scene's views after a change made from the menu.
    static void TryResetEventScene();
};

}  // namespace Dozered::Room::Cheats
