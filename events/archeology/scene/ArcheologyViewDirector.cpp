/*
 * Runs the dig from the opening of the fridge lid to leaving the scene. A tap is checked and paid
 * for first; the cell-opened event then drives the animations, and a finished item may complete
 * the stage, which gives the reward, advances the event and slides in the other field. Two fields
 * take turns by the parity of the stage index. Two flags mark a running cell or stage animation,
 * and a third marks that the scene is being left, so the ways out don't cut off an advance or
 * follow one another. The longer steps are coroutines that check through a handle whether the
 * director still exists after a wait.
 */
#include "events/archeology/scene/ArcheologyViewDirector.h"

#include <algorithm>

#include "content/loading/LoadingService.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "ui/orderers/GraphicsOrderer.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Behaviour::Archeology {

namespace tween = engine::tween;
using Core::Rewards::RewardsTrack;
using FinishReason = QF::Archeology::Core::ArcheologyEventFinishReason;
using Tray = Common::UI::RewardTrayType;

namespace {

// Handed out by reference so the setter and GoToStart share one action. It lasts as long as the
// process, so a test has to set an empty action to get the real navigation back.
ArcheologyViewDirector::GoToStartAction& GoToStartOverride() {
    static ArcheologyViewDirector::GoToStartAction action;
    return action;
}

Core::Controller::ArcheologyEventController* Controller() {
    return Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
}

void ForcedSave() {
    if (auto* state = Core::State::GameState::Instance()) state->Save(true);
}

void SetX(engine::RectTransform* rect, float x) {
    // The y is read back and kept, so a slide along x leaves the vertical layout alone.
    if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

// Waits for the tween; ends quietly when it is killed or the token is cancelled.
engine::Task<> AwaitQuietly(std::shared_ptr<tween::Tween> running, engine::CancellationToken token) {
    if (!running) co_return;
    // A killed tween counts as done as well as a completed one; otherwise the wait would go on for
    // a tween that no longer moves.
    auto done = [running] { return !running->IsActive() || running->IsComplete(); };
    try {
        if (!done()) co_await engine::WaitUntil(done, token);
    } catch (const engine::OperationCanceledException&) {
        // The cancellation stops here: the tween is ended and the caller carries on as after a
        // normal finish.
        running->Kill();
    }
}

std::shared_ptr<tween::Tween> SlideX(engine::RectTransform& rect, float x, float duration, engine::tween::Ease ease) {
    // The tween may outlive the rect, so both its getter and setter go through the handle.
    auto handle = rect.HandleAs<engine::RectTransform>();
    auto slide = tween::To([handle] { return handle.Get() ? handle.Get()->AnchoredPosition().x : 0.0f; },
                           [handle](float value) { SetX(handle.Get(), value); }, x, duration);
    slide->SetEase(ease);
    // Slides follow the same speed multiplier as the field's own animations, which keeps them in
    // step.
    slide->SetTimeScale(ArcheologyFieldView::AnimationSpeedMultiplier());
    return slide;
}

}  // namespace

void ArcheologyViewDirector::SetGoToStartForTests(GoToStartAction action) { GoToStartOverride() = std::move(action); }

void ArcheologyViewDirector::GoToStart(bool needShowNoInternetWindow) {
    if (GoToStartOverride()) {
        GoToStartOverride()(needShowNoInternetWindow);
        return;
    }
    auto* context = Context::HearthmereContext::TryInstance();
    // Without a context or a loading service the call does nothing.
    if (auto* loading = context ? context->Get<::Dozered::Manager::LoadingService>().get() : nullptr)
        loading->GoToStart(false, {}, std::nullopt, needShowNoInternetWindow);
}

bool ArcheologyViewDirector::IsSceneLoading() {
    auto* context = Context::HearthmereContext::TryInstance();
    auto* loading = context ? context->Get<::Dozered::Manager::LoadingService>().get() : nullptr;
    return loading && loading->LoadingInProcess();
}

Tray ArcheologyViewDirector::TrayTypeOf(int32_t stageIndex, int32_t stageCount, int32_t visualType) {
    // The last stage gets gold whatever its look says: with 5 stages, index 4 gives 4 + 1 == 5.
    if (stageIndex + 1 == stageCount) return Tray::Gold;
    // The stage's reward look names the tray by its number.
    return static_cast<Tray>(std::clamp(visualType, 0, static_cast<int32_t>(Tray::Gold)));
}

// Subscribes to the manager before the opening sequence starts. The field must be chosen before it
// is set up, since ChooseField is what fills the active field and lid.
void ArcheologyViewDirector::InitInternal() {
    auto* active = ActiveEventManager();
    _onCellOpened = QF::Events::Action<CellPosition>::Bind(this, &ArcheologyViewDirector::OnCellOpened);
    _onConcluded = QF::Events::Action<FinishReason>::Bind(this, &ArcheologyViewDirector::OnEventConcluded);
    active->OnCellOpened.Subscribe(this, _onCellOpened);
    active->OnEventConcluded.Subscribe(this, _onConcluded);
    if (auto* exit = ExitEventButton.Get()) {
        // Clears earlier listeners so that one click leads to one exit.
        exit->RemoveAllListeners();
        const auto self = HandleAs<ArcheologyViewDirector>();
        exit->AddListener([self] {
            if (auto* director = self.Get()) director->OnExitClick();
        });
    }
    ChooseField(true);
    if (auto* field = _activeField.Get()) field->ReSetup();
    RunOpeningSequence().Forget();
}

void ArcheologyViewDirector::ReorderSprites() {
    if (auto* orderer = GraphicsOrderer.Get()) orderer->ReorderSprites();
}

// Even stage indexes use field 0 and odd ones field 1, so indexes 0, 1, 2 show fields 0, 1, 0.
// Without an active event the even layout is used. Passing false switches only the active field
// and lid, for the slide that moves the fields itself.
void ArcheologyViewDirector::ChooseField(bool moveFields) {
    auto* active = ActiveEventManager();
    const bool odd = active && active->HasActiveEvent() && active->ActiveEventStageIndex() % 2 == 1;
    _activeField = odd ? FieldView1 : FieldView0;
    _activeLid = odd ? FridgeLidAnimationManager1 : FridgeLidAnimationManager0;
    if (!moveFields) return;
    SetX(FieldView0RectTransform.Get(), odd ? OddStageFieldView0X : 0);
    SetX(FieldsRootTransform.Get(), odd ? OddStageFieldsRootX : 0);
}

// The lid opens with an animation only until the event is marked as opened; later visits start
// with it open. A stage that was completed but not advanced earlier is picked up here, as its
// cells can't be tapped to trigger it.
engine::Task<> ArcheologyViewDirector::RunOpeningSequence() {
    const auto self = HandleAs<ArcheologyViewDirector>();
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) co_return;
    if (active->ActiveEventGameplayWasOpened()) {
        if (auto* lid = _activeLid.Get()) lid->SetupOpened();
    } else if (auto* lid = _activeLid.Get()) {
        auto open = lid->PlayOpenAnimation();
        co_await open;
        if (!self.Get()) co_return;
        // Marked after the animation, so leaving before the lid is open doesn't count as having
        // seen it.
        active->SetActiveEventGameplayOpened();
    } else {
        active->SetActiveEventGameplayOpened();
    }
    if (active->HasActiveEvent() && active->CanCompleteStage()) {
        auto frame = engine::NextFrame(_destroyed.Token());
        co_await frame;
        // The director may have gone during the frame's wait, and the next call needs its members.
        if (!self.Get()) co_return;
        auto complete = TryCompleteActiveEventStage();
        co_await complete;
    }
}

