#pragma once

#include <string>

namespace Dozered::Kitchen::Windows {

// The title of the coming level: a plain level number, or the restaurant's
// name with its episode progress (as the windows configuration says), both
// aware of the prestige round.
class LevelTextFormatter {
public:
    static constexpr const char* NormalLevelNameId = "Windows.StartLevelWindow.LevelNameFormat.NormalLevelNameFormat";
    static constexpr const char* PrestigeTitleTextId = "Windows.StartLevelWindow.TitlePrestige";
    static constexpr const char* OrlaneTitleTextId = "Windows.StartLevelWindow.TitleOrlane";
    static constexpr const char* OrlaneLevelNameId = "Windows.StartLevelWindow.OrlaneTitle";
    static constexpr const char* KitchenNamePrefix = "Kitchen.KitchenName.";

    static std::string GetLevelHeaderText(bool isOrlaneText);
    static std::string GetSimpleHeaderText(bool isOrlaneText);
    static std::string GetNamedHeaderText(bool isOrlaneText);
    // "13", or "III - 5" in a prestige round past the first.
    static std::string GetSimpleIndexText();
    static std::string GetNamedIndexText(bool isOrlaneText);
};

}  // namespace Dozered::Kitchen::Windows
