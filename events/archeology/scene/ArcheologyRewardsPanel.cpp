/*
 * Fills and animates an event's reward strip: a progress bar with a row of slots, a chest for the
 * last stage, and tooltips that list rewards. The row is a window onto the stages. Setup() derives
 * bar, slots and chest from the core's current stage index, which is also what the two coroutines
 * read. PlayStageCompletionAnimation() expects the index of the stage being finished, and
 * PlayStageAdvanceAnimation() the index already moved on, so the core has to advance between them.
 * One shared _animation sequence serves both, and its delayed callbacks reach their objects
 * through handles, so an object that has gone is skipped.
 */
#include "events/archeology/scene/ArcheologyRewardsPanel.h"

#include <algorithm>
#include <stdexcept>

#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardItemSprite.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "foundation/files/IDeviceStorage.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/sound/SoundHelper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Behaviour::Archeology {

namespace tween = engine::tween;
using Core::Config::RewardItemType;
using FinishReason = QF::Archeology::Core::ArcheologyEventFinishReason;
using QF::Utils::Logger::Log;
using Active = QF::Archeology::Core::ArcheologyActiveEventManager;

namespace {

Core::Controller::ArcheologyEventController* Controller() {
    return Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
}

void PlayIfSet(const std::shared_ptr<Common::SoundId>& id) {
    if (id && id->IsValid()) Utils::Sound::SoundHelper::PlaySound(*id);
}

void SetPartActive(const engine::Handle<engine::GameObject>& handle, bool active) {
    if (auto* object = handle.Get()) object->SetActive(active);
}

// Passes an exception object to the log instead of throwing it here, so callers carry on after the
// call and need their own way out.
void ArgumentFault(const std::string& message) {
    Log::TraceException(std::make_exception_ptr(std::out_of_range(message)), true);
}

// The getter and setter hold a handle rather than a pointer: if the group goes away in mid-fade,
// reads give 0 and writes do nothing.
std::shared_ptr<tween::FloatTween> FadeGroup(engine::Handle<engine::ui::CanvasGroup> group, float alpha, float duration) {
    return tween::To([group] { return group.Get() ? group.Get()->Alpha() : 0.0f; },
                     [group](float a) {
                         if (auto* g = group.Get()) g->SetAlpha(a);
                     },
                     alpha, duration);
}

// Null when there is no controller or the stage has no reward id. Callers treat null as nothing to
// show.
const Core::Config::RewardItemInfoList* RewardOfStage(Active& active, int32_t stageIndex) {
    auto* controller = Controller();
    const auto id = active.GetRewardId(stageIndex);
    return controller && id ? controller->GetReward(*id) : nullptr;
}

}  // namespace

// ---- tooltip lines

void ArcheologyRewardsPanelTooltipItem::Init(SpritePtr sprite, const std::string& text) {
    SetPartActive(Root, true);
    if (auto* image = Image.Get()) image->SetSprite(std::move(sprite));
    // An empty text hides the whole count part, not just the label, so a caller passes "" for a
    // reward that needs no number.
    SetPartActive(CountRoot, !text.empty());
    if (auto* count = CountText.Get()) count->SetText(text);
}

void ArcheologyRewardsPanelTooltipItem::InitDisabled() { SetPartActive(Root, false); }

// ---- tooltip

Active* ArcheologyRewardsPanelTooltip::Active() const {
    // The core is looked up through the panel on each call and not kept, so it is null whenever
    // the panel is gone or has no core.
    auto* panel = Panel.Get();
    return panel ? panel->ActiveEventManager() : nullptr;
}

bool ArcheologyRewardsPanelTooltip::IsDebugEnabled() {
    // Needs both a QA configuration and the flag in device storage. The configuration is tested
    // first, so otherwise storage isn't read.
    if (!Context::Configs::IsQa()) return false;
    auto storage = Context::HearthmereContext::DeviceStorage();
    return storage && storage->GetBool("__ArcheologyEventTooltipDebug", false);
}

void ArcheologyRewardsPanelTooltip::Message(const std::string& message) const {
    if (!IsDebugEnabled()) return;
    // The parent's name goes in front, since many tooltips share the same messages and only the
    // parent tells them apart.
    auto* parent = Object() ? Object()->Parent() : nullptr;
    Log::TraceError(DarividIvuDov::ArcheologyEvent, "[" + (parent ? parent->Name() : std::string()) + "]: " + message);
}

bool ArcheologyRewardsPanelTooltip::IsShown() const {
    auto* root = Root.Get();
    return root && root->ActiveSelf();
}

// Puts the tooltip into its closed, clickable state. Setup can run again on the same object, so
// old listeners are removed first; otherwise one click would call OnButtonClick() several times.
void ArcheologyRewardsPanelTooltip::Arm() {
    SetPartActive(Root, false);
    if (auto* button = Button.Get()) {
        button->RemoveAllListeners();
        const auto self = HandleAs<ArcheologyRewardsPanelTooltip>();
        button->AddListener([self] {
            if (auto* tooltip = self.Get()) tooltip->OnButtonClick();
        });
    }
}

