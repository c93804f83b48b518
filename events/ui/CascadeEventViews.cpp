/*
 * Draws and drives the staged event's window: reward chips, the grand prize, a countdown and a
 * progress bar that fills stage by stage. The window builds its parts once, and Setup fills them
 * from the active event's manager for each showing; Update starts the bar after a delay. The
 * progress view listens to the manager: it stores the progress before items arrive, animates from
 * there to the new value, and on finishing may open the reward window. DeInit unsubscribes through
 * the manager pointer, so it has to run while that is still valid.
 */
#include "events/ui/CascadeEventViews.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "config/codecs/BoosterType.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/controller/CascadeEventController.h"
#include "foundation/logging/Log.h"
#include "events/ui/EventViewParts.h"
#include "foundation/util/CompositeFormat.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "engine/ui/Button.h"
#include "ui/common/PlainBubble.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Events::UI {

namespace Parts = Common::UI::Parts;
using ViewParts::FormatOr;
using ViewParts::FrameTime;
using ViewParts::SetShown;
using ViewParts::SetText;
using Core::Config::RewardItemType;
using Core::State::GameState;
using QF::Utils::Logger::Log;

namespace {

bool IsBooster(RewardItemType type) { return type == RewardItemType::Booster || type == RewardItemType::EndlessBooster; }

Core::Controller::CascadeEventController* Cascade() {
    return GameState::TryGet<Core::Controller::CascadeEventController>();
}

}  // namespace

// ---- stage reward

namespace {

// A block of a picture at the left and its amount at the right, on the object's layer.
engine::GameObject& PictureBlock(engine::GameObject& object, const std::string& name, const std::string& picture,
                                 float fontSize, engine::Handle<engine::ui::Text>& counter) {
    auto& block = Parts::Child(object, name, {0, 0}, {1, 1});
    block.SetLayer(object.Layer());
    auto& icon = Parts::Panel(block, "Icon", {0, 0.05f}, {0.45f, 0.95f}, engine::Color::Clear());
    icon.SetRaycastTarget(false);
    icon.Object()->SetLayer(object.Layer());
    Common::UI::UiArtImage::Add(*icon.Object(), picture);
    auto& text = Parts::Label(block, "Counter", {0.45f, 0}, {1, 1}, fontSize);
    text.Object()->SetLayer(object.Layer());
    counter = text.HandleAs<engine::ui::Text>();
    block.SetActive(false);
    return block;
}

}  // namespace

CascadeEventRewardView& CascadeEventRewardView::Build(engine::GameObject& object, float fontSize, engine::Color back) {
    auto& view = object.AddComponent<CascadeEventRewardView>();
    auto* image = object.GetComponent<engine::ui::Image>();
    if (!image) image = &object.AddComponent<engine::ui::Image>();
    image->SetColor(back);
    image->SetRaycastTarget(false);
    view.Back = image->HandleAs<engine::ui::Image>();
    view.SoftBlock = PictureBlock(object, "Coins", "Coin", fontSize, view.SoftCounter).GetHandle();
    auto& boosterBlock = Parts::Child(object, "Boosters", {0, 0}, {1, 1});
    boosterBlock.SetLayer(object.Layer());
    auto& boosters = boosterBlock.AddComponent<CascadeEventProgressBarBoostersView>();
    boosters.BoosterBlock = boosterBlock.GetHandle();
    boosters.SingleBoosterPreset =
        CascadeEventBoosterPreset::Build(boosterBlock, "Single", {0, 0.05f}, {1, 0.95f}, fontSize).HandleAs<CascadeEventBoosterPreset>();
    boosters.MultipleBoosterPreset =
        CascadeEventBoosterPreset::Build(boosterBlock, "Multiple", {0, 0.05f}, {1, 0.95f}, fontSize).HandleAs<CascadeEventBoosterPreset>();
    boosterBlock.SetActive(false);
    view.Boosters = boosters.HandleAs<CascadeEventProgressBarBoostersView>();
    view.LifeBlock = PictureBlock(object, "Lives", "Heart", fontSize, view.LifeCounter).GetHandle();
    view.ArcheologyPickaxesBlock =
        PictureBlock(object, "Pickaxes", "Reward_Pickaxe", fontSize, view.ArcheologyPickaxesCounter).GetHandle();
    auto& complete = Parts::Panel(object, "Complete", {0.2f, 0.05f}, {0.8f, 0.95f}, engine::Color::Clear());
    complete.SetRaycastTarget(false);
    complete.Object()->SetLayer(object.Layer());
    Common::UI::UiArtImage::Add(*complete.Object(), "Reward_Done");
    complete.Object()->SetActive(false);
    view.CompleteBlock = complete.Object()->GetHandle();
    return view;
}

