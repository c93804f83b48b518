/*
 * Turns the level of a restaurant upgrade into what the kitchen scene shows: objects switched on
 * or off, locks, animations, skins and a purchase effect. The components read the level from the
 * shared upgrade manager when they are set up, and each copes with that manager being absent.
 * UpgradeEffect also writes back to the manager at the end of the frame, and the portions view
 * goes on listening to its food provider after set-up.
 */
#include "kitchen/view/upgrade/UpgradeViews.h"

#include "content/controller/TemplatesController.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/state/GameState.h"
#include "engine/core/World.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "upgrades/manager/UpgradeManager.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

using QF::Utils::Logger::Log;

namespace {
// May be null, so callers test the result before using it.
std::shared_ptr<Manager::UpgradeManager> Upgrades() {
    return Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
}
}  // namespace

// An upgrade that is not opened fails whatever its level. With a required level of 2, levels 2 and
// 3 pass and 1 does not.
bool UpgradeRequirement::IsActive() const {
    const auto upgrades = Upgrades();
    if (!upgrades || !upgrades->IsUpgradeOpened(Upgrade.ToString())) return false;
    return upgrades->GetCurrentUpgradeLevel(Upgrade.ToString()) >= RequiredUpgradeLevel;
}

void UpgradeRequirement::Init(KitchenStarterBase&) {
    // IsActive is virtual, so a derived requirement changes the condition without its own Init.
    // The object's state is set here and does not follow later level changes by itself.
    if (Object()) Object()->SetActive(IsActive());
}

bool ConcreteUpgradeRequirement::IsActive() const {
    const auto upgrades = Upgrades();
    // The base check comes first because it is false without a manager, which keeps the
    // dereference after it from running on null. With a required level of 2, level 3 passes the
    // base check but fails here.
    return UpgradeRequirement::IsActive() && upgrades->GetCurrentUpgradeLevel(Upgrade.ToString()) == RequiredUpgradeLevel;
}

void KitchenPortionLockView::Init(KitchenStarterBase&) {
    if (!Object()) return;
    const auto upgrades = Upgrades();
    if (!upgrades) {
        Object()->SetActive(false);
        return;
    }
    const auto* level = upgrades->GetCurrentUpgradeLevelInfo(Upgrade.ToString());
    if (!level)
        Log::TraceError(DarividIvuDov::Behaviour, Object(),
                        "KitchenPortionLockView: the restaurant has no upgrade " + Upgrade.ToString());
    // With 3 portions needed, a level giving 2 shows the lock and a level giving 3 hides it.
    Object()->SetActive(level && level->Portions < MinPortionsToUnlockAmount);
}

void KitchenPortionLockView::SetupName() {
    if (Object()) Object()->SetName(Upgrade.ToString() + "_LockView");
}

// --- presenters

void UpgradeAnimationPresenter::Init(KitchenStarterBase&) {
    const auto upgrades = Upgrades();
    // Without a manager the level is -1, which stands for no level.
    SetCurLevel(upgrades ? upgrades->GetCurrentUpgradeLevel(Upgrade.ToString()) : -1);
}

// A level past the end is logged and falls back to the last value: with two values, 5 becomes 1.
// With an empty list the level ends at -1 and nothing is played. Negative levels are kept as
// given.
void UpgradeAnimationPresenter::SetCurLevel(int value) {
    _curLevel = value;
    if (value >= static_cast<int>(LevelValues.size())) {
        Log::TraceError(DarividIvuDov::Behaviour, Object(), "There is no animation for level _currlevel;");
        _curLevel = static_cast<int>(LevelValues.size()) - 1;
    }
    if (!LevelValues.empty()) UpdateAnimation();
}

const std::string& UpgradeAnimationPresenter::CurrentValue() const {
    // Static, so the returned reference stays valid when there is no value for the level.
    static const std::string none;
    const auto* value = AtLevel(LevelValues, _curLevel);
    return value ? *value : none;
}