// Besides hiding the tooltip it removes the click listener, so the button can't open it until one
// of the other Init methods calls Arm() again.
void ArcheologyRewardsPanelTooltip::InitDisabled() {
    SetPartActive(Root, false);
    for (auto& item : TooltipItems)
        if (auto* i = item.Get()) i->InitDisabled();
    if (auto* button = Button.Get()) button->RemoveAllListeners();
}

void ArcheologyRewardsPanelTooltip::InitStageReward(int32_t stageIndex) {
    SetupStageReward(stageIndex);
    Arm();
}

void ArcheologyRewardsPanelTooltip::InitFinalReward() {
    SetupFinalReward();
    Arm();
    auto* panel = Panel.Get();
    auto* system = panel ? panel->ArcheologySystem() : nullptr;
    // Comparing with Subscribed() keeps a repeated setup on the same core from subscribing twice.
    // The lifetime is stored next to the pointer because OnDestroy() may run when the panel can no
    // longer be asked.
    if (auto* active = Active(); active && system && active != Subscribed()) {
        _onStageAdvanced = QF::Events::Action<>::Bind(this, &ArcheologyRewardsPanelTooltip::OnStageAdvanced);
        active->OnStageAdvanced.Subscribe(this, _onStageAdvanced);
        _subscribed = active;
        _subscribedLifetime = system->Lifetime();
    }
}

// The chest's tooltip is filled again on each advance, as whether the event still runs decides if
// it has lines at all.
void ArcheologyRewardsPanelTooltip::OnStageAdvanced() { SetupFinalReward(); }

void ArcheologyRewardsPanelTooltip::SetupStageReward(int32_t stageIndex) {
    auto* active = Active();
    // No event, a concluded event, and a missing or empty id all end the same way: every line is
    // disabled, and OnButtonClick() then refuses to open the tooltip.
    const auto id = active && active->HasActiveEvent() && !active->IsActiveEventConcluded()
                        ? active->GetRewardId(stageIndex)
                        : std::nullopt;
    const auto* reward = id && !id->empty() ? RewardOfStage(*active, stageIndex) : nullptr;
    if (reward) SetupItems(*reward);
    else DisableAllItems();
}

void ArcheologyRewardsPanelTooltip::SetupFinalReward() {
    auto* active = Active();
    const bool running = active && active->HasActiveEvent() && !active->IsActiveEventConcluded();
    // The final reward belongs to the last stage, whose index is one below the count: with 8
    // stages it is the reward of stage 7.
    const auto* reward = running ? RewardOfStage(*active, active->ActiveEventTotalStageCount() - 1) : nullptr;
    if (reward) SetupItems(*reward);
    else DisableAllItems();
}

void ArcheologyRewardsPanelTooltip::SetupItems(const Core::Config::RewardItemInfoList& rewards) {
    size_t next = 0;
    for (const auto& info : rewards) {
        if (next >= TooltipItems.size()) {
            Log::TraceError(DarividIvuDov::ArcheologyEvent,
                            "ArcheologyRewardsPanelTooltip.SetupItems: not enough items in TooltipItems");
            break;
        }
        const auto item = Core::Controller::RewardsController::ConvertRewardInfoToRewardItem(info);
        if (auto* slot = TooltipItems[next++].Get()) {
            // A reward that can't be converted still takes up its line, shown without a sprite or
            // count.
            if (item) slot->Init(Core::Rewards::RewardItemSprite::Of(*item), ArcheologyRewardsPanelItem::GetRewardItemText(*item));
            else slot->Init(nullptr, "");
        }
    }
    for (; next < TooltipItems.size(); ++next)
        if (auto* slot = TooltipItems[next].Get()) slot->InitDisabled();
}

void ArcheologyRewardsPanelTooltip::DisableAllItems() {
    for (auto& item : TooltipItems)
        if (auto* i = item.Get()) i->InitDisabled();
}