void ArcheologyViewDirector::OnExitClick() {
    // A click during an advance is dropped, so the player can't leave between the completion
    // animation and the reward.
    if (_isAdvanceAnimationActive) return;
    GoToStart(false);
}

// All checks run before anything is spent, so false means that no pickaxe was used. The true
// result doesn't wait for animations; those run from the cell-opened event.
bool ArcheologyViewDirector::TryOpenCell(CellPosition cellPosition) {
    auto* active = ActiveEventManager();
    if (!active || active->CanCompleteStage() || !active->CanOpenCell(cellPosition)) return false;
    active->SpendPickaxes(1);
    active->OpenCell(cellPosition);
    TryApplyAdditionalReward(cellPosition);
    return true;
}

// Grants the extra reward of a single cell, if it has one. A cell without one ends quietly, while
// an id that the controller doesn't know is logged.
void ArcheologyViewDirector::TryApplyAdditionalReward(CellPosition cell) {
    auto* active = ActiveEventManager();
    const auto rewardId = active ? active->TryGetAdditionalRewardIdByCell(cell) : std::nullopt;
    if (!rewardId) return;
    auto* controller = Controller();
    const auto* reward = controller ? controller->GetReward(*rewardId) : nullptr;
    if (!reward) {
        LogError("ArcheologyViewDirector.TryApplyAdditionalReward: reward with id " + *rewardId + " not found");
        return;
    }
    auto* rewards = Core::State::GameState::TryGet<Core::Controller::RewardsController>();
    if (!rewards) return;
    rewards->AddPendingRewards(*reward, "archeology_additional_reward", RewardsTrack::ArcheologyEvent);
    // Collected right away on the event's own track, so no reward window is needed. The stage
    // reward goes to the General track instead, which its window is opened for.
    rewards->CollectAllPendingRewards(RewardsTrack::ArcheologyEvent);
}