// Fills the chip from a pack, or hides it whole for a null pack. The blocks are shown or hidden
// from the pack's contents first, then the completed mark is cleared, and LayOut runs last because
// it divides the width by the blocks that are active at that moment.
void CascadeEventRewardView::SetupReward(const PackPtr& pack) {
    if (!pack) {
        SetActive(false);
        return;
    }
    SetActive(true);
    const int32_t coins = pack->SoftCurrencyCount();
    SetShown(SoftBlock, coins > 0);
    if (coins > 0) SetText(SoftCounter, FormatOr("{0}", {coins}));
    if (auto* boosters = Boosters.Get()) boosters->SetupReward(*pack);
    // Lives: a count, or the time of endless lives.
    std::string lives;
    // The first life item with a text wins. In a pack with Energy 3 followed by EndlessEnergy the
    // text becomes "x3" and the loop stops there; in the reverse order the endless item's time is
    // taken, provided its text is not empty.
    for (const auto& item : pack->Rewards) {
        if (!item) continue;
        if (item->Type == RewardItemType::Energy) lives = "x" + std::to_string(item->Value);
        if (item->Type == RewardItemType::EndlessEnergy)
            lives = QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(item->Duration);
        if (!lives.empty()) break;
    }
    SetShown(LifeBlock, !lives.empty());
    SetText(LifeCounter, lives);
    // The first pickaxe item gives the count and further ones are not added. Without one the text
    // becomes "x0", which stays unseen because its block is hidden.
    const auto pickaxe = std::find_if(pack->Rewards.begin(), pack->Rewards.end(), [](const auto& item) {
        return item && item->Type == RewardItemType::ArcheologyPickaxe;
    });
    SetShown(ArcheologyPickaxesBlock, pickaxe != pack->Rewards.end());
    SetText(ArcheologyPickaxesCounter, "x" + std::to_string(pickaxe != pack->Rewards.end() ? (*pickaxe)->Value : 0));
    InitCompleteBlock(false);
    LayOut();
}

void CascadeEventRewardView::ShowCompleted() {
    SetActive(true);
    InitCompleteBlock(true);
    LayOut();
}

// With false just the mark is hidden, so SetupReward can call this after showing its blocks
// without losing them. With true the coin, booster and life blocks give way to the mark.
void CascadeEventRewardView::InitCompleteBlock(bool isCompleted) {
    SetShown(CompleteBlock, isCompleted);
    if (!isCompleted) return;
    SetShown(SoftBlock, false);
    if (auto* boosters = Boosters.Get()) boosters->ToggleVisibility(false);
    SetShown(LifeBlock, false);
}

// Shares the width equally among the visible blocks, in the fixed order coins, boosters, lives,
// pickaxes. With two shown, the first gets the anchors 0 to 0.5 and the second 0.5 to 1; a single
// one gets the full width.
void CascadeEventRewardView::LayOut() {
    std::vector<engine::GameObject*> shown;
    const engine::Handle<engine::GameObject> boosters =
        Boosters.Get() ? Boosters.Get()->BoosterBlock : engine::Handle<engine::GameObject>{};
    for (const auto& block : {SoftBlock, boosters, LifeBlock, ArcheologyPickaxesBlock})
        if (auto* object = block.Get(); object && object->ActiveSelf()) shown.push_back(object);
    const float width = shown.empty() ? 1 : 1.0f / static_cast<float>(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        auto* rect = shown[i]->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        rect->SetAnchorMin({width * static_cast<float>(i), 0});
        rect->SetAnchorMax({width * static_cast<float>(i + 1), 1});
    }
}

// ---- grand-prize block

size_t CascadeEventRewardTemplate::ChoosePreset(std::vector<RewardPreset>& presets, size_t boosters) {
    // Sorts the caller's presets by icon count, smallest first, so the first one that is large
    // enough is also the tightest fit. With presets of 1, 2 and 3 icons, two boosters give index
    // 1, and five boosters fall through to the last, index 2. The index refers to the sorted
    // order, so it must be used on the same vector afterwards.
    std::stable_sort(presets.begin(), presets.end(),
                     [](const RewardPreset& a, const RewardPreset& b) { return a.BoosterIcons.size() < b.BoosterIcons.size(); });
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].BoosterIcons.size() >= boosters) return i;
    // An empty list yields 0, which is no valid index, so Init tests for presets before calling.
    return presets.empty() ? 0 : presets.size() - 1;
}

CascadeEventRewardTemplate& CascadeEventRewardTemplate::Build(engine::GameObject& parent, const std::string& name) {
    auto& root = Parts::Child(parent, name, {0, 0}, {1, 1});
    auto& block = root.AddComponent<CascadeEventRewardTemplate>();
    auto& coins = Parts::Child(root, name + " Coins", {0.25f, 0.1f}, {0.75f, 0.9f});
    auto& coin = Parts::Panel(coins, name + " Coin", {0, 0.1f}, {0.45f, 0.9f}, engine::Color::Clear());
    coin.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(*coin.Object(), "Coin");
    block.CoinsBlock = coins.GetHandle();
    block.CurrencyText = Parts::Label(coins, name + " CoinsText", {0.45f, 0}, {1, 1}, 90).HandleAs<engine::ui::Text>();
    auto& boosters = Parts::Child(root, name + " Boosters", {0, 0}, {1, 1});
    block.BoostersBlock = boosters.GetHandle();
    for (int count : {1, 2, 3}) {
        auto& preset = Parts::Child(boosters, name + " Preset" + std::to_string(count), {0, 0.25f}, {1, 1});
        RewardPreset entry;
        entry.PresetObjects = preset.GetHandle();
        // Each icon gets an equal column with a margin of 6 percent of it at either side. For two
        // icons the step is 0.5, so the second spans 0.5 + 0.03 to 0.5 + 0.47, that is 0.53 to
        // 0.97.
        const float step = 1.0f / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float left = step * static_cast<float>(i);
            auto& icon = Parts::Child(preset, name + " Booster" + std::to_string(i), {left + step * 0.06f, 0.05f},
                                      {left + step * 0.94f, 0.95f});
            auto& picture = Parts::Panel(icon, "Picture", {0.1f, 0.25f}, {0.9f, 1}, engine::Color::Clear());
            picture.SetRaycastTarget(false);
            Common::UI::UiArtImage::Add(*picture.Object(), {});
            entry.BoosterIcons.push_back({icon.GetHandle(), picture.HandleAs<engine::ui::Image>(),
                                          Parts::Label(icon, "Text", {0, 0}, {1, 0.3f}, 70).HandleAs<engine::ui::Text>()});
        }
        block.RewardPresets.push_back(std::move(entry));
    }
    auto& timer = Parts::Child(boosters, name + " EndlessTimer", {0, 0}, {1, 0.22f});
    block.EndlessBoosterTimer = timer.GetHandle();
    block.EndlessBoosterTimerText = Parts::Label(timer, "Text", {0, 0}, {1, 1}, 50).HandleAs<engine::ui::Text>();
    auto& lives = Parts::Child(root, name + " Lives", {0.78f, 0.1f}, {0.98f, 0.9f});
    auto& heart = Parts::Panel(lives, name + " Heart", {0, 0.3f}, {1, 1}, engine::Color::Clear());
    heart.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(*heart.Object(), "Heart");
    block.LifeCounterBlock = lives.GetHandle();
    block.LifeCounterText = Parts::Label(lives, "Text", {0, 0}, {1, 0.32f}, 60).HandleAs<engine::ui::Text>();
    return block;
}

