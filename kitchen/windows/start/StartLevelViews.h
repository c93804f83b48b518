#pragma once

#include <memory>
#include <string>

#include "config/codecs/DifficultyGrade.h"
#include "config/codecs/LevelTarget.h"
#include "config/codecs/LevelType.h"
#include "config/model/LevelInfo.h"
#include "core/events/LevelEvents.h"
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

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// The level's goal: its count and the target's picture.
class StartLevelWindowLevelGoalView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> TargetCount;
    engine::Handle<engine::ui::Image> Icon;

    void Init(Common::LevelTarget type, int targetCount);
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<StartLevelWindowLevelGoalView>(*this);
    }
};

// The level's limit: its time or its visitors.
class StartLevelWindowConstraintView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> ConstraintCount;
    engine::Handle<engine::ui::Image> Icon;
    SpritePtr Timer;
    SpritePtr Visitors;
    // The drawn look's pictures of the two limits, by name, for a limit without its sprite:
    // fitted into the icon's box once the shared pictures have loaded.
    std::string TimerPicture;
    std::string VisitorsPicture;

    void Init(const Core::Config::LevelInfo* info, Common::LevelType type);
    // The limit that ran out, in words.
    void InitFailed(Events::LevelLoseReason reason);
    static constexpr const char* OutOfTimeTextId = "Windows.StartLevelWindow.OutOfTime";
    static constexpr const char* OutOfVisitorsTextId = "Windows.StartLevelWindow.OutOfVisitors";
    void InitView(SpritePtr icon, const std::string& text);
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<StartLevelWindowConstraintView>(*this);
    }

private:
    void ShowLimit(bool timer, const std::string& text);
};

// Goal and limit of the coming level.
class StartLevelWindowLevelGoalsView : public engine::Component {
public:
    engine::Handle<StartLevelWindowLevelGoalView> WindowLevelGoal;
    engine::Handle<StartLevelWindowConstraintView> ConstraintView;

    void Init();
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<StartLevelWindowLevelGoalsView>(*this);
    }
};

// How far the goal got: "{progress}/{target}", the progress optionally coloured.
class StartLevelWindowLevelGoalProgressView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> TargetCount;
    engine::Handle<engine::ui::Image> Icon;

    void Init(Common::LevelTarget type, int targetCount, int progress, const std::string& hexColor);
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<StartLevelWindowLevelGoalProgressView>(*this);
    }
};

// Why the level was lost and how far its goal got.
class LoseReasonsView : public engine::Component {
public:
    engine::Handle<StartLevelWindowLevelGoalProgressView> ProgressView;
    engine::Handle<StartLevelWindowConstraintView> ConstraintView;

    void Init(Events::LevelLoseReason reason);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LoseReasonsView>(*this); }
};

// The bonus for winning a hard level at the first try.
class StartLevelFirstTryView : public engine::Component {
public:
    engine::Handle<engine::ui::Image> BackgroundImage;
    SpritePtr OneRewardBackgroundSprite, TwoRewardsBackgroundSprite, ThreeRewardsBackgroundSprite;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> FirstTryInfoButton;
    engine::Handle<Common::UI::PlainBubble> FirstTryInfoBubble;
    engine::Handle<engine::ui::Text> CoinsRewardText;
    engine::Handle<engine::GameObject> CascadeEventContainer;
    engine::Handle<engine::ui::Image> CascadeEventIcon;
    engine::Handle<engine::ui::Text> CascadeEventMultiplierText;
    engine::Handle<engine::GameObject> TournamentContainer;
    engine::Handle<engine::ui::Image> TournamentIcon;
    engine::Handle<engine::ui::Text> TournamentMultiplierText;

    void Init(Common::DifficultyGrade currentLevelDifficulty);
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<StartLevelFirstTryView>(*this);
    }
};

// The cascade event item with the prestige bonus.
class EventItemPrestigeBonusView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> EventItemMultiplierText;
    engine::Handle<engine::ui::Image> EventItemIcon;

    void Init(const std::string& eventId);
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<EventItemPrestigeBonusView>(*this);
    }
};

// Whether the live events that feed the windows run; none without their services.
bool IsCascadeEventActive();
bool IsTournamentActive();

}  // namespace Dozered::Kitchen::Windows