// Event handlers can't be awaited, so the work is started and let go; the coroutine takes the cell
// by value because the reference may not last beyond this call.
void ArcheologyViewDirector::OnCellOpened(const CellPosition& cell) { OnCellOpenedAsync(cell).Forget(); }

engine::Task<> ArcheologyViewDirector::OnCellOpenedAsync(CellPosition cell) {
    // An overlap is only logged, and the second cell is still animated.
    if (_isOpenCellAnimationPlaying)
        LogWarning("ArcheologyViewDirector.OnCellOpenedAsync: open cell animation is already playing");
    _isOpenCellAnimationPlaying = true;
    const auto self = HandleAs<ArcheologyViewDirector>();
    // Keeps the field the cell was opened on, as _activeField can switch when the stage advances.
    const auto field = _activeField;
    try {
        if (auto* f = field.Get()) {
            auto open = f->PlayCellOpenAnimation(cell);
            co_await open;
        }
        // The director may have been destroyed during the animation. A null manager then makes the
        // running check fail and skips the rest.
        auto* active = self.Get() ? ActiveEventManager() : nullptr;
        const bool running = active && active->HasActiveEvent();
        const auto itemId = running ? active->TryGetItemIdByCell(cell) : std::nullopt;
        // A cell can hold part of an item whose other cells are still closed; only the cell that
        // finishes the item gets past this check. The unlock plays on the field, then in the items
        // list, and only then may the stage complete.
        if (running && itemId && active->IsItemOpened(*itemId)) {
            if (auto* f = field.Get()) {
                auto unlock = f->PlayItemUnlockAnimation(*itemId);
                co_await unlock;
            }
            if (auto* items = self.Get() ? ItemsView.Get() : nullptr) {
                auto unlock = items->PlayItemUnlockAnimation(*itemId);
                co_await unlock;
            }
            if (auto* director = self.Get()) {
                auto complete = director->TryCompleteActiveEventStage();
                co_await complete;
            }
        } else if (running && active->IsAdditionalRewardInCell(cell)) {
            if (auto* f = field.Get()) {
                auto unlock = f->PlayAdditionalRewardUnlockAnimation(cell);
                co_await unlock;
            }
        }
    } catch (...) {
        if (auto* director = self.Get()) director->LogException(std::current_exception());
    }
    // Reached after a failure too, and even when the director is gone, so the opened cell and its
    // reward are saved without depending on the animations.
    ForcedSave();
    // Cleared on the failure path as well, or the exit after a time-out would wait for it without
    // end.
    if (auto* director = self.Get()) director->_isOpenCellAnimationPlaying = false;
}