// Shows the pack in the prize block. Coins and boosters exclude each other, coins first, while
// lives can stand next to either. Visibility is set anew on each call, so what an earlier pack
// showed is hidden again when it no longer applies.
void CascadeEventRewardTemplate::Init(const Core::Config::RewardPackInfo& reward) {
    // Coins.
    const int32_t coins = reward.SoftCurrencyCount();
    SetShown(CoinsBlock, coins > 0);
    if (coins > 0) SetText(CurrencyText, FormatOr("{0}", {coins}));
    // Boosters: coins take their place.
    std::vector<const Core::Config::RewardItemInfo*> boosters;
    for (const auto& item : reward.Rewards)
        if (item && IsBooster(item->Type)) boosters.push_back(item.get());
    if (boosters.empty() || coins > 0) {
        SetShown(BoostersBlock, false);
        SetShown(EndlessBoosterTimer, false);
    } else {
        SetShown(BoostersBlock, true);
        for (auto& preset : RewardPresets) SetShown(preset.PresetObjects, false);
        if (!RewardPresets.empty()) {
            auto& preset = RewardPresets[ChoosePreset(RewardPresets, boosters.size())];
            SetShown(preset.PresetObjects, true);
            // The icons go dark first and are switched on one by one as they are filled, so those
            // left over stay hidden and show nothing of an earlier pack.
            for (auto& icon : preset.BoosterIcons) SetShown(icon.Root, false);
            size_t next = 0;
            for (const auto* booster : boosters) {
                // More boosters than icons: the rest are dropped. Five boosters in a preset of
                // three icons show the first three whose names parse.
                if (next >= preset.BoosterIcons.size()) break;
                Common::Enum::BoosterType type{};
                // A name that is no booster is passed over before next moves on, so it leaves no
                // gap between the icons.
                if (!Common::BoosterTypeFactory::TryParse(booster->Name, type)) continue;
                auto& icon = preset.BoosterIcons[next++];
                SetShown(icon.Root, true);
                SetText(icon.Text, "x" + std::to_string(booster->Value));
                if (auto* picture = icon.Icon.Get())
                    ViewParts::ShowPicture(*picture, Common::UI::UiArt::BoosterPicture(Common::BoosterTypeFactory::ConvertToString(type)));
            }
        }
        // One timer serves all the icons and shows the duration of the first endless booster.
        const auto endless = std::find_if(boosters.begin(), boosters.end(),
                                          [](const auto* b) { return b->Type == RewardItemType::EndlessBooster; });
        SetShown(EndlessBoosterTimer, endless != boosters.end());
        if (endless != boosters.end())
            SetText(EndlessBoosterTimerText, QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString((*endless)->Duration));
    }
    // Lives.
    int32_t lives = 0;
    // Energy items add up here, so 2 and 3 read "+5". Endless energy is not counted.
    for (const auto& item : reward.Rewards)
        if (item && item->Type == RewardItemType::Energy) lives += item->Value;
    SetShown(LifeCounterBlock, lives > 0);
    if (lives > 0) SetText(LifeCounterText, "+" + std::to_string(lives));
}

// ---- timer

void CascadeEventTimer::Init(TimeGetter leftEventTimeGetter, std::string eventName, std::string timerTextId,
                             std::string completedLocaleId) {
    // The fields have to be in place before Refresh, which reads them at once to write the first
    // text. An empty event name makes Refresh do nothing.
    _leftEventTimeGetter = std::move(leftEventTimeGetter);
    _eventName = std::move(eventName);
    _textId = std::move(timerTextId);
    _completedLocaleId = std::move(completedLocaleId);
    Refresh();
}

void CascadeEventTimer::Deinit() {
    _leftEventTimeGetter = {};
    _eventName.clear();
}

// Stopping writes a placeholder. Starting again writes nothing by itself, so the dashes stay until
// the next Refresh.
void CascadeEventTimer::SetIsWorking(bool working) {
    _isWorking = working;
    if (!working) SetText(TimerText, "---");
}

