#pragma once

#include <functional>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "events/archeology/scene/ArcheologyFieldView.h"
#include "events/archeology/scene/ArcheologyItemsView.h"
#include "events/archeology/scene/ArcheologyRewardsPanel.h"
#include "events/archeology/view/BaseArcheologyViewComponent.h"
#include "foundation/events/Delegate.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace engine::ui {
class Button;
}
namespace QF::Utils::GraphicsOrderers {
class GraphicsOrderer;
}

namespace Dozered::Behaviour::Archeology {

// The event scene's conductor: a tap on a cell becomes the core's operations,
// the rewards are paid, and the views' animations play in their one order
// (cell, item, stage completion, reward window, then the next stage's field or
// the way out of the scene).
class ArcheologyViewDirector : public QF::Archeology::View::BaseArcheologyViewComponent {
public:
    // Anchored x positions of the two fields: an odd stage shows field 1, the next even stage's
    // field 0 comes in from its right.
    static constexpr float OddStageFieldView0X = 5460;
    static constexpr float OddStageFieldsRootX = -2965;
    static constexpr float EvenStageSlideRootX = -5460;
    static constexpr float FieldSlideDuration = 1.5f;

    // The scene's sprite sorting: renumbered after a field or the items list is rebuilt.
    engine::Handle<QF::Utils::GraphicsOrderers::GraphicsOrderer> GraphicsOrderer;
    engine::Handle<engine::RectTransform> ItemsViewRectTransform;
    engine::Handle<engine::ui::Button> ExitEventButton;
    engine::Handle<engine::RectTransform> FieldsRootTransform;
    engine::Handle<ArcheologyFieldView> FieldView0;
    engine::Handle<engine::RectTransform> FieldView0RectTransform;
    engine::Handle<ArcheologyFridgeLidAnimationManager> FridgeLidAnimationManager0;
    engine::Handle<ArcheologyFieldView> FieldView1;
    engine::Handle<engine::RectTransform> FieldView1RectTransform;
    engine::Handle<ArcheologyFridgeLidAnimationManager> FridgeLidAnimationManager1;
    engine::Handle<ArcheologyItemsView> ItemsView;
    engine::Handle<ArcheologyRewardsPanel> RewardsPanel;

    bool TryOpenCell(CellPosition cellPosition);
    bool IsOpenCellAnimationPlaying() const { return _isOpenCellAnimationPlaying; }
    bool IsAdvanceAnimationActive() const { return _isAdvanceAnimationActive; }
    ArcheologyFieldView* ActiveFieldView() const { return _activeField.Get(); }
    ArcheologyFridgeLidAnimationManager* ActiveFridgeLid() const { return _activeLid.Get(); }
    void Cheat_ReSetup();

    // Where the scene is left to; by default the loading service's way to the start scene.
    using GoToStartAction = std::function<void(bool needShowNoInternetWindow)>;
    static void SetGoToStartForTests(GoToStartAction action);
    static Common::UI::RewardTrayType TrayTypeOf(int32_t stageIndex, int32_t stageCount, int32_t visualType);

protected:
    const char* ViewName() const override { return "ArcheologyViewDirector"; }
    void InitInternal() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChooseField(bool moveFields);
    void ReorderSprites();
    engine::Task<> RunOpeningSequence();
    void OnCellOpened(const CellPosition& cell);
    void OnEventConcluded(const QF::Archeology::Core::ArcheologyEventFinishReason& reason);
    engine::Task<> OnCellOpenedAsync(CellPosition cell);
    engine::Task<> TryCompleteActiveEventStage();
    engine::Task<> PlayAdvanceStageAnimation();
    engine::Task<> ApplyStageReward();
    engine::Task<> PlayFieldViewChangeAnimation();
    engine::Task<> PlayItemsViewChangeAnimation();
    engine::Task<> LeaveWhenIdleAfterTimeOut();
    void TryApplyAdditionalReward(CellPosition cell);
    void OnExitClick();
    static void GoToStart(bool needShowNoInternetWindow);
    static bool IsSceneLoading();

    engine::Handle<ArcheologyFieldView> _activeField;
    engine::Handle<ArcheologyFridgeLidAnimationManager> _activeLid;
    bool _isAdvanceAnimationActive = false;
    bool _isOpenCellAnimationPlaying = false;
    bool _leaving = false;
    engine::CancellationTokenSource _destroyed;
    QF::Events::Action<CellPosition> _onCellOpened;
    QF::Events::Action<QF::Archeology::Core::ArcheologyEventFinishReason> _onConcluded;
};

}  // namespace Dozered::Behaviour::Archeology
