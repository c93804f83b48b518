#pragma once

#include "ui/windows/WindowEvents.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/LevelStarted.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "ui/hud/BaseUI.h"
#include "util/tween/TweenHelper.h"
#include "values/LevelId.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Kitchen::Windows {
class SelectableBoosterButton;
class LevelTargetAnimatedView;
class DifficultyGradeViewsGroup;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}
namespace Dozered::Kitchen::View {
class GoalUI;
class LevelTypeUI;
class SimpleBoosterButton;
}  // namespace Dozered::Kitchen::View

namespace Dozered::Kitchen::View::Bars {

using BoosterType = ::Dozered::Common::Enum::BoosterType;

// The top bar's frame: the default art, or the special level mode's.
class TopUIBackgroundSpriteReplacer : public engine::Component {
public:
    struct SpriteSet {
        std::shared_ptr<const engine::Sprite> LeftCorner, RightCorner, StraightLine, Bump;
    };

    engine::Handle<engine::ui::Image> LeftCornerImage;
    engine::Handle<engine::ui::Image> RightCornerImage;
    std::vector<engine::Handle<engine::ui::Image>> StraightLineImages;
    std::vector<engine::Handle<engine::ui::Image>> BumpsImages;
    SpriteSet DefaultSpriteSet;
    std::optional<SpriteSet> OrlaneSpriteSet;

    // The special mode's set when the mode is on and the set is given, else the default one.
    // A picture the set lacks (not loaded) leaves its image as it is.
    void Init(bool isOrlaneModeEnabled);
    void SetDefaultView() { Init(false); }
    void SetOrlaneView() { Init(true); }
};

// The kitchen's top bar: the level target's icon, the goal and the time or
// visitors left, and the place the flying coins go to.
class KitchenTopUI : public Common::UI::BaseUI {
public:
    static constexpr const char* NoLevelManagerError = "KitchenTopUI.Init: KitchenLevelManager is null!";

    engine::Handle<TopUIBackgroundSpriteReplacer> SpriteReplacer;
    engine::Handle<LevelTypeUI> TypeBlock;
    engine::Handle<GoalUI> Goal;
    // The target's icon; its text names the target kind where no art is drawn,
    // in the player's language (this prefix and the kind's name).
    engine::Handle<engine::ui::Text> LevelTargetView;
    static constexpr const char* LevelTargetTextPrefix = "Kitchen.Hud.LevelTarget.";
    // The target's picture where one is drawn for its kind; it bounces as coins land.
    engine::Handle<Windows::LevelTargetAnimatedView> LevelTargetIcon;
    engine::Handle<engine::RectTransform> UIContent;
    engine::Handle<engine::RectTransform> SoftCoinsPlace;

    void Init();
    // A coin arrived: the bar's content gives a short punch, except during a combo.
    void OnCoinImpact();
    bool IsOrlaneMode() const { return _orlane; }

protected:
    void OnDestroy() override;

private:
    Utils::TweenHelper::SequencePtr _sequence;
    bool _orlane = false;
    bool _subscribed = false;
    QF::Events::Action<Events::LevelFinished> _onLevelFinished;
};

// The bottom bar with the in-level booster buttons; the mobile and desktop bars
// sit side by side and each acts only on its own platform kind.
class KitchenBottomUI : public BaseKitchenComponent {
public:
    struct BoosterButton {
        BoosterType Type = BoosterType::None;
        engine::Handle<SimpleBoosterButton> Button;
    };

    bool IsMobile = false;
    std::vector<BoosterButton> BoosterButtons;
    engine::Handle<engine::RectTransform> BackRoot;
    engine::Handle<engine::GameObject> OrlaneLevelCustomBackFlatRoot;
    engine::Vector3 DefaultPosition;
    engine::Vector3 ActiveBannerPosition;
    engine::Vector3 ReducedIosCutoutPosition;

    void Init(KitchenStarterBase& starter) override;
    // The first button of that booster, or none (the tutorials point at it).
    SimpleBoosterButton* GetBoosterButton(BoosterType boosterType) const;
};

// Opens the pause window through the level flow.
class KitchenPauseButton : public BaseCommonKitchenComponent {
public:
    void Init(Kitchen::CommonKitchenStarterBase& starter) override;
    void PostInit(Kitchen::CommonKitchenStarterBase&) override {}
    // The tap.
    static void Press();
};

// One selectable booster button in the level.
class BaseInLevelBoostUI : public BaseCommonKitchenComponent {
public:
    engine::Handle<Windows::SelectableBoosterButton> BoosterButton;
    BoosterType Type = BoosterType::None;

    void Init(Kitchen::CommonKitchenStarterBase&) override {}
    void PostInit(Kitchen::CommonKitchenStarterBase&) override {}
    void Setup();
    void SetupFrame(bool boostActive);
    // The tap: uses the booster, or opens its window when none is owned nor usable.
    void Press();
};

// The play button of the meta screen, naming the next level. A HUD element: it
// sets itself up when the scene reports it is initialised.
class NextLevelButton : public Common::UI::BaseUI {
public:
    static constexpr const char* TextId = "Windows.StartLevelWindow.LevelNameFormat.NormalLevelNameFormat";
    static constexpr const char* PrestigeLevelNameFormatId =
        "Windows.StartLevelWindow.LevelNameFormat.PrestigeLevelNameFormat";

    struct Label {
        std::string FormatId;
        std::string Argument;
    };
    // The name's format id and its one argument.
    static Label LabelFor(bool prestigeRunning, bool allDone, int32_t prestigeRound, int32_t finishedPrestigeLevels,
                          int32_t finishedLevels);

    engine::Handle<engine::GameObject> Root;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> Button;
    engine::Handle<engine::ui::Text> TextWrapper;
    // The next level's grade looks (optional).
    engine::Handle<Windows::DifficultyGradeViewsGroup> DifficultyGradeViewsGroup;

    void Init();
    void UpdateView(const ::Dozered::Common::LevelId& levelId);

protected:
    void OnSceneInitialized() override { Init(); }
    void OnDestroy() override;

private:
    // The button stands aside while a start-level window is on the screen.
    void OnWindow(Common::UI::WindowController* controller, bool appeared);

    bool _subscribed = false;
    QF::Events::Action<Events::LevelStarted> _onLevelStarted;
    QF::Events::Action<Events::WindowAppear> _onWindowAppear;
    QF::Events::Action<Events::WindowDisappear> _onWindowDisappear;
};

}  // namespace Dozered::Kitchen::View::Bars