// Writes the time left, or the completed text once the time is zero. A missing getter counts as
// zero time. Without a completed text id the label is left as it is.
void CascadeEventTimer::Refresh() {
    if (_eventName.empty() || !_isWorking) return;
    const auto left = _leftEventTimeGetter ? _leftEventTimeGetter(_eventName) : QF::Utils::TimeDelta::Zero;
    if (!left.IsZero()) {
        const std::string time = QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(left);
        SetText(TimerText, SetPlainTime ? time : FormatOr(Parts::Translate(_textId), {time}));
    } else if (!_completedLocaleId.empty()) {
        SetText(TimerText, Parts::Translate(_completedLocaleId));
    }
}

// ---- sub-stage slot

Progress CascadeEventSubRewardsView::GetEndProgress(const Manager& manager, int32_t stage) {
    // For stage 2 with 10 required items this is {2, 10}; a stage without info gives {2, 0}.
    const auto* info = manager.GetStageInfo(stage, false);
    return {stage, info ? info->RequiredItems : 0};
}

std::optional<std::string> CascadeEventSubRewardsView::RewardToShow(const Manager& manager, const Progress& progress,
                                                                   const PackGetter& getter) {
    // Decides by comparing two id lists: the sub-rewards from the current progress to the stage's
    // end, and those of the whole stage. The stage's first sub-reward is shown while it is still
    // in the list ahead. If a stage has sub-rewards A and B, A is shown until it drops out of that
    // list; after that nothing is shown, even with B still ahead.
    const Progress end = GetEndProgress(manager, progress.Stage);
    const auto ahead = manager.GetSubRewardsIds(progress, end);
    const auto all = manager.GetSubRewardsIds(GetStartProgress(progress.Stage), end);
    if (!ahead || !all || all->empty()) return std::nullopt;
    const std::string& first = all->front();
    // An id with no pack behind it can't be drawn, so it is treated as no reward. UpdateView
    // relies on this when it calls the getter without testing it.
    if (!getter || !getter(first)) return std::nullopt;
    if (std::find(ahead->begin(), ahead->end(), first) == ahead->end()) return std::nullopt;
    return first;
}

void CascadeEventSubRewardsView::Init(const Manager* manager, PackGetter getter) {
    _manager = manager;
    _getter = std::move(getter);
    // The slot is hidden first because UpdateView leaves it alone when there is no progress, which
    // would otherwise keep an old reward on show.
    if (auto* slot = CascadeEventSubReward.Get()) slot->SetActive(false);
    UpdateView(_manager ? _manager->GetEventProgress() : std::nullopt, false);
}

void CascadeEventSubRewardsView::DeInit() {
    _manager = nullptr;
    _getter = {};
}

void CascadeEventSubRewardsView::UpdateView(std::optional<Progress> progress, bool) {
    auto* slot = CascadeEventSubReward.Get();
    if (!progress || !slot || !_manager) return;
    const auto id = RewardToShow(*_manager, *progress, _getter);
    if (!id) {
        slot->SetActive(false);
        return;
    }
    slot->SetupReward(_getter(*id));
}

// ---- progress bar