void ArcheologyRewardsPanelTooltip::OnButtonClick() {
    auto* active = Active();
    if (!active || !active->HasActiveEvent() || active->IsActiveEventConcluded()) {
        Message("ArcheologyRewardsPanelTooltip.OnButtonClick: no active event or event is concluded");
        return;
    }
    // Lines are filled from the front, so an inactive first line means there is nothing to list
    // and an empty bubble would open.
    auto* first = TooltipItems.empty() ? nullptr : TooltipItems.front().Get();
    if (!first || !first->Root.Get() || !first->Root.Get()->ActiveSelf()) {
        Message("ArcheologyRewardsPanelTooltip.OnButtonClick: no items set up");
        return;
    }
    if (IsShown()) {
        Message("ArcheologyRewardsPanelTooltip.OnButtonClick: tooltip is already shown");
        return;
    }
    if (_tween) _tween->Kill(true);
    SetPartActive(Root, true);
    if (auto* rect = AnimationTransform.Get()) {
        rect->Object()->GetTransform().SetLocalScale({0, 0, 0});
        _tween = tween::DOScale(rect->Object()->GetTransform(), engine::Vector3{1, 1, 1}, AnimationDuration);
        _tween->SetEase(tween::Ease::OutBack);
    }
    // Remembered so that Update() doesn't take the touch that opened the tooltip for a tap that
    // closes it, should both fall in the same frame.
    _shownFrame = engine::Engine::Current().Time().frameCount;
    // Has to come after Root is switched on, because the edge correction is skipped while the
    // tooltip isn't shown.
    TryAdjustPositions();
    Message("ArcheologyRewardsPanelTooltip.OnButtonClick: tooltip shown");
}

// Shrinks the tooltip and switches Root off only once the tween completes, so IsShown() stays true
// while it shrinks. Without a transform to animate, Root is switched off at once.
void ArcheologyRewardsPanelTooltip::PlayHideAnimation() {
    if (_tween) _tween->Kill(true);
    auto* rect = AnimationTransform.Get();
    if (!rect) {
        SetPartActive(Root, false);
        return;
    }
    _tween = tween::DOScale(rect->Object()->GetTransform(), engine::Vector3{0, 0, 0}, AnimationDuration);
    _tween->SetEase(tween::Ease::InBack);
    const auto self = HandleAs<ArcheologyRewardsPanelTooltip>();
    _tween->OnComplete([self] {
        if (auto* tooltip = self.Get()) {
            SetPartActive(tooltip->Root, false);
            tooltip->_tween = nullptr;
        }
    });
}

void ArcheologyRewardsPanelTooltip::Update() {
    bool pressed = false;
    // Only the first finger's touch-down counts, wherever it lands: a tap on the tooltip itself
    // closes it too.
    for (const auto& touch : engine::input::InputSystem::Current().Touches())
        if (touch.fingerId == 0 && touch.phase == engine::input::TouchPhase::Began) pressed = true;
    if (pressed) {
        const bool hiding = _tween && _tween->IsActive() && !IsShown();
        const auto frame = engine::Engine::Current().Time().frameCount;
        if (IsShown() && frame != _shownFrame && !hiding) {
            PlayHideAnimation();
            Message("ArcheologyRewardsPanelTooltip.Update: hide animation started");
        } else if (frame == _shownFrame) {
            Message("ArcheologyRewardsPanelTooltip.Update: tap during show frame");
        } else {
            Message(IsShown() ? "ArcheologyRewardsPanelTooltip.Update: tooltip is already shown"
                              : "ArcheologyRewardsPanelTooltip.Update: tooltip is not shown");
        }
    }
    // Runs each frame, so the correction follows the layout when it moves or changes size while
    // open.
    TryAdjustPositions();
}

void ArcheologyRewardsPanelTooltip::TryAdjustPositions() {
    auto* layout = LayoutRectTransform.Get();
    auto* tip = TipRectTransform.Get();
    if (!layout) return;
    // Both offsets go back to their defaults before measuring. The shift is thus worked out afresh
    // each time and doesn't pile up over frames.
    layout->SetAnchoredPosition(DefaultOffset);
    if (tip) tip->SetAnchoredPosition(DefaultTipOffset);
    auto* camera = SceneCamera.Get();
    if (!camera || !IsShown()) return;
    // Finds the first corner beyond the left or right screen edge and moves the layout so that
    // this corner lies on the edge. One shift is applied and the loop ends, so a layout wider than
    // the screen is aligned on one side only. Heights aren't checked.
    for (const auto corner : layout->GetWorldCorners()) {
        const auto viewport = camera->WorldToViewportPoint({corner.x, corner.y, 0});
        if (viewport.x >= 0 && viewport.x <= 1) continue;
        const float edge = viewport.x < 0 ? 0.0f : 1.0f;
        const auto world = camera->ViewportToWorldPoint({edge, viewport.y, viewport.z});
        // The shift in the layout's parent units.
        auto* parent = layout->Object()->GetTransform().Parent();
        // World distance is divided by the parent's scale because anchored positions are in parent
        // units. If a corner is 0.5 world units too far right and the scale is 0.01, dx is -50:
        // the layout moves 50 left and the tip 50 right, which offsets the layout's move. A zero
        // scale gives no shift.
        const float scale = parent ? parent->LossyScale().x : 1;
        const float dx = scale != 0 ? (world.x - corner.x) / scale : 0;
        layout->SetAnchoredPosition({DefaultOffset.x + dx, DefaultOffset.y});
        if (tip) tip->SetAnchoredPosition({DefaultTipOffset.x - dx, DefaultTipOffset.y});
        break;
    }
}

