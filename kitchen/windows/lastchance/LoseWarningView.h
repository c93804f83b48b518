#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/DifficultyGrade.h"
#include "config/model/RewardItemInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen::Windows {

// What losing the level costs, in pages of at most three reminders: the life
// always, then the event items, the tournament points and the first-try bonus
// the level would have brought, then the win-streak rewards.
class LoseWarningView : public engine::Component {
public:
    static constexpr int MaximumItemsPerBlock = 3;
    // The reminders by name, in their fixed order.
    static constexpr const char* LifeItem = "Life";
    static constexpr const char* EventItem = "Event";
    static constexpr const char* TournamentItem = "Tournament";
    static constexpr const char* FirstTryItem = "FirstTry";
    static constexpr const char* WinStreakItem = "WinStreak";

    // Any reward or list may be missing; builds the reminders and shows the first page.
    void Init(const std::shared_ptr<Core::Config::RewardItemInfo>& eventReward,
              const std::shared_ptr<Core::Config::RewardItemInfo>& tournamentReward,
              const Core::Config::RewardItemInfoList& firstTryRewards, ::Dozered::Common::DifficultyGrade levelDifficulty,
              const Core::Config::RewardItemInfoList& winStreakRewards);
    // The next page; past the last one everything is hidden and the page stays.
    void ShowNextItemBlock();
    bool HasMoreItemBlocks() const;
    void Clear();

    int ItemCount() const { return static_cast<int>(_loseItemDisplayActions.size()); }
    // The reminders on screen now, in order.
    std::vector<std::string> ShownItems() const;

private:
    engine::GameObject& Item(const std::string& name);
    void Show(const std::string& name, const std::string& text);

    std::vector<std::function<void()>> _loseItemDisplayActions;
    std::vector<std::string> _order;
    std::map<std::string, engine::Handle<engine::GameObject>> _items;
    int _currentBlock = 0;
};

}  // namespace Dozered::Kitchen::Windows
