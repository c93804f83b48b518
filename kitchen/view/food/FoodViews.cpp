/*
 * Puts a cooked food on screen by choosing a sprite, animation, scene object or template from a
 * per-level list. The wrapper-backed views store the food controller, look up the entry for a
 * level and push it with layer, order, position and scale into the view component. Levels come
 * from the food itself or from a named upgrade read through the upgrade manager. The scene object
 * and template views switch whole objects on and off instead. A show sets layer and order anew, so
 * SetupOrderInLayer has to follow it to last.
 */
#include "kitchen/view/food/FoodViewsBase.h"

#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "foundation/events/EventManager.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Kitchen::View {

using QF::Events::EventManager;

bool HasUpgradeManager() { return Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false) != nullptr; }

int NamedUpgradeLevel(const std::string& upgrade) {
    const auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    return upgrades ? upgrades->GetCurrentUpgradeLevel(upgrade) : -1;
}

// --- SpriteFoodView

void SpriteFoodView::ShowFood(Food::FoodController& fc) {
    // Stored first, before ChosenSprite and the inherited level lookups run.
    Fc = &fc;
    auto& view = ViewComponent();
    view.SetupSprite(ChosenSprite(), KitchenFrontLayer, SortingOrder);
    view.GetTransform().SetLocalPosition(Offset);
    // Undoes a fit scale that an earlier ShowFoodInOrder left on the same transform.
    view.GetTransform().SetLocalScale({1, 1, 1});
}

// The fit scale has to come after ShowFood, which sets the scale back to 1. Offset stays as it is
// and is not scaled with the sprite.
void SpriteFoodView::ShowFoodInOrder(Food::FoodController& fc, float maxWidth, float maxHeight) {
    Fc = &fc;
    ShowFood(fc);
    const float s = FitScale(ChosenSprite(), maxWidth, maxHeight);
    ViewComponent().GetTransform().SetLocalScale({s, s, 1});
}

// The view's own SortingOrder is added to the given order: 10 with a SortingOrder of 2 gives 12.
void SpriteFoodView::SetupOrderInLayer(const std::string& layer, int order) { ViewComponent().SetupOrder(layer, order + SortingOrder); }

void SpriteFoodView::MoveSpritesToFolder() {
    for (const auto& sprite : LevelSprites) MoveSpriteTo(sprite);
}

// --- DependentSpriteFoodView

SpritePtr DependentSpriteFoodView::ChosenSprite() {
    // Without the manager the row's upgrade has no level, so no sprite is chosen at all.
    if (!HasUpgradeManager()) return nullptr;
    // Two lookups in a row: with the food at level 1 and the row's upgrade at 2, index 1 of Levels
    // gives the row and index 2 of its LevelSprites the picture. A miss in either gives null.
    const SpriteFoodViewInfo* row = AtLevel(Levels, CurUpgradeLevel());
    if (!row) return nullptr;
    const auto* sprite = AtLevel(row->LevelSprites, NamedUpgradeLevel(row->Upgrade.ToString()));
    return sprite ? *sprite : nullptr;
}

void DependentSpriteFoodView::MoveSpritesToFolder() {
    for (const auto& row : Levels)
        for (const auto& sprite : row.LevelSprites) MoveSpriteTo(sprite);
}

// --- AnimationFoodView

AnimationFoodView::AnimationFoodView() {
    _onPause = QF::Events::Action<::Dozered::Events::OnPauseChanged>::Bind(this, &AnimationFoodView::SetupAnimationPause);
}

// Copies the settings only. The pause action is bound anew, since a copied one would still call
// the other view, and the shown and initialized flags start false so that the copy sets up its own
// skeleton.
AnimationFoodView::AnimationFoodView(const AnimationFoodView& other)
    : FoodViewBase<SkeletalAnimationWrapper, engine::anim::SkeletonAnimation>(other), SkeletalDataAsset(other.SkeletalDataAsset), Animations(other.Animations), Skins(other.Skins),
      Offsets(other.Offsets), FlipX(other.FlipX), SortingOrder(other.SortingOrder), TimeScale(other.TimeScale),
      Scale(other.Scale), CompleteIfDozered(other.CompleteIfDozered), UseCustomUpgrades(other.UseCustomUpgrades),
      UpgradeAnimations(other.UpgradeAnimations), UpgradeSkins(other.UpgradeSkins) {
    _onPause = QF::Events::Action<::Dozered::Events::OnPauseChanged>::Bind(this, &AnimationFoodView::SetupAnimationPause);
}

// Pause changes are heard only while the view is enabled; both calls use the one stored action so
// that the unsubscribe matches.
void AnimationFoodView::OnEnable() { EventManager::Subscribe<::Dozered::Events::OnPauseChanged>(this, _onPause); }
void AnimationFoodView::OnDisable() { EventManager::Unsubscribe<::Dozered::Events::OnPauseChanged>(_onPause); }

// May return -1 when custom upgrades are used and there is no upgrade manager.
int AnimationFoodView::CustomLevel(const Models::UpgradeModel& upgrade) const {
    return UseCustomUpgrades ? NamedUpgradeLevel(upgrade.ToString()) : CurUpgradeLevel();
}