void ArcheologyRewardsPanelTooltip::OnDestroy() {
    if (_tween) _tween->Kill();
    // The panel may be gone first: the core is reached through what was subscribed to, while it lives.
    if (auto* active = Subscribed(); active && _onStageAdvanced) active->OnStageAdvanced.Unsubscribe(_onStageAdvanced);
}

// ---- slots

std::string ArcheologyRewardsPanelItem::GetRewardItemText(const Core::Rewards::RewardItem& item) {
    // Plain amounts are written as numbers and endless rewards as a time. Types not listed get an
    // empty text, which hides the count in a tooltip line.
    switch (item.RewardItemType()) {
        case RewardItemType::Currency:
        case RewardItemType::Energy:
        case RewardItemType::CascadeEvent:
        case RewardItemType::Tournament:
        case RewardItemType::ArcheologyPickaxe:
            return std::to_string(item.Value());
        case RewardItemType::EndlessEnergy:
        case RewardItemType::EndlessBooster:
            return QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(item.ItemInfo->Duration);
        case RewardItemType::Booster:
            // A single booster needs no number; two or more show their count.
            return item.Value() == 1 ? std::string() : std::to_string(item.Value());
        default:
            return {};
    }
}

void ArcheologyRewardsPanelItem::SetEnabled(bool enabled) { SetPartActive(Root, enabled); }

// Tells whether the last SetupRewardVisuals() ended with the generic picture. Init() uses this to
// decide on a tooltip, since the other looks already spell out the reward.
bool ArcheologyRewardsPanelItem::ShowsFallback() const {
    auto* root = FallbackRoot.Get();
    return root && root->ActiveSelf();
}

void ArcheologyRewardsPanelItem::InitDisabled() {
    // -1 stands for a slot without a stage.
    StageIndex = -1;
    if (auto* tooltip = Tooltip.Get()) tooltip->InitDisabled();
    SetPartActive(Root, false);
}

void ArcheologyRewardsPanelItem::Init(int32_t stageIndex, bool isCompleted, bool isShown) {
    StageIndex = stageIndex;
    // A slot can be filled while hidden: SetupRewards() does so with the last one, which
    // PlayStageAdvanceAnimation() reveals as the row starts to slide.
    SetPartActive(Root, isShown);
    auto* panel = Panel.Get();
    auto* active = panel ? panel->ActiveEventManager() : nullptr;
    if (active && active->HasActiveEvent())
        SetupRewardVisuals(active->GetActiveEventStageInfo(stageIndex), RewardOfStage(*active, stageIndex));
    auto* tooltip = Tooltip.Get();
    // The visuals above have to be set first, as ShowsFallback() reads their result. A completed
    // stage shows its check mark and loses its tooltip.
    if (isCompleted) {
        SetPartActive(CheckMarkRoot, true);
        if (auto* group = CheckmarkCanvasGroup.Get()) group->SetAlpha(1);
        if (tooltip) tooltip->InitDisabled();
    } else {
        SetPartActive(CheckMarkRoot, false);
        if (auto* group = CheckmarkCanvasGroup.Get()) group->SetAlpha(0);
        if (tooltip) {
            if (ShowsFallback()) tooltip->InitStageReward(stageIndex);
            else tooltip->InitDisabled();
        }
    }
    // Undoes what the animations leave behind: the faded root of the slot that slid out, and the
    // enlarged check mark of a completion that was cut short.
    if (auto* group = RootCanvasGroup.Get()) group->SetAlpha(1);
    if (auto* mark = CheckMarkRoot.Get()) mark->GetTransform().SetLocalScale({1, 1, 1});
}

