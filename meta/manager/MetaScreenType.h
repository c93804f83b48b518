#pragma once

#include <cstdint>
#include <string>

namespace Dozered::Meta {

// The pages of the meta scene's pager, in the bottom bar's order.
enum class MetaScreenType : int32_t { Main = 0, Leaderboards = 1, Upgrades = 2, Collections = 3, Teams = 4 };

inline std::string MetaScreenTypeName(MetaScreenType type) {
    switch (type) {
        case MetaScreenType::Main: return "Main";
        case MetaScreenType::Leaderboards: return "Leaderboards";
        case MetaScreenType::Upgrades: return "Upgrades";
        case MetaScreenType::Collections: return "Collections";
        case MetaScreenType::Teams: return "Teams";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// The selection moved from one page to another.
struct MetaScreenSelected {
    MetaScreenType PreviousMetaScreenType = MetaScreenType::Main;
    MetaScreenType NewMetaScreenType = MetaScreenType::Main;
};

// The main page is fully in view (fired through the EventManager).
struct MainMetaScreenShown {};

}  // namespace Dozered::Meta