// Called both after an item is finished and on opening the scene; does nothing unless the event is
// active and its stage can be completed.
engine::Task<> ArcheologyViewDirector::TryCompleteActiveEventStage() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent() || !active->CanCompleteStage()) co_return;
    auto advance = PlayAdvanceStageAnimation();
    co_await advance;
}

// Plays the end of a stage in a fixed order: the field, the rewards panel, the reward itself, and
// then either the way out or the next stage.
engine::Task<> ArcheologyViewDirector::PlayAdvanceStageAnimation() {
    // A second request during a running advance is dropped, so the reward isn't given twice.
    if (_isAdvanceAnimationActive) co_return;
    _isAdvanceAnimationActive = true;
    const auto self = HandleAs<ArcheologyViewDirector>();
    try {
        if (auto* field = _activeField.Get()) {
            auto completion = field->PlayStageCompletionAnimation();
            co_await completion;
        }
        if (auto* panel = self.Get() ? RewardsPanel.Get() : nullptr) {
            auto completion = panel->PlayStageCompletionAnimation();
            co_await completion;
        }
        if (self.Get()) {
            auto reward = ApplyStageReward();
            co_await reward;
        }
        auto* active = self.Get() ? ActiveEventManager() : nullptr;
        // Asked only now because ApplyStageReward has advanced the event, which is what can
        // conclude it.
        if (active && (!active->HasActiveEvent() || active->IsActiveEventConcluded())) {
            if (auto* lid = _activeLid.Get()) {
                auto close = lid->PlayCloseAnimation();
                co_await close;
            }
            if (self.Get()) {
                // Set before going, so that neither Update nor the time-out exit starts to leave a
                // second time.
                _leaving = true;
                GoToStart(false);
            }
        } else if (active) {
            // The field, the items and the rewards change side by side, and the advance ends when
            // the slowest of them is done.
            std::vector<engine::Task<>> changes;
            changes.push_back(PlayFieldViewChangeAnimation());
            changes.push_back(PlayItemsViewChangeAnimation());
            if (auto* panel = RewardsPanel.Get()) changes.push_back(panel->PlayStageAdvanceAnimation());
            auto all = engine::WhenAll(std::move(changes));
            co_await all;
        }
    } catch (...) {
        if (auto* director = self.Get()) director->LogException(std::current_exception());
    }
    // Must also run after a failure: while this flag is set, the exit button and the offline exit
    // are blocked.
    if (auto* director = self.Get()) director->_isAdvanceAnimationActive = false;
}