// Picks one of four looks: a lone soft currency reward, a lone energy reward, a set of boosters
// matching a preset, or the fallback picture for the rest. All roots are switched off first so
// that a reused slot doesn't show two looks at once.
void ArcheologyRewardsPanelItem::SetupRewardVisuals(const Active::StageInfo* stage,
                                                    const Core::Config::RewardItemInfoList* rewards) {
    for (auto* root : {&SoftRoot, &LivesRoot, &BoostersRoot, &FallbackRoot}) SetPartActive(*root, false);
    const auto fallback = [&] {
        SetPartActive(FallbackRoot, true);
        // The stage's visual type is an index into FallbackSprites, held within range: with 3
        // sprites, type 5 shows sprite 2. A missing stage counts as type 0. An empty list is
        // skipped, as it has no valid index.
        const int visual = stage && stage->CommonInfo ? static_cast<int>(stage->CommonInfo->RewardVisualType) : 0;
        if (auto* image = FallbackImage.Get(); image && !FallbackSprites.empty())
            image->SetSprite(FallbackSprites[std::clamp(visual, 0, static_cast<int>(FallbackSprites.size()) - 1)]);
    };
    std::vector<std::shared_ptr<Core::Rewards::RewardItem>> items;
    if (rewards)
        for (const auto& info : *rewards) items.push_back(Core::Controller::RewardsController::ConvertRewardInfoToRewardItem(info));
    // Conversion can yield null, so the single item is tested before use. A lone reward of another
    // kind falls through to the booster and fallback cases.
    if (items.size() == 1 && items.front()) {
        const auto& item = *items.front();
        const auto* currency = dynamic_cast<const Core::Rewards::CurrencyRewardItem*>(&item);
        if (currency && currency->CurrencyType == Common::Enum::CurrencyType::Soft) {
            SetPartActive(SoftRoot, true);
            if (auto* text = SoftText.Get()) text->SetText(QF::Utils::Format("{0}", item.Value()));
            return;
        }
        if (item.RewardItemType() == RewardItemType::Energy) {
            SetPartActive(LivesRoot, true);
            if (auto* text = LivesCounter.Get()) text->SetText("x" + std::to_string(item.Value()));
            return;
        }
    }
    if (items.empty()) {
        Log::TraceError(DarividIvuDov::ArcheologyEvent,
                        "ArcheologyRewardsPanelItem.SetupRewardsVisuals: empty reward list for stage " +
                            std::to_string(StageIndex));
        fallback();
        return;
    }
    std::vector<Common::Enum::BoosterType> types;
    for (const auto& item : items) {
        const auto* booster = dynamic_cast<const Core::Rewards::BoosterRewardItem*>(item.get());
        // One preset picture has a single count, so all rewards must be boosters of equal value: 2
        // and 2 qualify, 2 and 3 don't. A null first item is never dereferenced, because its own
        // cast fails first and ends the loop.
        if (!booster || booster->Value() != items.front()->Value()) {
            types.clear();
            break;
        }
        types.push_back(booster->BoosterType);
    }
    if (!types.empty())
        for (const auto& preset : BoosterPresets) {
            // Order doesn't matter: a preset of types A and B fits a reward of B and A, but not
            // one of A, B and C. The first preset that fits wins.
            if (preset.BoosterTypes.size() != types.size()) continue;
            const bool all = std::all_of(preset.BoosterTypes.begin(), preset.BoosterTypes.end(), [&](auto type) {
                return std::find(types.begin(), types.end(), type) != types.end();
            });
            if (!all) continue;
            SetPartActive(BoostersRoot, true);
            if (auto* image = BoosterImage.Get()) image->SetSprite(preset.Sprite);
            if (auto* text = BoosterCountText.Get()) text->SetText("x" + std::to_string(items.front()->Value()));
            return;
        }
    fallback();
}

std::shared_ptr<tween::Sequence> ArcheologyRewardsPanelItem::GetCompletionAnimation() {
    // The start state is set while the sequence is being built, not when it plays. The mark is
    // therefore active, but at alpha 0, while the bar fills ahead of it.
    SetPartActive(CheckMarkRoot, true);
    if (auto* mark = CheckMarkRoot.Get()) {
        const float k = CompletionAnimationScaleMultiplier;
        mark->GetTransform().SetLocalScale({k, k, 1});
    }
    if (auto* group = CheckmarkCanvasGroup.Get()) group->SetAlpha(0);
    auto sequence = tween::CreateSequence();
    const auto sound = CheckmarkAppearSound;
    sequence->AppendCallback([sound] { PlayIfSet(sound); });
    sequence->Append(FadeGroup(CheckmarkCanvasGroup, 1, CompletionAnimationCheckmarkFadeDuration));
    if (auto* mark = CheckMarkRoot.Get()) {
        auto scale = tween::DOScale(mark->GetTransform(), engine::Vector3{1, 1, 1}, CompletionAnimationScaleDuration);
        scale->SetEase(tween::Ease::OutBounce);
        // Joined, not appended, so the mark bounces to normal size while it fades in.
        sequence->Join(scale);
    }
    return sequence;
}

// Fades the slot as a whole. The alpha stays at 0 afterwards until Init() sets it back to 1.
std::shared_ptr<tween::Tween> ArcheologyRewardsPanelItem::GetFadeOutAnimation(float duration) {
    return FadeGroup(RootCanvasGroup, 0, duration);
}

// ---- chest

void ArcheologyRewardsPanelChest::Init(ArcheologyRewardsPanel* owner) {
    // An empty owner is allowed and leaves an empty handle.
    _owner = owner ? owner->HandleAs<ArcheologyRewardsPanel>() : engine::Handle<ArcheologyRewardsPanel>{};
    SetClosed();
    if (auto* tooltip = Tooltip.Get()) tooltip->InitFinalReward();
}

void ArcheologyRewardsPanelChest::SetClosed() {
    _opened = false;
    if (auto* image = ChestImage.Get()) image->SetSprite(ChestClosedSprite);
}