// An empty result makes ShowFood give up without showing anything.
std::string AnimationFoodView::LevelAnimationName() const {
    const auto* name = AtLevel(Animations, CustomLevel(UpgradeAnimations));
    return name ? *name : std::string();
}

std::string AnimationFoodView::LevelSkinName() const {
    if (Skins.empty()) return "default";
    return *AtLevel(Skins, CustomLevel(UpgradeSkins));
}

// Follows the food's own level even when UseCustomUpgrades is set.
engine::Vector2 AnimationFoodView::GetOffset() const {
    const auto* offset = AtLevel(Offsets, CurUpgradeLevel());
    return offset ? *offset : engine::Vector2{0, 0};
}

void AnimationFoodView::ShowFood(Food::FoodController& fc) {
    // A repeated show must not restart the animation; Hide clears the flag and allows the next
    // one.
    if (_wasShown) return;
    Fc = &fc;
    const std::string anim = LevelAnimationName();
    const std::string skin = LevelSkinName();
    // Leaves before _wasShown is set, so a later call tries again.
    if (anim.empty()) return;
    auto& view = ViewComponent();
    // The skeleton data is handed over at the first show only; later shows initialize the same
    // view again.
    if (_isInitialized) {
        view.Initialize(true);
    } else {
        view.SetupSkeletalData(SkeletalDataAsset);
        view.RewindToStartFrame(0);
        _isInitialized = true;
    }
    view.SetupFlip(FlipX);
    view.SetupSortingLayer(KitchenFrontLayer, SortingOrder);
    view.SetupTimeScale(TimeScale);
    view.SetupSkin(skin);
    view.SetupAnimation(anim, false, 0);
    const engine::Vector2 offset = GetOffset();
    view.GetTransform().SetLocalPosition({offset.x, offset.y, 0});
    view.GetTransform().SetLocalScale({Scale, Scale, 0});
    // Flying food appears in its finished pose, as does dozered food if CompleteIfDozered is set;
    // other food starts from the first frame. This follows SetupAnimation because it moves within
    // the animation set there.
    if (fc.IsFlyingFood || (DozeredParent::IsDozered(*this) && CompleteIfDozered)) view.RewindToEndFrame(0);
    else view.RewindToStartFrame(0);
    ShowView(view);
    _wasShown = true;
}

void AnimationFoodView::SetupOrderInLayer(const std::string& layer, int order) {
    ViewComponent().SetupSortingLayer(layer, order + SortingOrder);
}

void AnimationFoodView::Hide() {
    FoodViewBase<SkeletalAnimationWrapper, engine::anim::SkeletonAnimation>::Hide();
    _wasShown = false;
}

void AnimationFoodView::SetupAnimationPause(const ::Dozered::Events::OnPauseChanged& evt) {
    auto& view = ViewComponent();
    // Before an animation is set up there is no state to pause, and the event is dropped.
    if (view.AnimationState()) view.SetupPause(evt.IsPaused);
}

// --- SceneObjectFoodView

void SceneObjectFoodView::InitializeSceneObjects(int index) {
    // Everything goes off before the chosen object goes on, so an object listed for several levels
    // still ends up active. With no entry for the index, all stay off.
    for (auto& handle : LevelSceneObjects)
        if (auto* object = handle.Get()) object->SetActive(false);
    if (const auto* chosen = AtLevel(LevelSceneObjects, index))
        if (auto* object = chosen->Get()) object->SetActive(true);
}

void SceneObjectFoodView::ShowFood(Food::FoodController& fc) {
    InitializeSceneObjects(fc.CurUpgradeLevel());
    if (Object()) Object()->SetActive(true);
}

void SceneObjectFoodView::Hide() {
    for (auto& handle : LevelSceneObjects)
        if (auto* object = handle.Get()) object->SetActive(false);
}

// --- TemplateFoodView

engine::GameObject* TemplateFoodView::InstantiateTemplate(int index) {
    const auto* chosen = AtLevel(LevelTemplates, index);
    if (!chosen || !*chosen) return nullptr;
    auto& instance = engine::Engine::Current().GetWorld().Instantiate(**chosen, Object());
    instance.GetTransform().SetLocalScale({1, 1, 1});
    return &instance;
}

// The level counts only when the instance is made; later shows switch the same instance on again,
// whatever the level is by then.
void TemplateFoodView::ShowFood(Food::FoodController& fc) {
    engine::GameObject* instance = _viewComponent.Get();
    if (!instance) {
        instance = InstantiateTemplate(fc.CurUpgradeLevel());
        // Nothing is stored when the level has no template, so the next show looks again.
        if (!instance) return;
        _viewComponent = instance->GetHandle();
    }
    instance->SetActive(true);
}

// The instance is kept inactive rather than destroyed, ready for the next show.
void TemplateFoodView::Hide() {
    if (auto* instance = _viewComponent.Get()) instance->SetActive(false);
}

}  // namespace Dozered::Kitchen::View