// Gives the stage's reward, advances the event and then shows the reward window. The advance
// doesn't depend on the window, so the player's progress is settled before anything is shown.
engine::Task<> ArcheologyViewDirector::ApplyStageReward() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) co_return;
    // Read before the advance, since the id belongs to the current stage.
    const std::string rewardId = active->ActiveEventCurrentStageRewardId().value_or("");
    auto* controller = Controller();
    const auto* reward = rewardId.empty() || !controller ? nullptr : controller->GetReward(rewardId);
    if (!reward) {
        LogError(rewardId.empty() ? std::string("ArcheologyAdvanceStageButton: rewardId is empty")
                                  : "ArcheologyAdvanceStageButton: reward with id " + rewardId + " not found");
        // Without its reward the stage still advances: a completed stage whose
        // cells can no longer be tapped would hold the player for good.
        if (!active->IsActiveEventConcluded()) {
            auto* state = Core::State::GameState::Instance();
            auto group = state ? state->BeginGroupSave() : Core::State::UnsaveGroup();
            active->AdvanceStage();
        }
        co_return;
    }
    // The index and tray are also fixed before the advance. Of 5 stages, index 3 gives 3 + 1 = 4
    // and keeps its own tray; read after moving on to index 4 it would wrongly turn gold.
    const int32_t stage = active->ActiveEventStageIndex();
    const Tray tray = TrayTypeOf(stage, active->ActiveEventTotalStageCount(),
                                 static_cast<int32_t>(active->GetRewardVisualType(stage)));
    {
        auto* state = Core::State::GameState::Instance();
        // The reward and the advance are changed within one save group, so that they belong to the
        // same save. The block ends the group before the window is awaited, which can take as long
        // as the player likes.
        auto group = state ? state->BeginGroupSave() : Core::State::UnsaveGroup();
        if (auto* rewards = Core::State::GameState::TryGet<Core::Controller::RewardsController>())
            rewards->AddPendingRewards(*reward, "archeology_advance_stage", RewardsTrack::General);
        // An event that concluded in the meantime, for example by time, still pays the reward but
        // isn't advanced.
        if (!active->IsActiveEventConcluded()) active->AdvanceStage();
    }
    // The stage has advanced already: a reward window that fails to open must
    // not keep the next field from sliding in.
    try {
        auto window = Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(
            _destroyed.Token(), {}, RewardsTrack::General, std::nullopt, tray);
        co_await window;
    } catch (const engine::OperationCanceledException&) {
        // Passed on instead of logged here, so the caller's catch skips the field change of a
        // scene that is closing.
        throw;
    } catch (...) {
        LogException(std::current_exception());
    }
}

engine::Task<> ArcheologyViewDirector::PlayFieldViewChangeAnimation() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) co_return;
    // The event has already advanced, so this is the parity of the new stage.
    const bool odd = active->ActiveEventStageIndex() % 2 == 1;
    // Going from stage index 1 to 2, field 0 is first placed at its odd-stage position, so the
    // root can slide it in from there.
    if (!odd) SetX(FieldView0RectTransform.Get(), OddStageFieldView0X);
    ChooseField(false);
    // The incoming field is filled and its lid opened before the slide starts, so it arrives ready
    // to play. The sprites are renumbered after that, as the setup may have changed them.
    if (auto* field = _activeField.Get()) field->ReSetup();
    if (auto* lid = _activeLid.Get()) lid->SetupOpened();
    ReorderSprites();
    auto* root = FieldsRootTransform.Get();
    if (!root) co_return;
    auto slide = SlideX(*root, odd ? OddStageFieldsRootX : EvenStageSlideRootX, FieldSlideDuration,
                        engine::tween::Ease::OutCubic);
    if (!odd) {
        const auto field0 = FieldView0RectTransform;
        const auto rootHandle = FieldsRootTransform;
        // The slide to an even stage ends away from the resting layout. Field and root go back to
        // 0 together, which is where ChooseField(true) puts them, so the next slide starts from
        // the same place.
        slide->OnComplete([field0, rootHandle] {
            SetX(field0.Get(), 0);
            SetX(rootHandle.Get(), 0);
        });
    }
    auto wait = AwaitQuietly(slide, _destroyed.Token());
    co_await wait;
}

// Moves the items list up and out, refills it, and brings it in from below: 0.5 seconds to y 2000,
// a jump to -2000, then 1 second to 0, so 1.5 seconds before the speed multiplier.
engine::Task<> ArcheologyViewDirector::PlayItemsViewChangeAnimation() {
    auto* rect = ItemsViewRectTransform.Get();
    if (!rect) co_return;
    auto handle = rect->HandleAs<engine::RectTransform>();
    const auto moveY = [handle](float y, float duration, engine::tween::Ease ease) {
        auto move = tween::To([handle] { return handle.Get() ? handle.Get()->AnchoredPosition().y : 0.0f; },
                              [handle](float value) {
                                  if (auto* r = handle.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, value});
                              },
                              y, duration);
        move->SetEase(ease);
        return move;
    };
    auto sequence = tween::CreateSequence();
    sequence->Append(moveY(2000, 0.5f, engine::tween::Ease::InCubic));
    const auto self = HandleAs<ArcheologyViewDirector>();
    // The refill sits between the two moves, while the list is far outside the view, so the change
    // of items isn't seen.
    sequence->AppendCallback([self, handle] {
        if (auto* director = self.Get())
            if (auto* items = director->ItemsView.Get()) {
                items->ReSetup();
                director->ReorderSprites();
            }
        if (auto* r = handle.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, -2000});
    });
    sequence->Append(moveY(0, 1.0f, engine::tween::Ease::OutCubic));
    sequence->SetTimeScale(ArcheologyFieldView::AnimationSpeedMultiplier());
    auto wait = AwaitQuietly(sequence, _destroyed.Token());
    co_await wait;
}