CascadeEventProgressView& CascadeEventProgressView::Build(engine::GameObject& parent, const std::string& name,
                                                          engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                                          BarKind kind) {
    auto& root = Parts::Child(parent, name, anchorMin, anchorMax);
    auto& view = root.AddComponent<CascadeEventProgressView>();
    auto& back = *Parts::BarBack(root, name + " Back", {0, 0.2f}, {0.78f, 0.8f}, StagedEventLook::BarBack).Object();
    auto& fill = Parts::Panel(back, name + " Fill", {0, 0}, {0, 1}, StagedEventLook::BarFill);
    Parts::Dress(fill, Common::UI::UiLook::BarFill, Common::UI::UiLook::BarFillBorder);
    auto& highlight = Parts::Panel(back, name + " Highlight", {0, 0}, {1, 1}, StagedEventLook::Highlight);
    auto& text = Parts::Label(back, name + " Text", {0, 0}, {1, 1}, 60, {}, {1, 1, 1, 1});
    // Either kind of animator is completed through the shared base further down, so the kind
    // matters again just for the tap areas at the end.
    EventProgressAnimatorBase* animator = nullptr;
    if (kind == BarKind::Tournament) {
        auto& bar = root.AddComponent<TournamentProgressBarAnimator>();
        bar.StageRewardHintText = TournamentProgressBarAnimator::MakeHint(*text.Object(), TournamentProgressBarAnimator::StageRewardHintId);
        bar.StageRewardHint = text.Object()->GetHandle();
        auto& sub = *Parts::Panel(back, name + " SubHint", {0.42f, 1.0f}, {0.58f, 1.6f}, StagedEventLook::Reward).Object();
        bar.SubRewardHint = sub.GetHandle();
        bar.SubRewardHintText = TournamentProgressBarAnimator::MakeHint(*Parts::Label(sub, "Text", {0, 0}, {1, 1}, 44, {}, {1, 1, 1, 1}).Object(),
                                             TournamentProgressBarAnimator::SubRewardHintId);
        animator = &bar;
    } else {
        auto& bar = root.AddComponent<CascadeEventProgressAnimator>();
        bar.ProgressText = text.HandleAs<engine::ui::Text>();
        animator = &bar;
    }
    animator->BarFill = fill.HandleAs<engine::ui::Image>();
    animator->Highlight = highlight.HandleAs<engine::ui::Image>();
    highlight.Object()->SetActive(false);
    view.Animator = animator->HandleAs<EventProgressAnimatorBase>();
    auto& reward = Parts::Child(root, name + " Reward", {0.8f, 0}, {1, 1});
    animator->EventItemIcon = reward.GetHandle();
    view.RewardView = CascadeEventRewardView::Build(reward, 80, StagedEventLook::RewardChip).HandleAs<CascadeEventRewardView>();
    auto& subRoot = Parts::Child(root, name + " SubRewards", {0.3f, 0.82f}, {0.6f, 1.5f});
    auto& sub = subRoot.AddComponent<CascadeEventSubRewardsView>();
    auto& slot = Parts::Child(subRoot, name + " SubReward", {0, 0}, {1, 1});
    sub.CascadeEventSubReward = CascadeEventRewardView::Build(slot, 70, StagedEventLook::RewardChip).HandleAs<CascadeEventRewardView>();
    view.SubRewardsView = sub.HandleAs<CascadeEventSubRewardsView>();
    // The cast gives null for the other bar kind, whose branch above sets no hints, so the tap
    // areas and bubbles are skipped for it.
    if (auto* bar = dynamic_cast<TournamentProgressBarAnimator*>(animator)) {
        // A tap on the stage reward or on the sub-reward tells what it is, in a bubble above the bar.
        const auto tapArea = [](engine::GameObject& parent, const std::string& tapName) {
            auto& tap = Parts::Panel(parent, tapName, {0, 0}, {1, 1}, engine::Color::Clear());
            tap.Object()->AddComponent<engine::ui::Button>();
            return tap.Object()->AddComponent<Utils::ComponentWrappers::ButtonWrapper>().HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
        };
        const auto bubble = [&root](const std::string& bubbleName, engine::Vector2 min, engine::Vector2 max, const char* id) {
            // The y anchors passed in lie above 1, so a bubble stands outside the bar's own
            // rectangle: 1.05 to 2.3 runs from just over its top to 1.3 heights beyond it.
            auto& panel = Parts::Inset(root, bubbleName, min, max, {0.98f, 0.95f, 0.88f, 1});
            panel.SetRaycastTarget(false);
            auto& text = Parts::Label(*panel.Object(), bubbleName + " Text", {0.05f, 0.05f}, {0.95f, 0.95f}, 56, Parts::Translate(id));
            text.SetRaycastTarget(false);
            panel.Object()->AddComponent<Common::UI::PlainBubble>();
            return panel.Object()->GetHandle();
        };
        bar->StageRewardButton = tapArea(reward, name + " StageRewardTap");
        bar->SubRewardButton = tapArea(slot, name + " SubRewardTap");
        bar->StageRewardBubble = bubble(name + " StageRewardBubble", {0.52f, 1.05f}, {1.0f, 2.3f},
                                        TournamentProgressBarAnimator::StageRewardBubbleId);
        bar->SubRewardBubble = bubble(name + " SubRewardBubble", {0.2f, 1.55f}, {0.7f, 2.8f},
                                      TournamentProgressBarAnimator::SubRewardBubbleId);
    }
    return view;
}

void CascadeEventProgressView::Init(Manager* manager, PackGetter rewardPackForEventGetter,
                                    TitleGetter rewardTitleInfoGetter, Core::Rewards::RewardsTrack rewardsTrack) {
    // The values are stored before SetUp, which already needs the manager and the getter to draw
    // the reward icon. SetUp stops before it subscribes to anything if the manager is null or has
    // no active event.
    _manager = manager;
    _getter = std::move(rewardPackForEventGetter);
    _titleGetter = std::move(rewardTitleInfoGetter);
    _track = rewardsTrack;
    SetUp();
}

// Brings the view in line with the manager's current progress; runs from Init and again when an
// event starts. The animator gets its getter first, then the handlers are attached, and after that
// the bar is placed, so a report the animator makes while being placed reaches this view.
void CascadeEventProgressView::SetUp() {
    if (!_manager || !_manager->HasActiveEvent()) return;
    _startProgress = _manager->GetEventProgress().value_or(Progress{});
    _anchor = _startProgress;
    if (auto* animator = Animator.Get()) {
        const auto self = HandleAs<CascadeEventProgressView>();
        // The animator asks through a handle and not through a raw pointer, so a view that is gone
        // answers with nothing instead of being read. What it gets is _anchor, the point the bar
        // is drawn from, which can lag behind the manager's value while a run is under way.
        animator->Setup(
            [self]() -> std::optional<Progress> {
                if (auto* view = self.Get()) return view->_anchor;
                return std::nullopt;
            },
            _manager);
    }
    Subscribe();
    SetupAnimator(_startProgress);
    UpdateRewardIcon(_startProgress.Stage);
    if (auto* sub = SubRewardsView.Get()) sub->Init(_manager, _getter);
}