void ArcheologyRewardsPanelChest::SetOpened() {
    _opened = true;
    if (auto* image = ChestImage.Get()) image->SetSprite(ChestOpenedSprite);
}

bool ArcheologyRewardsPanelChest::IsOpened() const { return _opened; }

// ---- panel

void ArcheologyRewardsPanel::Setup() {
    // Can be repeated at any point of the event, as everything is derived from the core's state
    // and not from what was shown before.
    SetupProgressBar();
    SetupRewards();
    if (auto* chest = Chest.Get()) chest->Init(this);
}

void ArcheologyRewardsPanel::CheatReset() {
    // The sequence is stopped first, or it would go on moving the slots and bar that Setup() is
    // about to place.
    if (_animation) _animation->Kill();
    Setup();
}

// Slots stand at the section borders of the bar, so a filled section ends at a slot. With a width
// of 400 and 4 sections, slot 2 is at 200. Index -1 is valid and gives -100, where the first slot
// slides out.
engine::Vector3 ArcheologyRewardsPanel::GetItemPosition(int32_t slotIndex) const {
    const auto* area = ProgressBarArea.Get();
    const float width = area ? area->SizeDelta().x : 0;
    return {width * static_cast<float>(slotIndex) / ProgressBarSectionCount, SlotY, 0};
}

float ArcheologyRewardsPanel::GetProgressBarValue(int32_t completedCount) {
    // The cast comes before the division so that fractions survive: 1 of 4 sections gives 0.25,
    // not 0. Counts outside the bar are clamped to empty or full.
    return std::clamp(static_cast<float>(completedCount) / ProgressBarSectionCount, 0.0f, 1.0f);
}

void ArcheologyRewardsPanel::SetBarEnabled(bool enabled) {
    if (auto* bar = ProgressBar.Get()) bar->SetEnabled(enabled);
}

void ArcheologyRewardsPanel::SetProgressBarValue(int32_t completedCount) {
    auto* bar = ProgressBar.Get();
    if (!bar) return;
    // The bar is enabled just for the write and left disabled. The value is set without notifying,
    // so listeners don't take it for user input.
    bar->SetEnabled(true);
    bar->SetValueWithoutNotify(GetProgressBarValue(completedCount));
    bar->SetEnabled(false);
}

float ArcheologyRewardsPanel::ProgressBarValue() const {
    auto* bar = ProgressBar.Get();
    return bar ? bar->Value() : 0;
}

bool ArcheologyRewardsPanel::IsShortEvent() const {
    auto* active = ActiveEventManager();
    // With 5 slots, an event of 3 stages is short and one of 4 isn't. Without an active event the
    // answer is false.
    return active && active->HasActiveEvent() &&
           active->ActiveEventTotalStageCount() < static_cast<int32_t>(RewardItems.size()) - 1;
}

bool ArcheologyRewardsPanel::IsAnimating() const { return _animation && _animation->IsActive() && !_animation->IsComplete(); }

void ArcheologyRewardsPanel::SetupProgressBar() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) return;
    // A longer event has more stages than the bar has steps, so the middle ones share a step while
    // the slots slide past. With 8 stages: stage 0 gives 0, stages 1 to 5 give 1, stage 6 gives 2,
    // and stage 7 gives 3, or 4 after a victory.
    const int32_t s = active->ActiveEventStageIndex(), c = active->ActiveEventTotalStageCount();
    int32_t completed = 0;
    if (IsShortEvent() && s >= 0 && s < c) {
        // Stage k sits in slot k + 1: the bar reaches the current stage's slot.
        completed = s == c - 1 && active->ActiveEventFinishReason() == FinishReason::Victory ? ProgressBarSectionCount : s;
    } else if (s == c - 1 && s >= 0) completed = active->ActiveEventFinishReason() == FinishReason::Victory ? 4 : 3;
    else if (s == 0) completed = 0;
    else if (s > 0 && s < c - 2) completed = 1;
    else if (s == c - 2 && s > 0) completed = 2;
    else {
        // Reached when the index lies outside the event's stages. The bar then keeps its value.
        LogException(std::make_exception_ptr(
            std::out_of_range("ArcheologyRewardsPanel.SetupProgressBar: unsupported stageIndex '" + std::to_string(s) + "'")));
        return;
    }
    SetProgressBarValue(completed);
}