void ArcheologyViewDirector::OnEventConcluded(const FinishReason& reason) {
    // Only running out of time is handled here; an event that ends with its last stage leaves
    // through the stage advance.
    if (reason == FinishReason::Time) LeaveWhenIdleAfterTimeOut().Forget();
}

engine::Task<> ArcheologyViewDirector::LeaveWhenIdleAfterTimeOut() {
    const auto self = HandleAs<ArcheologyViewDirector>();
    const auto idle = [self] {
        auto* director = self.Get();
        // A destroyed director counts as idle, so the wait can end; the check after it then stops
        // the rest.
        return !director || (!director->_isAdvanceAnimationActive && !director->_isOpenCellAnimationPlaying);
    };
    try {
        if (!idle()) co_await engine::WaitUntil(idle, _destroyed.Token());
    } catch (const engine::OperationCanceledException&) {
        co_return;
    }
    // The animation just waited for may have been the last advance, which leaves by itself and has
    // set the flag.
    if (!self.Get() || IsSceneLoading() || _leaving) co_return;
    _leaving = true;
    if (auto* lid = _activeLid.Get()) {
        auto close = lid->PlayCloseAnimation();
        co_await close;
    }
    if (self.Get()) GoToStart(false);
}

void ArcheologyViewDirector::Update() {
    // Offline the dig can't go on: back to the meta screen, which says why.
    auto* active = ActiveEventManager();
    // A concluded event is left to its own exits, which close the lid first.
    if (_leaving || !active || !active->HasActiveEvent() || active->IsActiveEventConcluded()) return;
    if (Common::InternetWatcher::IsInternetAvailable() || Common::InternetWatcher::InNoInternetGracePeriod()) return;
    // This and the window check only put the exit off: the conditions are tested again on the next
    // update, so the scene is left once the advance or the windows are done.
    if (_isAdvanceAnimationActive || IsSceneLoading()) return;
    auto* context = Context::HearthmereContext::TryInstance();
    auto* windows = context ? context->Get<::Dozered::Common::UI::WindowManager>().get() : nullptr;
    if (windows && (windows->HasWindows() || !windows->IsQueueEmpty())) return;
    _leaving = true;
    GoToStart(true);
}

void ArcheologyViewDirector::Cheat_ReSetup() {
    // Comes first because the field and lid lines below work on what it picks. Everything is then
    // set to the event's current state without animation.
    ChooseField(true);
    if (auto* items = ItemsView.Get()) items->ReSetup();
    if (auto* panel = RewardsPanel.Get()) panel->CheatReset();
    if (auto* field = _activeField.Get()) field->ReSetup();
    if (auto* lid = _activeLid.Get()) lid->SetupOpened();
}

void ArcheologyViewDirector::OnDestroy() {
    // Ends the waits that use this token, such as the slides and the reward window.
    _destroyed.Cancel();
    if (auto* active = ActiveEventManager()) {
        // The delegates are empty if InitInternal never ran, so each is checked before it is
        // removed.
        if (_onCellOpened) active->OnCellOpened.Unsubscribe(_onCellOpened);
        if (_onConcluded) active->OnEventConcluded.Unsubscribe(_onConcluded);
    }
}

}  // namespace Dozered::Behaviour::Archeology
