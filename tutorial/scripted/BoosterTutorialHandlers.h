#pragma once

#include <string>

#include "config/codecs/BoosterType.h"
#include "config/codecs/DifficultyGrade.h"
#include "engine/core/Handle.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"

namespace Dozered::Events {
struct WindowShow;
}
namespace Dozered::Kitchen::Windows {
class SelectableBoosterButton;
}
namespace Dozered::Kitchen::View {
class SimpleBoosterButton;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Tutorial::Handler::Implementation {

// Finds a booster's button: on the start-level window (the first of its type
// in the loaded scenes), or in a running kitchen (its bottom bar's button,
// else the first in-level button of its type).
Kitchen::Windows::SelectableBoosterButton* FindSelectableBoosterButton(::Dozered::Common::Enum::BoosterType type);
Kitchen::View::SimpleBoosterButton* FindKitchenBoosterButton(::Dozered::Common::Enum::BoosterType type);

// Two steps on the start-level (or replay) window: the booster's button, then
// the play button. A booster not endless for the player is granted once so
// that the player can try it.
class BasePreLevelBoosterTutorialHandler : public BaseTutorialHandler {
public:
    explicit BasePreLevelBoosterTutorialHandler(bool isReplayWindowTutorial)
        : IsReplayWindowTutorial(isReplayWindowTutorial) {}
    ~BasePreLevelBoosterTutorialHandler() override;

    std::string TutorialName() const override {
        return ::Dozered::Common::BoosterTypeFactoryExtensions::ConvertToString(BoosterType()) + CommonTutorialNameEnding();
    }
    std::string Restaurant() const override { return "Common"; }
    bool IsNeedToRestartTutorialOnLevelLose() const override { return true; }
    void OnTutorialScreenTap() override;
    virtual ::Dozered::Common::Enum::BoosterType BoosterType() const = 0;

    const bool IsReplayWindowTutorial;
    bool IsEndlessBooster() const { return _isEndlessBooster; }
    std::string CommonTutorialNameEnding() const { return IsReplayWindowTutorial ? "_Replay" : ""; }

protected:
    void Init() override;
    void DeInit() override;

private:
    void OnWindowShow(const Events::WindowShow& e);
    void OnBoosterButtonClick();
    void OnPlayButtonClick();
    void StopListeningWindows();
    void RemoveClickListeners();

    bool _isEndlessBooster = false;
    bool _listensWindows = false;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> _selectableBoosterButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> _playButton;
};

// One step with no hole on the start-level window, when the player's furthest
// level is of the tutorial's difficulty grade; a tap completes it.
class BaseLevelDifficultyTutorial : public BaseTutorialHandler {
public:
    ~BaseLevelDifficultyTutorial() override;
    std::string Restaurant() const override { return "Common"; }
    void OnTutorialScreenTap() override { TryCompleteTutorial(false); }
    virtual ::Dozered::Common::DifficultyGrade Grade() const = 0;

protected:
    void Init() override;
    void DeInit() override;

private:
    void OnWindowShow(const Events::WindowShow& e);
    void StopListeningWindows();
    bool _listensWindows = false;
};

// A start-window booster tutorial that grants an endless period of its booster
// and completes a parent tutorial as it starts; a tap moves to the play button.
class BaseBoosterTutorialHandler : public BaseTutorialHandler {
public:
    ~BaseBoosterTutorialHandler() override;
    bool IsNeedToRestartTutorialOnLevelLose() const override { return true; }
    void OnTutorialScreenTap() override;
    virtual int EndlessBoosterDuration() const = 0;
    virtual ::Dozered::Common::Enum::BoosterType BoosterType() const = 0;
    virtual std::string ParentTutorial() const = 0;

    const engine::Transform* BoosterButtonTarget = nullptr;

protected:
    void Init() override;
    void DeInit() override;

private:
    void OnWindowShow(const Events::WindowShow& e);
    void GrantEndlessPeriod();
    void OnPlayButtonClick();
    void StopListeningWindows();

    bool _listensWindows = false;
    engine::Handle<Kitchen::Windows::SelectableBoosterButton> _boosterButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> _playButton;
    bool _listensPlay = false;
};

// One step of explanation while the booster is active in a kitchen level; a tap completes it.
class BaseBoosterKitchenTutorialHandler : public BaseDozeredTutorialHandler {
public:
    void OnTutorialScreenTap() override { TryCompleteTutorial(false); }
    virtual ::Dozered::Common::Enum::BoosterType BoosterType() const = 0;
    virtual bool TryStartTutorial(const std::vector<const engine::Transform*>& targets);

protected:
    void InitTutorial() override { TryStartTutorial({}); }
};

namespace Common {

class HardDifficultyTutorial final : public BaseLevelDifficultyTutorial {
public:
    std::string TutorialName() const override { return "HardLevel"; }
    ::Dozered::Common::DifficultyGrade Grade() const override { return ::Dozered::Common::DifficultyGrade::Hard; }
};

namespace PreLevelBoosters {

class KingsFeastTutorialHandler final : public BasePreLevelBoosterTutorialHandler {
public:
    using BasePreLevelBoosterTutorialHandler::BasePreLevelBoosterTutorialHandler;
    ::Dozered::Common::Enum::BoosterType BoosterType() const override { return ::Dozered::Common::Enum::BoosterType::KingsFeast; }
};

class NonStickShieldTutorialHandler final : public BasePreLevelBoosterTutorialHandler {
public:
    using BasePreLevelBoosterTutorialHandler::BasePreLevelBoosterTutorialHandler;
    ::Dozered::Common::Enum::BoosterType BoosterType() const override {
        return ::Dozered::Common::Enum::BoosterType::NonStickShield;
    }
};

class KitchenKnightTutorialHandler final : public BasePreLevelBoosterTutorialHandler {
public:
    using BasePreLevelBoosterTutorialHandler::BasePreLevelBoosterTutorialHandler;
    ::Dozered::Common::Enum::BoosterType BoosterType() const override {
        return ::Dozered::Common::Enum::BoosterType::KitchenKnight;
    }
};

}  // namespace PreLevelBoosters
}  // namespace Common

}  // namespace Dozered::Tutorial::Handler::Implementation