void ArcheologyRewardsPanel::SetupRewards() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent() || RewardItems.empty()) return;
    const int32_t s = active->ActiveEventStageIndex(), c = active->ActiveEventTotalStageCount();
    const int32_t n = static_cast<int32_t>(RewardItems.size());
    // Slot p shows stage first + p. The cap c - n stops the window once the last slot holds the
    // last stage. With 8 stages and 5 slots, first is -1 for stages 0 and 1, then 0, 1 and 2 for
    // stages 2, 3 and 4, and 3 from stage 5 on. These steps must match the bar values in
    // SetupProgressBar().
    int32_t from = 0, first = 0;
    if (IsShortEvent()) {
        // Too few stages to slide: stage k stays in slot k + 1, the last one is the chest's.
        if (auto* slot = RewardItems.front().Get()) slot->InitDisabled();
        for (int32_t p = 1; p < n; ++p) {
            auto* slot = RewardItems[p].Get();
            if (!slot) continue;
            if (auto* rect = slot->RectTransform.Get()) {
                const auto at = GetItemPosition(p);
                rect->SetAnchoredPosition({at.x, at.y});
            }
            // With 3 stages, slots 1 and 2 show stages 0 and 1, and the slots after them are
            // disabled.
            if (p - 1 < c - 1) slot->Init(p - 1, p - 1 < s, true);
            else slot->InitDisabled();
        }
        return;
    }
    if (s <= 1) {
        // At the start no completed stage lies behind the first section, so slot 0 is empty and
        // stage 0 sits in slot 1.
        if (auto* slot = RewardItems.front().Get()) slot->InitDisabled();
        from = 1;
        first = std::min(-1, c - n);
    } else if (s <= c - 2) {
        first = std::min(s - 2, c - n);
    } else {
        first = std::min(s - 3, c - n);
    }
    for (int32_t p = from; p < n; ++p) {
        auto* slot = RewardItems[p].Get();
        if (!slot) continue;
        if (auto* rect = slot->RectTransform.Get()) {
            const auto at = GetItemPosition(p);
            rect->SetAnchoredPosition({at.x, at.y});
        }
        const int32_t stage = first + p;
        // With fewer stages than slots the window starts before stage 0: those slots stay empty.
        if (stage < 0 || stage >= c) {
            slot->InitDisabled();
            continue;
        }
        // The last slot is filled but hidden. It stands ready to slide in on the next advance.
        slot->Init(stage, stage < s, p != n - 1);
    }
}

// Starts from whatever value the bar has when the tween reads it, so calls only name the target.
std::shared_ptr<tween::Tween> ArcheologyRewardsPanel::BarTo(float value, float duration) {
    const auto bar = ProgressBar;
    return tween::To([bar] { return bar.Get() ? bar.Get()->Value() : 0.0f; },
                     [bar](float v) {
                         if (auto* b = bar.Get()) b->SetValueWithoutNotify(v);
                     },
                     value, duration);
}

engine::Task<> ArcheologyRewardsPanel::AwaitAnimation() {
    // Waits on its own copy of the pointer: if _animation is replaced in the meantime, the wait
    // still ends with the sequence it began with. A killed sequence ends the wait just like a
    // completed one.
    const auto running = _animation;
    if (!running) co_return;
    auto done = [running] { return !running->IsActive() || running->IsComplete(); };
    if (!done()) co_await engine::WaitUntil(done);
}

engine::Task<> ArcheologyRewardsPanel::PlayStageCompletionAnimation() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) co_return;
    // Here s is the stage being finished. If the core had already advanced, the wrong slot would
    // get its check mark.
    const int32_t s = active->ActiveEventStageIndex(), c = active->ActiveEventTotalStageCount();
    if (_animation) _animation->Kill();
    _animation = tween::CreateSequence();
    const auto sound = ProgressBarFillSound;
    const auto self = HandleAs<ArcheologyRewardsPanel>();
    _animation->AppendCallback([sound] { PlayIfSet(sound); });
    _animation->AppendCallback([self] {
        if (auto* panel = self.Get()) panel->SetBarEnabled(true);
    });
    // Called only while the sequence is built, before the coroutine suspends, so it can use this
    // directly; the callbacks that run later hold a handle. An index past the row or an empty slot
    // gives no animation.
    const auto slotAnimation = [this](int32_t slot) -> std::shared_ptr<tween::Tween> {
        auto* item = slot < static_cast<int32_t>(RewardItems.size()) ? RewardItems[slot].Get() : nullptr;
        return item ? item->GetCompletionAnimation() : nullptr;
    };
    const float d = StageCompletionProgressBarAnimationDuration;
    std::shared_ptr<tween::Tween> then;
    if (IsShortEvent() && s >= 0 && s < c - 1) {
        // In a short event stage s sits in slot s + 1, so finishing stage 1 fills the bar up to
        // slot 2 and checks that slot.
        _animation->Append(BarTo(GetProgressBarValue(s + 1), d));
        then = slotAnimation(s + 1);
    } else if (s == c - 1 && s >= 0) {
        // The last stage has no check mark of its own: the bar fills up and then the chest opens.
        _animation->Append(BarTo(1.0f, d));
        _animation->AppendCallback([self] {
            if (auto* panel = self.Get())
                if (auto* chest = panel->Chest.Get()) chest->SetOpened();
        });
    } else if (s == 0) {
        _animation->Append(BarTo(0.25f, d));
        then = slotAnimation(1);
    } else if (s > 0 && s < c - 2) {
        // In the sliding part the current stage is in slot 2, so each of these stages runs the bar
        // to 0.5. The advance animation later takes it back to 0.25.
        _animation->Append(BarTo(0.5f, d));
        then = slotAnimation(2);
    } else if (s == c - 2 && s > 0) {
        // The window has stopped by now, so the bar moves on to slot 3 instead of repeating the
        // middle step.
        _animation->Append(BarTo(0.75f, d));
        then = slotAnimation(3);
    } else {
        ArgumentFault("ArcheologyRewardsPanel.PlayAdvanceAnimation: unsupported stageIndex '" + std::to_string(s) + "'");
    }
    // Appended after the bar, so the check mark appears once the fill has reached its slot.
    if (then) _animation->Append(then);
    _animation->SetTimeScale(ArcheologyFieldView::AnimationSpeedMultiplier());
    _animation->OnComplete([self] {
        if (auto* panel = self.Get()) panel->SetBarEnabled(false);
    });
    auto wait = AwaitAnimation();
    co_await wait;
}