SkeletalAnimationWrapper* UpgradeAnimationPresenter::AnimationWrapper() {
    // Looked up on first use and again if the held handle no longer resolves.
    if (!_animationWrapper && Object())
        if (auto* found = Object()->GetComponent<SkeletalAnimationWrapper>()) _animationWrapper = found->HandleAs<SkeletalAnimationWrapper>();
    return _animationWrapper.Get();
}

void UpgradeAnimationPresenter::UpdateAnimation() {
    if (auto* wrapper = AnimationWrapper()) wrapper->SetupAnimation(CurrentValue(), LoopAnimation, 0);
}

// Only this last step differs from the animation presenter; level handling and lookup are shared.
void UpgradeSkinPresenter::UpdateAnimation() {
    if (auto* wrapper = AnimationWrapper()) wrapper->SetupSkin(CurrentValue());
}

void UpgradeAnimationPresenter::ChangeUpgrade() {
    // Wraps to 0 after the last value, before SetCurLevel could log it as out of range: two values
    // give 0, 1, 0.
    const int next = _curLevel + 1;
    SetCurLevel(next >= static_cast<int>(LevelValues.size()) ? 0 : next);
}

void UpgradeAnimationPresenter::Reset() {
    // Starting from -1 makes ChangeUpgrade step to level 0 and refresh the view.
    _curLevel = -1;
    ChangeUpgrade();
}

// --- UpgradeEffect

void UpgradeEffect::Init(KitchenStarterBase&) {
    const auto upgrades = Upgrades();
    if (!upgrades) return;
    const std::string name = Upgrade.ToString();
    if (!upgrades->IsUpgradeOpened(name) || upgrades->IsShownUpgradeInRestaurant(name)) return;
    const int level = upgrades->GetCurrentUpgradeLevel(name);
    // Leaving here does not mark the effect as shown, so an unlisted level or an inactive object
    // leaves it available to a later Init.
    if (std::find(Levels.begin(), Levels.end(), level) == Levels.end() || !ActiveInHierarchy() || !Object()) return;
    // An existing child counts as the effect, so a repeated Init adds no second copy. When no
    // template is found, the upgrade is still marked and the event still fires.
    if (Object()->Children().empty()) {
        auto* state = Core::State::GameState::Instance();
        if (auto effect =
                state
                    ? state->Require<Core::Controller::TemplatesController>().GetTemplateFromCache<UpgradeEffectView>()
                    : nullptr;
            effect && effect->Object()) {
            auto& copy = engine::Engine::Current().GetWorld().Instantiate(*effect->Object(), Object());
            // Gives the copy the template's own offset relative to its new parent.
            copy.GetTransform().SetLocalPosition(effect->Object()->GetTransform().LocalPosition());
        }
    }
    // One pending hook is enough; a second would mark and fire twice, and its id would overwrite
    // the first.
    if (_hooked) return;
    _hooked = true;
    _endOfFrame = engine::Engine::Current().AddFrameHook(engine::FramePhase::EndOfFrame, [this] { MarkShown(); });
}

void UpgradeEffect::MarkShown() {
    // The hook is removed by its own callback, so the marking and the event happen once per Init
    // that set it.
    if (_hooked) engine::Engine::Current().RemoveFrameHook(_endOfFrame);
    _hooked = false;
    if (const auto upgrades = Upgrades()) upgrades->AddShownUpgradeInRestaurant(Upgrade.ToString());
    QF::Events::EventManager::Fire(::Dozered::Events::KitchenUpgradeEffect{});
}

void UpgradeEffect::OnDestroy() {
    // The hook captures this object, so it must not outlive it. Destroyed before the end of the
    // frame, the effect stays unmarked and no event fires. TryCurrent allows for the engine being
    // gone already.
    if (_hooked)
        if (auto* engine = engine::Engine::TryCurrent()) engine->RemoveFrameHook(_endOfFrame);
    _hooked = false;
}

