#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "config/codecs/DifficultyGrade.h"
#include "config/model/RewardItemInfo.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "util/wrappers/ButtonWrapper.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Common::UI {
class PlainBubble;
}

namespace Dozered::Kitchen::Windows {

// Details a reward list (coins, event items, tournament points) with an
// information bubble: the first-try and the win-streak reminders.
class LoseReminderFirstTryHint : public engine::Component {
public:
    using Sprite = std::shared_ptr<const engine::Sprite>;

    engine::Handle<engine::ui::Text> CoinsText;
    engine::Handle<engine::GameObject> EventItemRoot;
    engine::Handle<engine::ui::Image> EventImage;
    engine::Handle<engine::ui::Text> EventText;
    engine::Handle<engine::GameObject> TournamentItemRoot;
    engine::Handle<engine::ui::Image> TournamentImage;
    engine::Handle<engine::ui::Text> TournamentText;
    engine::Handle<Common::UI::PlainBubble> Bubble;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> HintButton;

    void Init(const Core::Config::RewardItemInfoList& firstTryRewards, Sprite cascadeEventImage, Sprite tournamentImage,
              int eventMultiplier);
    // Shows the bubble for a while; the waits end with this component.
    void ShowThenHideAfterDelay();

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<LoseReminderFirstTryHint>(*this);
    }

private:
    engine::Task<> ShowThenHide();
};

// What losing the level costs, in pages of at most three reminders in a fixed
// order: the life, event items, tournament points, the first-try bonus, the
// cake-series bonus and the win-streak rewards.
class LoseWarningView : public engine::Component {
public:
    using RewardPtr = std::shared_ptr<Core::Config::RewardItemInfo>;
    static constexpr int MaximumItemsPerBlock = 3;

    engine::Handle<engine::GameObject> LifeBlock;
    engine::Handle<engine::ui::Image> EventImage;
    engine::Handle<engine::ui::Text> EventItemText;
    engine::Handle<engine::ui::Image> TournamentImage;
    engine::Handle<engine::ui::Text> TournamentItemText;
    engine::Handle<LoseReminderFirstTryHint> FirstTryHint;
    engine::Handle<engine::GameObject> FirstTryObject;
    engine::Handle<engine::GameObject> CakeSeriesBlock;
    engine::Handle<LoseReminderFirstTryHint> WinStreakHint;
    engine::Handle<engine::GameObject> WinStreakObject;

    // Any reward or list may be null.
    void Init(const RewardPtr& eventReward, const RewardPtr& tournamentReward,
              const Core::Config::RewardItemInfoList* firstTryRewards, Common::DifficultyGrade levelDifficulty,
              const Core::Config::RewardItemInfoList* winStreakRewards);
    void ShowNextItemBlock();
    bool HasMoreItemBlocks() const;
    void Clear();
    int ItemCount() const { return static_cast<int>(_loseItemDisplayActions.size()); }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LoseWarningView>(*this); }

private:
    std::vector<std::function<void()>> _loseItemDisplayActions;
    int _currentBlock = 0;
};

}  // namespace Dozered::Kitchen::Windows
