/*
 * Keeps the graphics around a pouring teapot in step with it and sets up the cups' art at Init.
 * The shadow and the order changer subscribe to events of a ComplexPouringAnimationBehaviour, keep
 * their Action objects as members and unsubscribe with those same objects on destruction. The cup
 * components subscribe to nothing: they read upgrade levels or a fixed index in Init and apply the
 * result at once, so a later level change has no effect until Init runs again.
 */
#include "kitchen/view/anim/PouringFollowers.h"

#include "foundation/events/EventManager.h"

namespace Dozered::Kitchen::View {

using QF::Events::EventManager;

namespace {

// The first rule that matches when it names its value, else the last rule;
// nullptr for no rules.
template <typename Rule, typename Matches, typename Value>
const Rule* Select(const std::vector<Rule>& rules, Matches matches, Value value) {
    // A match without a value ends the search, so later matches are not tried. With rules for
    // level 0 "a", level 1 unnamed and level 2 "c", level 1 yields the "c" rule, and so does level
    // 7, which matches nothing. The last rule may itself be unnamed, so callers must test the
    // value again.
    for (const auto& rule : rules) {
        if (!matches(rule)) continue;
        if (rule.*value) return &rule;
        break;
    }
    return rules.empty() ? nullptr : &rules.back();
}

}  // namespace

void ComplexPouringShadowAnimation::Init(KitchenStarterBase&) {
    _onPause = QF::Events::Action<Events::OnPauseChanged>([this](const Events::OnPauseChanged& e) {
        if (auto* shadow = Animation.Get()) shadow->SetupPause(e.IsPaused);
    });
    EventManager::Subscribe<Events::OnPauseChanged>(this, _onPause);
    // The move and pour steps match neither branch, so the shadow is left as the raise animation
    // put it until the teapot goes down.
    _onStep = QF::Events::Action<PouringAnimationStepInfo>([this](const PouringAnimationStepInfo& step) {
        auto* shadow = Animation.Get();
        if (!shadow) return;
        if (step.Type == PouringAnimationType::TeapotUp) shadow->SetupAnimation(RaiseAnimationName, false, 0);
        else if (step.Type == PouringAnimationType::TeapotDown) shadow->SetupAnimation(PutDownAnimationName, false, 0);
    });
    if (auto* behaviour = Behaviour.Get()) behaviour->OnAnimationStepChanged.Subscribe(this, _onStep);
}

void ComplexPouringShadowAnimation::StartAnimation() {
    if (auto* shadow = Animation.Get()) shadow->SetupPause(false);
}

void ComplexPouringShadowAnimation::OnDestroy() {
    if (_onPause) EventManager::Unsubscribe<Events::OnPauseChanged>(_onPause);
    if (auto* behaviour = Behaviour.Get(); behaviour && _onStep) behaviour->OnAnimationStepChanged.Unsubscribe(_onStep);
    BaseKitchenComponent::OnDestroy();
}

void ComplexPouringOrderChangerOnRaisePoint::Init(KitchenStarterBase&) {
    auto* behaviour = Behaviour.Get();
    if (!behaviour) return;
    // The raise-point event carries no step, so the latest one is stored here. A raise point
    // passed before any step event is looked up as TeapotUp, the member's default.
    _onStep = QF::Events::Action<PouringAnimationStepInfo>(
        [this](const PouringAnimationStepInfo& step) { _currentAnimationType = step.Type; });
    _onRaisePoint = QF::Events::Action<>::Bind(this, &ComplexPouringOrderChangerOnRaisePoint::OnRaisePointPassed);
    behaviour->OnAnimationStepChanged.Subscribe(this, _onStep);
    behaviour->OnRaisePointPassed.Subscribe(this, _onRaisePoint);
}

void ComplexPouringOrderChangerOnRaisePoint::OnRaisePointPassed() {
    auto* orderer = Orderer.Get();
    if (!orderer) return;
    // The first entry for the step wins, and a step without an entry leaves the draw order as it
    // is.
    for (const auto& info : OrderInfos) {
        if (info.AnimationType != _currentAnimationType) continue;
        orderer->StartIndex = info.OrderIndex;
        orderer->ReorderSprites();
        return;
    }
}

void ComplexPouringOrderChangerOnRaisePoint::OnDestroy() {
    if (auto* behaviour = Behaviour.Get()) {
        if (_onStep) behaviour->OnAnimationStepChanged.Unsubscribe(_onStep);
        if (_onRaisePoint) behaviour->OnRaisePointPassed.Unsubscribe(_onRaisePoint);
    }
    BaseKitchenComponent::OnDestroy();
}

void CupAnimationAnimationSelector::Init(KitchenStarterBase&) {
    const int cup = CurrentUpgradeLevel(CupUpgradeModel.ToString(), 0);
    const int teapot = CurrentUpgradeLevel(TeapotUpgradeModel.ToString(), 0);
    // Both levels must match exactly; a pair with no rule of its own falls to the last rule in the
    // list.
    const auto* rule = Select(AnimationRules, [&](const AnimationSelectionData& r) {
        return r.CupUpgradeLevel == cup && r.TeapotUpgradeLevel == teapot;
    }, &AnimationSelectionData::AnimationName);
    if (auto* animation = Animation.Get(); animation && rule && rule->AnimationName)
        animation->SetupAnimation(*rule->AnimationName, false, 0);
}

void CupAnimationSkinSelector::Init(KitchenStarterBase&) {
    const int level = CurrentUpgradeLevel(UpgradeModel.ToString(), 0);
    const auto* rule = Select(AnimationRules, [&](const Data& r) { return r.UpgradeLevel == level; }, &Data::SkinName);
    if (auto* animation = Animation.Get(); animation && rule && rule->SkinName) animation->SetupSkin(*rule->SkinName);
}

void CupAnimationGraphicsOrdererSetter::Init(KitchenStarterBase&) {
    if (auto* orderer = GraphicsOrderer.Get()) {
        orderer->StartIndex = Index;
        orderer->ReorderSprites();
    }
}

}  // namespace Dozered::Kitchen::View