void CascadeEventProgressView::Subscribe() {
    const auto self = HandleAs<CascadeEventProgressView>();
    // The animator's handlers are attached once and kept until DeInit, however often SetUp runs;
    // attached twice, they would report each stage twice.
    if (auto* animator = Animator.Get(); animator && !_animatorSubscribed) {
        _onStageChanged = QF::Events::Action<int32_t>([self](int32_t stage) {
            if (auto* view = self.Get()) view->StageChanged(stage);
        });
        _onFinished = QF::Events::Action<std::pair<Progress, Progress>>([self](const std::pair<Progress, Progress>& p) {
            if (auto* view = self.Get()) view->Finish(p.first, p.second);
        });
        animator->OnStageChanged.Subscribe(this, _onStageChanged);
        animator->OnAnimationRoutineFinished.Subscribe(this, _onFinished);
        _animatorSubscribed = true;
    }
    // Takes the manager's handlers off before they are added again below, so a repeated SetUp
    // doesn't leave them on the list twice.
    if (_subscribed) {
        _manager->OnEventStarted.Unsubscribe(_onStarted);
        _manager->OnItemBeforeReceived.Unsubscribe(_onBefore);
        _manager->OnItemReceived.Unsubscribe(_onReceived);
    }
    // Made once: an event's start sets the view up again from this very
    // list's firing, which would call a newly made callback again, for ever;
    // the same one subscribed again only cancels its pending removal.
    if (!_onStarted) {
        _onStarted = QF::Events::Action<>([self] {
            if (auto* view = self.Get()) {
                view->_startProgress = {0, 0};
                view->SetUp();
                // SetUp has just read the manager's progress again, so the bar is put at zero
                // after it; the other way round SetUp would overwrite the zero.
                view->SetupAnimator({0, 0});
            }
        });
        _onBefore = QF::Events::Action<>([self] {
            if (auto* view = self.Get()) view->StoreOldProgress();
        });
        _onReceived = QF::Events::Action<>([self] {
            if (auto* view = self.Get()) view->OnItemReceived();
        });
    }
    _manager->OnEventStarted.Subscribe(this, _onStarted);
    _manager->OnItemBeforeReceived.Subscribe(this, _onBefore);
    _manager->OnItemReceived.Subscribe(this, _onReceived);
    _subscribed = true;
}

// Undoes Subscribe while _manager and the animator can still be used, and clears the pointer
// afterwards. The outside callbacks are dropped too, so they must be set again before the next
// use. A second call finds the flags false and unsubscribes nothing.
void CascadeEventProgressView::DeInit() {
    if (_manager && _subscribed) {
        _manager->OnEventStarted.Unsubscribe(_onStarted);
        _manager->OnItemBeforeReceived.Unsubscribe(_onBefore);
        _manager->OnItemReceived.Unsubscribe(_onReceived);
    }
    _subscribed = false;
    if (auto* animator = Animator.Get()) {
        if (_animatorSubscribed) {
            animator->OnStageChanged.Unsubscribe(_onStageChanged);
            animator->OnAnimationRoutineFinished.Unsubscribe(_onFinished);
        }
        animator->BeforeStageChangedSequenceGetter = {};
        animator->DeInit();
    }
    _animatorSubscribed = false;
    if (auto* sub = SubRewardsView.Get()) sub->DeInit();
    _manager = nullptr;
    OnStageChanged = {};
    OnAnimationRoutineFinished = {};
}

// Touches neither the manager nor the animator, unlike DeInit. The handlers hold a handle to this
// view and test it, so one that fires later does nothing.
void CascadeEventProgressView::OnDestroy() {
    _subscribed = false;
    _animatorSubscribed = false;
    _manager = nullptr;
}

bool CascadeEventProgressView::IsAnimating() const {
    auto* animator = Animator.Get();
    return animator && animator->IsAnimating();
}

// The hook is kept by the animator and not by the view: without an animator it is dropped, and
// DeInit clears it there.
void CascadeEventProgressView::SetBeforeStageChange(BeforeStageChange hook) {
    if (auto* animator = Animator.Get()) animator->BeforeStageChangedSequenceGetter = std::move(hook);
}

std::optional<Progress> CascadeEventProgressView::EventProgress() const {
    return _manager ? _manager->GetEventProgress() : std::nullopt;
}

// A run from a point to itself puts the bar at rest there.
void CascadeEventProgressView::SetupAnimator(Progress start) {
    _anchor = start;
    if (auto* animator = Animator.Get()) animator->PlayProgressAnimation(start, start);
}

// Called just before items are added, to keep the old progress as the start of the next animation.
// If it was {1, 8} and the items bring it to {2, 3}, OnItemReceived animates from the one to the
// other.
void CascadeEventProgressView::StoreOldProgress() {
    if (auto progress = EventProgress()) _startProgress = *progress;
}

void CascadeEventProgressView::PlayProgressAnimation() {
    // Offline the bar is left where it is. Unlike OnItemReceived, this doesn't set _flowRunning,
    // so such a run doesn't lead to a reward window by itself.
    if (!Common::InternetWatcher::IsInternetAvailable()) return;
    if (auto progress = EventProgress()) AnimateTo(_startProgress, *progress);
}

void CascadeEventProgressView::AnimateTo(Progress from, Progress to) {
    // The anchor moves first because the animator reads it back through the getter given in SetUp.
    _anchor = from;
    if (auto* animator = Animator.Get()) animator->PlayProgressAnimation(from, to);
}

// Shows the reward of the given stage, or the completed mark when the index is past the last
// stage, the progress is maxed or there is no progress. A missing reward id or getter passes on a
// null pack, which hides the chip.
void CascadeEventProgressView::UpdateRewardIcon(int32_t stageIndex) {
    auto* view = RewardView.Get();
    if (!view || !_manager) return;
    const auto progress = _manager->GetEventProgress();
    if (stageIndex <= _manager->MaxStageIndex() && progress && !_manager->IsMaxedProgress(*progress)) {
        const auto id = _manager->GetRewardId(stageIndex);
        view->SetupReward(id && _getter ? _getter(*id) : nullptr);
    } else {
        view->ShowCompleted();
    }
}

void CascadeEventProgressView::OnItemReceived() {
    if (!Common::InternetWatcher::IsInternetAvailable()) return;
    const auto current = EventProgress();
    if (!current) return;
    // Tells Finish that this run came from received items and may end in a reward window.
    // AnimateTo is called last, so both flags are right even if the animator reports the end
    // during the call.
    _flowRunning = true;
    // The controller queued the rewards crossed as it added the items.
    auto* rewards = GameState::TryGet<Core::Controller::RewardsController>();
    _hasPendingRewards = rewards && rewards->HasPendingRewards(_track);
    AnimateTo(_startProgress, *current);
}

