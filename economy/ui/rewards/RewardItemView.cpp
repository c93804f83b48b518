/*
 * Builds and drives the view of a single reward: picture or coloured plate, caption, counts, glow,
 * and the flight to its target in the HUD. Init is the entry point; it builds the parts once, then
 * fills them from the reward, so the same view can be initialised again for another one. The
 * stored reward info later picks the flight's target and the kind passed to its counter. One
 * sequence, _flyingSeq, holds the whole flight: PrepareFlyingAnimation fills its first half and
 * GetFlyingAnimation appends the rest. Its callbacks hold handles rather than pointers, since
 * views and targets can go away while it runs.
 */
#include "economy/ui/rewards/RewardItemView.h"

#include <limits>

#include "config/codecs/CurrencyType.h"
#include "core/state/GameState.h"
#include "core/view/AssetHolders.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardCountView.h"
#include "economy/rewards/RewardItemSprite.h"
#include "economy/ui/flying/FlyingRewardBehaviour.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/FlyingRewardsHelper.h"
#include "economy/ui/flying/IRewardCounterUi.h"
#include "economy/ui/rewards/RewardCountViews.h"
#include "economy/ui/rewards/RewardEffects.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/util/EnumDescription.h"
#include "ui/windows/WindowParts.h"

namespace Dozered::Economy::UI::Rewards {

namespace Parts = Common::UI::Parts;
using Core::Config::RewardItemType;

bool BaseRewardItemView::IsActive() const { return Object() && Object()->ActiveSelf(); }

namespace {

// Null when no rewards controller is registered; Build then leaves the glow without a sprite.
const Common::RewardAssetsHolder* Assets() {
    auto* rewards = Core::State::GameState::TryGet<Core::Controller::RewardsController>();
    return rewards ? rewards->RewardAssetsHolder.get() : nullptr;
}

// The prestige currency's amount, in its purple.
const engine::Color PrestigeCountColor{0.50f, 0.28f, 0.82f, 1};

ShowRewardAnimation::Frames Frames(int32_t start, int32_t end, float value) {
    ShowRewardAnimation::Frames frames;
    frames.StartFrame = start;
    frames.EndFrame = end;
    frames.EndValue = value;
    return frames;
}

// A count view over the bottom of the view for the kinds it accepts.
template <typename View>
View& AddCount(engine::GameObject& self, const std::string& name, std::vector<RewardItemType> kinds,
               const std::string& format, engine::Color color) {
    auto& label = Parts::Label(self, self.Name() + " " + name, {0, 0}, {1, 0.26f}, 84, {}, color);
    auto& count = label.Object()->AddComponent<View>();
    count.Text = label.HandleAs<engine::ui::Text>();
    count.RewardItemTypes = std::move(kinds);
    count.CountFormat = format;
    // Starts hidden; Init later passes the reward's info to the count through Setup.
    label.Object()->SetActive(false);
    return count;
}

}  // namespace

// RewardImage marks the view as built, so a view whose picture is already assigned is left as it
// is, including its other parts.
void RewardItemView::Build() {
    if (RewardImage) return;
    auto& self = *Object();
    auto* rect = self.GetComponent<engine::RectTransform>();
    if (!rect) rect = &self.AddComponent<engine::RectTransform>();
    // Both anchors sit in the parent's centre, which makes the size fixed and lets the holder
    // place views by their distance from that centre.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({Size, Size});
    if (!RewardBehaviour) {
        auto* behaviour = self.GetComponent<Flying::FlyingRewardBehaviour>();
        if (!behaviour) behaviour = &self.AddComponent<Flying::FlyingRewardBehaviour>();
        RewardBehaviour = behaviour->HandleAs<Flying::FlyingRewardBehaviour>();
    }

    const auto* assets = Assets();
    // The glow reaches past the view: 0.2 of 330 is 66 units on either side. It is created before
    // the picture and so comes earlier among the children.
    auto& glowObject = Parts::Child(self, self.Name() + " Glow", {-0.2f, 0.06f}, {1.2f, 1.2f});
    auto& glowImage = glowObject.AddComponent<engine::ui::Image>();
    glowImage.SetSprite(assets ? assets->Glow : nullptr);
    glowImage.SetRaycastTarget(false);
    auto& glow = glowObject.AddComponent<GlowView>();
    glow.Image = glowImage.HandleAs<engine::ui::Image>();
    Glow = glow.HandleAs<GlowView>();
    glowObject.SetActive(false);

    // The picture pops inside a frame of the view's size, so the window's own scale of it stays.
    auto& pop = Parts::Child(self, self.Name() + " Pop", {0, 0}, {1, 1});
    // Starts at 0.26 of the height, where the count labels end, so picture and counts do not
    // overlap.
    auto& picture = Parts::Panel(pop, self.Name() + " Image", {0.12f, 0.26f}, {0.88f, 1}, {1, 1, 1, 1});
    picture.SetPreserveAspect(true);
    RewardImage = picture.HandleAs<engine::ui::Image>();
    // A child of the picture, so it moves and scales with it.
    KindLabel = Parts::Label(*picture.Object(), self.Name() + " Kind", {0.1f, 0.3f}, {0.9f, 0.7f}, 52, {},
                             {1, 1, 1, 1})
                    .HandleAs<engine::ui::Text>();

    const engine::Color white{1, 1, 1, 1};
    using RewardCountView = Economy::Rewards::RewardCountView;
    // The order matters: the code below takes the duration view by index 2, and ActiveCountView
    // returns the first one shown. The prestige view gets no kinds because its class decides in
    // its own CheckInfo.
    CountViews = {
        AddCount<AmountCountView>(self, "Count",
                                  {RewardItemType::Currency, RewardItemType::Energy, RewardItemType::CascadeEvent,
                                   RewardItemType::Tournament, RewardItemType::ArcheologyPickaxe},
                                  "{0}", white)
            .HandleAs<RewardCountView>(),
        AddCount<RewardCountView>(self, "Boosters", {RewardItemType::Booster}, "x{0}", white).HandleAs<RewardCountView>(),
        AddCount<TimeCountView>(self, "Time",
                                {RewardItemType::EndlessEnergy, RewardItemType::EndlessBooster, RewardItemType::NoAds},
                                "{0}", white)
            .HandleAs<RewardCountView>(),
        AddCount<PrestigeCountView>(self, "Prestige", {}, "{0}", PrestigeCountColor).HandleAs<RewardCountView>(),
    };
    auto* group = self.GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &self.AddComponent<engine::ui::CanvasGroup>();
    // The type needs its full name here, because the member ShowRewardAnimation hides it inside
    // this class.
    auto& appear = self.AddComponent<::Dozered::Economy::UI::Rewards::ShowRewardAnimation>();
    appear.AlphaItem = group->HandleAs<engine::ui::CanvasGroup>();
    // The fade works on the whole view through its group, while the scaling touches the inner
    // frame alone, so counts and glow keep their size.
    appear.RewardImageTransform = pop.GetHandle();
    // At 30 frames a second: in over 3 frames; the picture grows past its size by frame 5 and settles by 9.
    appear.FadeAnimations = {Frames(0, 3, 1)};
    // The second range begins at the frame and value where the first ends, so the scale does not
    // jump: 115% at about 0.17 seconds, full size at 0.3.
    appear.RewardImageScaleAnimations = {Frames(0, 5, 1.15f), Frames(5, 9, 1)};
    ShowRewardAnimation = appear.HandleAs<::Dozered::Economy::UI::Rewards::ShowRewardAnimation>();

    // The duration frame keeps the view's width: the wide endless frame would reach past the neighbours.
    if (auto* time = dynamic_cast<TimeCountView*>(CountViews[2].Get())) {
        // The label is stretched by its anchors, where a size delta is added to the anchored size,
        // so zero keeps exactly the view's width.
        time->DefaultSizeDelta = {0, 0};
        time->EndlessSizeDelta = {0, 0};
    }
}

// Picks up a flight behaviour already on the object but adds none; Build does that. The call to
// Canvas is made for its caching.
void RewardItemView::Start() {
    if (!RewardBehaviour && Object())
        if (auto* behaviour = Object()->GetComponent<Flying::FlyingRewardBehaviour>())
            RewardBehaviour = behaviour->HandleAs<Flying::FlyingRewardBehaviour>();
    Canvas();
}

// Searches the view's own object, not its parents. Null when it has no canvas, and the search is
// then repeated on the next call.
engine::ui::Canvas* RewardItemView::Canvas() {
    if (!_canvas && Object())
        if (auto* canvas = Object()->GetComponent<engine::ui::Canvas>()) _canvas = canvas->HandleAs<engine::ui::Canvas>();
    return _canvas.Get();
}

// Null clears the cached canvas, so the next Canvas call searches the object again.
void RewardItemView::SetCanvas(engine::ui::Canvas* canvas) {
    _canvas = canvas ? canvas->HandleAs<engine::ui::Canvas>() : engine::Handle<engine::ui::Canvas>{};
}

void RewardItemView::Init(const Core::Rewards::RewardItem& rewardItem) {
    Build();
    // Must be set before SetupSprite, which takes the plate's colour from it.
    _rewardItemInfo = rewardItem.ItemInfo;
    auto sprite = Core::Rewards::RewardItemSprite::Of(rewardItem);
    // The kind's caption names the reward only on the plate that stands in for a missing picture.
    const bool drawn = sprite != nullptr;
    SetupSprite(std::move(sprite));
    if (auto* label = KindLabel.Get()) label->SetText(_rewardItemInfo && !drawn ? CaptionOf(*_rewardItemInfo) : std::string());
    // Counts receive the info even when it is null, so a reused view does not keep the previous
    // reward's numbers unnoticed by them.
    for (auto& handle : CountViews)
        if (auto* count = handle.Get()) count->Setup(_rewardItemInfo.get());
    // This only permits the glow; ShowGlow still has to be called, and before the first Init it
    // does nothing.
    _isShowGlow = ShowGlowForAllTypes;
    Show();
}

// White leaves a picture's own colours unchanged. It is also the colour when there is neither
// picture nor info.
void RewardItemView::SetupSprite(std::shared_ptr<const engine::Sprite> sprite) {
    auto* image = RewardImage.Get();
    if (!image) return;
    const bool drawn = sprite != nullptr;
    image->SetSprite(std::move(sprite));
    // Without a picture the plate in the kind's colour stands in for it.
    image->SetColor(drawn || !_rewardItemInfo ? engine::Color{1, 1, 1, 1} : ColorOf(*_rewardItemInfo));
    // A no-ads picture takes its native size instead of the size of its frame.
    if (drawn && _rewardItemInfo && _rewardItemInfo->Type == RewardItemType::NoAds) image->SetNativeSize();
}

// Null when no count is shown, for example after the flight has hidden them.
Economy::Rewards::RewardCountView* RewardItemView::ActiveCountView() const {
    for (const auto& handle : CountViews)
        if (auto* count = handle.Get(); count && count->IsShown()) return count;
    return nullptr;
}

void RewardItemView::ShowGlow() {
    if (auto* glow = Glow.Get(); glow && _isShowGlow) glow->Show();
}

void RewardItemView::HideGlow() {
    if (auto* glow = Glow.Get()) glow->Hide();
}

bool RewardItemView::IsGlowShown() const {
    auto* glow = Glow.Get();
    return glow && glow->Object()->ActiveSelf();
}

// Build assigns no effect, so this is null unless RewardEffect was set from outside; callers check
// for that.
BaseRewardEffect* RewardItemView::GetRewardEffect() { return RewardEffect.Get(); }

// Stops the flight and releases the sprite but keeps the built parts and the info, so a later Init
// can fill the view again.
void RewardItemView::DeInit() {
    _flyingSeq = Utils::TweenHelper::ResetSequence(_flyingSeq, true, false);
    if (auto* image = RewardImage.Get()) image->SetSprite(nullptr);
}

void RewardItemView::OnDestroy() { DeInit(); }

// Restarts _flyingSeq with the part before the flight: delay, effect, half a second of fading,
// then raising the canvas and hiding glow and counts.
BaseRewardItemView::SequencePtr RewardItemView::PrepareFlyingAnimation(float startDelay) {
    _flyingSeq = Utils::TweenHelper::ReplaceSequence(this, _flyingSeq, true, false);
    // This limit is the smallest positive normal float, not the lowest value, so a zero or
    // negative delay adds no interval.
    if (startDelay > std::numeric_limits<float>::min()) _flyingSeq->AppendInterval(startDelay);
    const auto self = HandleAs<RewardItemView>();
    _flyingSeq->AppendCallback([self] {
        if (auto* view = self.Get())
            if (auto* effect = view->GetRewardEffect()) effect->Play();
    });
    // The picture fades out through its appear group while the effect plays; without one it just waits.
    auto* appear = GetShowRewardAnimation();
    if (auto* group = appear ? appear->AlphaItem.Get() : nullptr)
        _flyingSeq->Append(engine::tween::OfMember<float, engine::ui::CanvasGroup>(
            *group, &engine::ui::CanvasGroup::Alpha, &engine::ui::CanvasGroup::SetAlpha, 0.0f, 0.5f));
    else
        _flyingSeq->AppendInterval(0.5f);
    _flyingSeq->AppendCallback([self] {
        auto* view = self.Get();
        if (!view) return;
        // The order is raised only on a canvas that overrides sorting; otherwise it is left alone.
        if (auto* canvas = view->Canvas(); canvas && canvas->OverrideSorting()) canvas->SetSortingOrder(FlyingSortingOrder);
    });
    _flyingSeq->AppendCallback([self] {
        auto* view = self.Get();
        if (!view) return;
        view->HideGlow();
        for (auto& handle : view->CountViews)
            if (auto* count = handle.Get()) count->Hide();
    });
    return _flyingSeq;
}

BaseRewardItemView::SequencePtr RewardItemView::GetFlyingAnimation(float startDelay, bool autoHideTarget) {
    if (!_rewardItemInfo) return nullptr;
    auto* target = Flying::FlyingRewardsHelper::GetRewardTarget(*_rewardItemInfo);
    if (!target) return nullptr;
    PrepareFlyingAnimation(startDelay);
    // Without a behaviour or a flight from it, the landing follows directly on the preparation.
    if (auto* behaviour = RewardBehaviour.Get())
        if (auto flight = behaviour->GetFlyingAnimation(target)) _flyingSeq->Append(flight);
    const auto self = HandleAs<RewardItemView>();
    const auto targetHandle = target->HandleAs<Flying::FlyingRewardTarget>();
    // Both ends are looked up again on landing. If the view is gone the counter is not started; if
    // just the target is gone, the view is still hidden.
    _flyingSeq->AppendCallback([self, targetHandle] {
        auto* view = self.Get();
        auto* arrived = targetHandle.Get();
        if (!view) return;
        view->Hide();
        if (arrived) view->DoRewardCounterAction(*arrived);
    });
    // Appended with or without autoHideTarget, so whatever follows the returned sequence waits
    // equally long in both cases.
    _flyingSeq->AppendInterval(0.5f);
    if (autoHideTarget)
        _flyingSeq->AppendCallback([targetHandle] {
            if (auto* arrived = targetHandle.Get()) arrived->Hide(false);
        });
    return _flyingSeq;
}

// Targets that are also counters start their animation first; OnAllRewardsCollected is called on
// plain targets as well.
void RewardItemView::DoRewardCounterAction(Flying::FlyingRewardTarget& target, RewardItemType type) {
    if (auto* counter = dynamic_cast<Flying::IRewardCounterUi*>(&target)) counter->StartAnimation(type);
    target.OnAllRewardsCollected();
}

void RewardItemView::DoRewardCounterAction(Flying::FlyingRewardTarget& target) {
    DoRewardCounterAction(target, _rewardItemInfo ? _rewardItemInfo->Type : RewardItemType::Unknown);
}

// Endless kinds share the colour of their plain kind. Among currencies the prestige one is purple
// and the others gold; kinds not listed turn green.
engine::Color RewardItemView::ColorOf(const Core::Config::RewardItemInfo& info) {
    switch (info.Type) {
        case RewardItemType::Currency:
            return info.Name == Common::CurrencyTypeFactoryExtensions::ConvertToString(Common::Enum::CurrencyType::Prestige)
                       ? engine::Color{0.55f, 0.36f, 0.80f, 1}
                       : engine::Color{0.96f, 0.72f, 0.12f, 1};
        case RewardItemType::Energy:
        case RewardItemType::EndlessEnergy: return {0.88f, 0.24f, 0.34f, 1};
        case RewardItemType::Booster:
        case RewardItemType::EndlessBooster: return {0.22f, 0.56f, 0.86f, 1};
        case RewardItemType::NoAds: return {0.40f, 0.44f, 0.52f, 1};
        default: return {0.28f, 0.66f, 0.46f, 1};
    }
}

// An empty result means no caption, as for soft currency or a currency without a name. Kinds not
// listed fall back to the name of their enum member.
std::string RewardItemView::CaptionOf(const Core::Config::RewardItemInfo& info) {
    switch (info.Type) {
        // Coins show as coins; the other currencies by name.
        case RewardItemType::Currency: return info.Name.empty() || info.Name == "Soft" ? std::string() : info.Name;
        case RewardItemType::Energy:
        case RewardItemType::EndlessEnergy: return "Lives";
        case RewardItemType::NoAds: return "No ads";
        case RewardItemType::Booster:
        case RewardItemType::EndlessBooster: return info.Name;
        default: return std::string(QF::Utils::Enums::MemberName(info.Type));
    }
}

}  // namespace Dozered::Economy::UI::Rewards