void UpgradeEffect::Rename() {
    if (Object()) Object()->SetName(Upgrade.ToString());
}

// --- SkinFoodProviderPortionsView

void SkinFoodProviderPortionsView::Bind() {
    _onPortions = QF::Events::Action<FoodProvider*>::Bind(this, &SkinFoodProviderPortionsView::OnPortions);
    _onTap = QF::Events::Action<FoodProvider*>::Bind(this, &SkinFoodProviderPortionsView::OnTapped);
}

SkinFoodProviderPortionsView::SkinFoodProviderPortionsView() { Bind(); }
// Copies the settings only. The actions must be bound anew, since copied ones would call the
// original object, and the copy starts unsubscribed with no provider.
SkinFoodProviderPortionsView::SkinFoodProviderPortionsView(const SkinFoodProviderPortionsView& other)
    : FoodProviderView(other), Upgrade(other.Upgrade), AnimationWrapper(other.AnimationWrapper), EmptySkinName(other.EmptySkinName),
      LevelSkins(other.LevelSkins), LevelAnimations(other.LevelAnimations) {
    Bind();
}

void SkinFoodProviderPortionsView::Setup(bool enable, FoodProvider* provider) {
    if (!Object() || !Object()->ActiveSelf()) return;
    // The empty skin is the starting look; OnPortions below replaces it when the provider holds
    // food.
    if (auto* wrapper = AnimationWrapper.Get()) wrapper->SetupSkin(EmptySkinName);
    // Subscribes once, to the first provider given; later calls only refresh the look and the
    // level.
    if (provider && !_subscribed) {
        _foodProvider = provider->HandleAs<FoodProvider>();
        provider->OnFoodProvided.Subscribe(this, _onPortions);
        provider->OnFoodReceived.Subscribe(this, _onPortions);
        provider->OnTap.Subscribe(this, _onTap);
        _subscribed = true;
    }
    // What it holds already (a crate filled before the level began) shows at once, not only from its next change.
    if (provider) OnPortions(provider);
    const auto upgrades = Upgrades();
    // Stored for OnTapped, which uses this value and does not ask the manager again.
    _upgradeLevel = upgrades ? upgrades->GetCurrentUpgradeLevel(Upgrade.ToString()) : 0;
    FoodProviderView::Setup(enable, provider);
}

void SkinFoodProviderPortionsView::OnPortions(FoodProvider* provider) {
    auto* wrapper = AnimationWrapper.Get();
    if (!wrapper || !provider) return;
    // One portion shows LevelSkins[0]. With three skins, a fourth portion has index 3, which is
    // out of range, so the current skin stays.
    const size_t n = provider->FoodModels.size();
    if (n < 1) wrapper->SetupSkin(EmptySkinName);
    else if (n - 1 < LevelSkins.size()) wrapper->SetupSkin(LevelSkins[n - 1]);
}

void SkinFoodProviderPortionsView::OnTapped(FoodProvider* provider) {
    auto* wrapper = AnimationWrapper.Get();
    if (!wrapper || !provider || provider->FoodModels.empty()) return;
    // A level without a listed animation leaves the tap without one. The animation plays once, not
    // looped.
    if (_upgradeLevel >= 0 && _upgradeLevel < static_cast<int>(LevelAnimations.size()))
        wrapper->SetupAnimation(LevelAnimations[static_cast<size_t>(_upgradeLevel)], false, 0);
}

void SkinFoodProviderPortionsView::OnDestroy() {
    if (Object() && Object()->ActiveSelf() && _subscribed)
        if (auto* provider = _foodProvider.Get()) {
            provider->OnFoodProvided.Unsubscribe(_onPortions);
            provider->OnFoodReceived.Unsubscribe(_onPortions);
            provider->OnTap.Unsubscribe(_onTap);
        }
    FoodProviderView::OnDestroy();
}

}  // namespace Dozered::Kitchen::View
