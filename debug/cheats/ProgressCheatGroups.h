#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "debug/gui/BaseDebugGroup.h"

// The meta menu's groups that move the player's progress and economy: the
// level (also on the kitchen menu), coins, lives, boosters and upgrades.
namespace Dozered::Room::Cheats {

class LevelCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    LevelCheatsSubGroup();
    // A whole number n sets the progress to n - 1 finished levels; other text changes nothing.
    static void TryChangeLevel(const std::string& text);
    static void CompleteAllEpisodes();
    static std::string GetProgressInfo();
    // One grid item per restaurant: "name(n)" with n its first level's global number.
    static std::vector<std::string> RestaurantItems();
    static std::string RestaurantItem(const std::string& restaurant);
};

class BalanceCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    static constexpr int Steps[] = {100, 1000, 10000};
    BalanceCheatsSubGroup();
};

class EnergyCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    EnergyCheatsSubGroup();
    static void SetEnergy(const std::string& text);
};

class BoostersCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    using BoosterType = Common::Enum::BoosterType;
    static constexpr int ColumnsNumber = 2;
    static constexpr int FirstSelectedItem = 1;
    // The longest endless period one press adds: ten years.
    static constexpr int32_t MaxEndlessMinutes = 10 * 366 * 24 * 60;

    BoostersCheatsSubGroup();
    BoosterType SelectedBoosterType() const { return _selectedBoosterType; }
    void AddEndlessBooster(const std::string& minutesText);

private:
    std::vector<BoosterType> _boosterTypes;
    BoosterType _selectedBoosterType{};
};

class UpgradesCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    UpgradesCheatsSubGroup();
};

}  // namespace Dozered::Room::Cheats
