#pragma once

#include <cstdint>
#include <string>

namespace Dozered::Kitchen::View {

// "<current>/<goal>" in the HUD's two colours (hex without "#").
inline std::string FormatGoalText(const std::string& currentColor, int32_t progress, const std::string& goalColor,
                                  int32_t goal) {
    return "<color=#" + currentColor + ">" + std::to_string(progress) + "</color><color=#" + goalColor + ">/" +
           std::to_string(goal) + "</color>";
}

}  // namespace Dozered::Kitchen::View