engine::Task<> ArcheologyRewardsPanel::PlayStageAdvanceAnimation() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) co_return;
    // Both coroutines share _animation, so the completion should have been awaited before this
    // call. If it is still running, that is logged and the sequence is stopped so the two don't
    // move the same bar.
    if (_animation && _animation->IsActive() && !_animation->IsComplete()) {
        LogError("ArcheologyRewardsPanel.PlayStageAdvanceAnimation: _animation.IsActive()");
        _animation->Kill();
    }
    const int32_t s = active->ActiveEventStageIndex(), c = active->ActiveEventTotalStageCount();
    // Stages 0 and 1 share one window and a short event's window doesn't move, so refreshing the
    // slots is enough. With 8 stages the row slides on reaching stages 2 to 5.
    if (s == 1 || IsShortEvent()) {
        SetupRewards();
        co_return;
    }
    // Only reports the bad index; the next check is what leaves the method.
    if (s >= c)
        ArgumentFault("ArcheologyRewardsPanel.PlayAdvanceAnimation: unsupported stageIndex '" + std::to_string(s) + "'");
    // Near the end the window stays where it is.
    if (s >= c - 2) co_return;
    _animation = tween::CreateSequence();
    const auto self = HandleAs<ArcheologyRewardsPanel>();
    {
        // SetupRewards() left this slot hidden, so it is switched on to be seen moving in from the
        // end of the row.
        if (auto* last = RewardItems.back().Get()) last->SetEnabled(true);
        const float move = StageAdvancementMoveAnimationDuration;
        for (int32_t i = 0; i < static_cast<int32_t>(RewardItems.size()); ++i) {
            auto* item = RewardItems[i].Get();
            auto* rect = item ? item->RectTransform.Get() : nullptr;
            if (!rect) continue;
            // Each slot moves one place left. Slot 0 heads for place -1, left of the bar, and
            // fades out on the way.
            const auto to = GetItemPosition(i - 1);
            _animation->Join(tween::DOAnchorPos(*rect, engine::Vector2{to.x, to.y}, move));
        }
        if (auto* first = RewardItems.front().Get())
            _animation->Join(first->GetFadeOutAnimation(StageAdvancementFirstItemFadeAnimationDuration));
        // Inserted at time 0 so that the bar is enabled before it moves; an appended callback
        // would come after the slide.
        _animation->InsertCallback(0, [self] {
            if (auto* panel = self.Get()) panel->SetBarEnabled(true);
        });
        // The bar moves back from 0.5 to 0.25 in the same time as the slots, so its end stays with
        // the completed stage as that goes from slot 2 to slot 1.
        _animation->Join(BarTo(0.25f, move));
        _animation->AppendCallback([self] {
            if (auto* panel = self.Get()) panel->SetBarEnabled(false);
        });
        // Slots return to their own places with each stage shifted by one. What slot 2 showed on
        // arriving at place 1 is now drawn by slot 1, so the row looks unchanged. This also
        // restores the faded first slot and hides the last one again.
        _animation->OnComplete([self] {
            if (auto* panel = self.Get()) panel->SetupRewards();
        });
        _animation->SetTimeScale(ArcheologyFieldView::AnimationSpeedMultiplier());
    }
    auto wait = AwaitAnimation();
    co_await wait;
}

void ArcheologyRewardsPanel::OnDestroy() {
    // Stopping the sequence also releases a coroutine that is still waiting in AwaitAnimation(),
    // as its condition accepts an inactive sequence.
    if (_animation) _animation->Kill();
}

}  // namespace Dozered::Behaviour::Archeology