// Called by the animator when the bar enters another stage. The anchor becomes that stage's start,
// {stage, 0}, and the chip and the sub-reward slot switch over before the outside callback hears
// of it.
void CascadeEventProgressView::StageChanged(int32_t stage) {
    _anchor = {stage, 0};
    UpdateRewardIcon(stage);
    if (auto* sub = SubRewardsView.Get()) sub->UpdateView(Progress{stage, 0}, true);
    if (OnStageChanged) OnStageChanged(stage);
}

// Ends a run: the anchor settles on the target and the outside callback is told before any window
// opens. A run that no received item started stops at the _flowRunning test.
void CascadeEventProgressView::Finish(Progress from, Progress to) {
    _anchor = to;
    if (auto* sub = SubRewardsView.Get()) sub->UpdateView(to, false);
    if (OnAnimationRoutineFinished) OnAnimationRoutineFinished(from, to);
    if (!_flowRunning) return;
    if (_hasPendingRewards) {
        // Cleared before the window is asked for, so one batch of items asks for it once.
        // _flowRunning stays true until the window's callback clears it.
        _hasPendingRewards = false;
        const auto self = HandleAs<CascadeEventProgressView>();
        Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(
            [self] {
                if (auto* view = self.Get()) view->_flowRunning = false;
            },
            _track, _titleGetter ? std::optional(_titleGetter()) : std::nullopt);
        return;
    }
    _flowRunning = false;
}

// ---- window

void StagedEventViewTypes::Register() {
    ViewParts::RegisterDrawnWindow<CascadeEventWindow>(CascadeEventWindow::ComponentName);
}

void CascadeEventWindow::Open() {
    Common::UI::CommonWindowsHelper::ShowOrEnqueueSingleWindow(
        Common::UI::WindowType{ComponentName},
        Common::UI::SetUpOrTitle<Common::UI::IPlainInitWindow>([](Common::UI::IPlainInitWindow& window) { window.Init(); },
                                                               ComponentName));
}

void CascadeEventWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void CascadeEventWindow::Build() {
    // PlayButton is the last handle set below, so a value in it means the window is already built.
    // Setup calls Build too, and this test keeps it from adding a second card.
    if (PlayButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = Parts::Card(self, "Cascade Card", {0.1f, 0.14f}, {0.9f, 0.86f}, StagedEventLook::Card);
    Background = card.HandleAs<engine::ui::Image>();
    auto& cardObject = *card.Object();
    auto& header = Parts::TitleBar(cardObject, "Cascade Header", {0, 0.86f}, {1, 1}, StagedEventLook::Header);
    Header = header.HandleAs<engine::ui::Image>();
    EventHeaderText = Parts::Label(*header.Object(), "Cascade Title", {0.15f, 0.05f}, {0.85f, 0.95f}, 100, {}, {1, 1, 1, 1})
                          .HandleAs<engine::ui::Text>();
    auto& picture = Parts::Panel(cardObject, "Cascade Content", {0.03f, 0.3f}, {0.97f, 0.84f}, {1, 1, 1, 1});
    BackgroundPicture = picture.HandleAs<engine::ui::Image>();
    auto& content = *picture.Object();
    Icon = Parts::Panel(content, "Cascade Icon", {0.03f, 0.55f}, {0.2f, 0.95f}, StagedEventLook::BarFill).HandleAs<engine::ui::Image>();
    auto& description = Parts::Label(content, "Cascade Description", {0.22f, 0.55f}, {0.97f, 0.95f}, 70);
    description.Label().EditSettings().autoSize = true;
    DescriptionText = description.HandleAs<engine::ui::Text>();
    RewardHeaderText = Parts::Label(content, "Cascade RewardHeader", {0.03f, 0.42f}, {0.97f, 0.54f}, 64).HandleAs<engine::ui::Text>();
    auto& prize = Parts::Child(content, "Cascade Prize", {0.1f, 0.04f}, {0.9f, 0.42f});
    RewardBlock = CascadeEventRewardTemplate::Build(prize, "Cascade Prize").HandleAs<CascadeEventRewardTemplate>();
    EventProgressView = CascadeEventProgressView::Build(cardObject, "Cascade Progress", {0.05f, 0.17f}, {0.95f, 0.28f})
                            .HandleAs<CascadeEventProgressView>();
    auto& timerObject = Parts::Child(cardObject, "Cascade Timer", {0.55f, 0.02f}, {0.97f, 0.14f});
    auto& timer = timerObject.AddComponent<CascadeEventTimer>();
    timer.TimerText = Parts::Label(timerObject, "Text", {0, 0}, {1, 1}, 60).HandleAs<engine::ui::Text>();
    Timer = timer.HandleAs<CascadeEventTimer>();
    PlayButton = Parts::Button(cardObject, "Cascade Play", {0.08f, 0.02f}, {0.48f, 0.14f}, StagedEventLook::Play,
                               Parts::Translate("Windows.StartLevelWindow.PlayText"))
                     .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void CascadeEventWindow::UpdateUiState(bool isShown) {
    // Filling the content comes before the base class handles the state, and _setUp limits it to
    // once per showing.
    if (isShown && !_setUp) Setup();
    BaseWindow::UpdateUiState(isShown);
}

// Fills the built window from the active event and gives false when the art or the grand prize is
// missing. _setUp is set before those checks, so a failed attempt is not repeated at each UI state
// update; DeInit allows the next one.
bool CascadeEventWindow::Setup() {
    Build();
    _setUp = true;
    _barDelay = -1;
    auto* cascade = Cascade();
    auto* manager = cascade ? cascade->ActiveEventManager() : nullptr;
    const auto eventId = manager ? manager->ActiveEventId() : std::nullopt;
    const auto art = cascade ? cascade->GetCurrentEventResources() : nullptr;
    // Without a controller art is null as well, so past this test cascade can be used without a
    // check.
    if (!art) {
        Log::TraceError(DarividIvuDov::Window, "Can't show cascade event window for event id " + eventId.value_or("") +
                                                   " because resources are not available");
        return false;
    }
    // A part without a sprite keeps the flat colour from Build. With one, the colour becomes white
    // so that it doesn't tint the sprite.
    const auto paint = [](const engine::Handle<engine::ui::Image>& image, const std::shared_ptr<const engine::Sprite>& sprite) {
        if (auto* i = image.Get(); i && sprite) {
            i->SetSprite(sprite);
            i->SetColor({1, 1, 1, 1});
        }
    };
    paint(Background, art->EventWindowBackground);
    paint(BackgroundPicture, art->EventWindowContentBackground);
    paint(Header, art->EventWindowHeader);
    paint(Icon, art->EventWindowIcon);
    // The grand prize is the reward of the last stage. With a maximum index below zero there is no
    // stage to ask for, and the missing id ends in the same error path as a missing pack.
    const int32_t last = manager->MaxStageIndex();
    const auto lastReward = last >= 0 ? manager->GetRewardId(last) : std::nullopt;
    const auto grandPrize = lastReward ? cascade->GetRewardPackForEvent(*lastReward) : nullptr;
    if (!grandPrize) {
        Log::TraceError(DarividIvuDov::Window, "Can't show base event window. Reward name " +
                                                   manager->ActiveEventCurrentStageRewardId().value_or("") +
                                                   ". Reward is null");
        return false;
    }
    SetText(DescriptionText, FormatOr(Parts::Translate(DescriptionTextId), {manager->RequiredItemsForCurrentStage()}));
    SetText(RewardHeaderText, Parts::Translate(GrandPrizeHeaderId));
    if (auto* block = RewardBlock.Get()) block->Init(*grandPrize);
    const auto current = manager->GetEventProgress().value_or(Progress{});
    // While the event runs, the bar starts at the beginning of the current stage and Update fills
    // it later: with {2, 7} it is placed at {2, 0} and runs to {2, 7}. Otherwise it starts at the
    // current progress.
    _start = manager->IsActiveEventRunning() ? Progress{current.Stage, 0} : current;
    if (auto* view = EventProgressView.Get()) {
        view->Init(
            manager, [cascade](const std::string& id) { return cascade->GetRewardPackForEvent(id); },
            [] { return Core::Rewards::RewardTitleInfo{"", nullptr, Core::Rewards::RewardTitleType::CascadeEvent}; },
            Core::Rewards::RewardsTrack::CascadeEvent);
        // Has to follow Init, which places the bar at the manager's progress and would undo this.
        view->SetupAnimator(_start);
    }
    if (auto* timer = Timer.Get())
        timer->Init([cascade](const std::string& id) { return cascade->GetLeftEventTime(id); }, eventId.value_or(""),
                    CascadeEventTimer::TimerTextId, {});
    // The view id is put into the format first, and the result is itself the id that gets
    // translated.
    SetText(EventHeaderText, Parts::Translate(FormatOr(EventTitleFormat, {manager->ActiveEventViewId().value_or("")})));
    const auto self = HandleAs<CascadeEventWindow>();
    // Setup runs again for later showings, so earlier listeners are removed and one tap starts one
    // level.
    if (auto* play = PlayButton.Get()) play->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) ViewParts::HideAndStartLevel(*window);
        });
    return true;
}

// Runs the bar once per showing through _barDelay: -1 means waiting for the window to be visible,
// 0 or more is the time left, and -2 means played. When the countdown drops to, say, -0.01, it
// becomes -2 in the same call, so an overshoot can't be mistaken for the waiting state.
void CascadeEventWindow::Update() {
    BaseWindow::Update();
    // Once the window has finished showing the bar fills after a pause.
    if (auto* controller = Controller(); _setUp && _barDelay == -1 && controller && controller->IsVisible())
        _barDelay = DelayBeforeShowProgressBar;
    if (_barDelay < 0) return;
    _barDelay -= FrameTime();
    if (_barDelay >= 0) return;
    auto* view = EventProgressView.Get();
    auto* cascade = Cascade();
    auto* manager = cascade ? cascade->ActiveEventManager() : nullptr;
    // The target is read now and not at Setup, so items that arrived in between are included.
    if (view && manager)
        if (auto current = manager->GetEventProgress()) view->AnimateTo(_start, *current);
    _barDelay = -2;  // played for this showing
}

// Ends a showing but keeps the built objects; with _setUp cleared, the next showing runs Setup
// afresh. The progress view lets go of the manager here and needs a new Init, which Setup gives
// it.
void CascadeEventWindow::DeInit() {
    if (auto* view = EventProgressView.Get()) view->DeInit();
    if (auto* timer = Timer.Get()) timer->Deinit();
    _setUp = false;
    _barDelay = -1;
}

}  // namespace Dozered::Events::UI
