/*
 * Picks and places what a food shows in a dish or an order bubble, from rows matched against the
 * foods present and from the food's upgrade level. The views that draw through a wrapper store the
 * controller in Fc first, because their level lookups read it from there, and then set up a child
 * object. Pictures, scene objects and transforms clamp the level to their list, while animation
 * and skin names do not. The animated view also keeps state between calls: once shown, it ignores
 * further shows until Hide.
 */
#include "kitchen/view/dish/DishViews.h"

#include "engine/core/Engine.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

using QF::Events::EventManager;

// With minimums 1, 3, 2 in that order and a count of 3, all three rules are reached and the third
// one's offset wins, so rules meant to grow with the count belong in ascending order.
engine::Vector3 FoodOffsetUtils::GetOffset(const std::vector<FoodOffset>* offsets, int foodsCount) {
    engine::Vector3 result{0, 0, 0};
    if (!offsets) return result;
    for (const auto& rule : *offsets)
        if (rule.MinFoodCount <= foodsCount) result = rule.Offset;
    return result;
}

// Null entries in the list are skipped. A food named twice in the row is satisfied by a single one
// in the list.
bool FoodsMatch(const std::vector<Models::FoodModel>& rowFoods, const FoodList& foods) {
    for (const auto& model : rowFoods) {
        bool found = false;
        for (const auto* food : foods)
            if (food && food->Food.ToString() == model.ToString()) {
                found = true;
                break;
            }
        if (!found) return false;
    }
    return true;
}

namespace {
// Null entries count too, though FoodsMatch skips them.
int Count(const FoodList& foods) { return static_cast<int>(foods.size()); }
}  // namespace

// --- SpriteDishView

void SpriteDishView::ShowDish(Food::FoodController& fc, const FoodList& foods) {
    // Has to come before LevelSprite: without a controller the level reads as -1, which clamps to
    // the first picture.
    Fc = &fc;
    auto& view = ViewComponent();
    view.SetupSprite(LevelSprite(LevelSprites), KitchenFrontLayer, SortingOrder);
    view.Show();
    view.GetTransform().SetLocalPosition(FoodOffsetUtils::GetOffset(Offsets, Count(foods)));
}

void SpriteDishView::ShowDishOrder(Food::FoodController& fc, const FoodList& foods, float maxWidth, float maxHeight) {
    Fc = &fc;
    ShowDish(fc, foods);
    // A 200x100 picture in a 100x100 box gives min(0.5, 1) = 0.5.
    const float s = FitScale(LevelSprite(LevelSprites), maxWidth, maxHeight);
    ViewComponent().GetTransform().SetLocalScale({s, s, 1});
}

// --- SpriteDishDependView

SpritePtr SpriteDishDependView::LevelSprite(const FoodList& foods) const {
    // Null both when no row matches and when the matching row has no pictures; ShowDish treats the
    // two alike.
    const auto* row = FirstMatch(DependedSpriteViews, foods);
    return row ? CommonViewBase::LevelSprite(row->LevelSprites) : nullptr;
}

void SpriteDishDependView::ShowDish(Food::FoodController& fc, const FoodList& foods) {
    Fc = &fc;
    if (auto sprite = LevelSprite(foods)) ViewComponent().SetupSprite(sprite, KitchenFrontLayer, SortingOrder);
}

void SpriteDishDependView::ShowDishOrder(Food::FoodController& fc, const FoodList& foods, float maxWidth, float maxHeight) {
    Fc = &fc;
    ShowDish(fc, foods);
    // The first row sizes the picture, whichever row matched.
    const SpritePtr first = DependedSpriteViews.empty() ? nullptr : CommonViewBase::LevelSprite(DependedSpriteViews.front().LevelSprites);
    // Without a usable first picture the scale is 1.
    const float s = FitScale(first, maxWidth, maxHeight);
    ViewComponent().GetTransform().SetLocalScale({s, s, 1});
}

// --- AnimationDishDependView

AnimationDishDependView::AnimationDishDependView() {
    _onPause = QF::Events::Action<::Dozered::Events::OnPauseChanged>::Bind(this, &AnimationDishDependView::SetupAnimationPause);
}

AnimationDishDependView::AnimationDishDependView(const AnimationDishDependView& other)
    : DishViewBase<SkeletalAnimationWrapper, engine::anim::SkeletonAnimation>(other), DependedAnimationView(other.DependedAnimationView),
      LayerOrderAnimationTimeDepended(other.LayerOrderAnimationTimeDepended), Offset(other.Offset),
      SkeletalDataAsset(other.SkeletalDataAsset), SortingOrder(other.SortingOrder), TimeScale(other.TimeScale) {
    // Bound anew so that the copy's action calls the copy and not its source. The shown,
    // initialized and paused flags aren't copied either, and the base copy leaves the child handle
    // empty, so a clone starts as never shown.
    _onPause = QF::Events::Action<::Dozered::Events::OnPauseChanged>::Bind(this, &AnimationDishDependView::SetupAnimationPause);
}

void AnimationDishDependView::OnEnable() { EventManager::Subscribe<::Dozered::Events::OnPauseChanged>(this, _onPause); }
void AnimationDishDependView::OnDisable() { EventManager::Unsubscribe<::Dozered::Events::OnPauseChanged>(_onPause); }

void AnimationDishDependView::Update() {
    // Before the first show there is no skeleton to set.
    if (auto* view = ExistingViewComponent()) LayerOrderAnimationTimeDepended.TryFindAndSetupLayer(*view);
}

namespace {
// No clamping: a level past the row's list has no name.
std::string Unclamped(const std::vector<std::string>& names, int level) {
    // The level is -1 while no controller is set. With two names, level 2 gives an empty name
    // here, where AtLevel would give the second.
    if (level < 0 || level >= static_cast<int>(names.size())) return {};
    return names[static_cast<size_t>(level)];
}
}  // namespace

// The first matching row decides alone: if it has no name for this level, later matching rows
// aren't tried.
std::string AnimationDishDependView::LevelAnimationName(const FoodList& foods) const {
    const auto* row = FirstMatch(DependedAnimationView, foods);
    return row ? Unclamped(row->Animations, CurUpgradeLevel()) : std::string();
}

std::string AnimationDishDependView::LevelSkinName(const FoodList& foods) const {
    const auto* row = FirstMatch(DependedAnimationView, foods);
    return row ? Unclamped(row->Skins, CurUpgradeLevel()) : std::string();
}

// Full setup for the first show; later shows take the shorter path in ShowDish, which repeats just
// the animation and the skin.
void AnimationDishDependView::Initialize(const std::string& anim, const std::string& skin) {
    auto& view = ViewComponent();
    view.GetTransform().SetLocalPosition({Offset.x, Offset.y, 0});
    view.SetupSkeletalData(SkeletalDataAsset);
    view.SetupSortingLayer(KitchenFrontLayer, SortingOrder);
    view.ClearTracks();
    view.SetupTimeScale(TimeScale);
    view.SetupAnimation(anim, false, 0);
    view.SetupSkin(skin);
    _isInitialized = true;
}

void AnimationDishDependView::ShowDish(Food::FoodController& fc, const FoodList& foods) {
    Fc = &fc;
    // A dish that gains foods while shown keeps its animation, as rows are matched again only
    // after Hide.
    if (_wasShown) return;
    auto* existing = ExistingViewComponent();
    // Leaves an animation that already has a state untouched while the food flies. _wasShown stays
    // false, so a later call can still show the dish.
    if (fc.IsFlyingFood && existing && existing->AnimationState()) {
        QF::Utils::Logger::Log::Trace(DarividIvuDov::Foods, "Animation is not ended yet! return");
        return;
    }
    const std::string anim = LevelAnimationName(foods);
    const std::string skin = LevelSkinName(foods);
    // Checked before ViewComponent(), so a dish without a match makes no child, and a later call
    // with other foods may still find a row.
    if (anim.empty() || skin.empty()) return;
    auto& view = ViewComponent();
    if (_isInitialized) {
        // This is the wrapper's own Initialize, not the private method of this class.
        view.Initialize(true);
        view.SetupAnimation(anim, false, 0);
        view.SetupSkin(skin);
    } else {
        Initialize(anim, skin);
    }
    // A flying food gets here only if it had no animation state yet; it is put at the end frame,
    // like a dozered one, instead of starting from the beginning.
    if (fc.IsFlyingFood || DozeredParent::IsDozered(*this)) view.RewindToEndFrame(0);
    else view.RewindToStartFrame(0);
    ShowView(view);
    _wasShown = true;
}

// Clearing the flag lets the next ShowDish run. _isInitialized stays set, so that show reuses the
// earlier setup.
void AnimationDishDependView::Hide() {
    DishViewBase<SkeletalAnimationWrapper, engine::anim::SkeletonAnimation>::Hide();
    _wasShown = false;
}

void AnimationDishDependView::SetupAnimationPause(const ::Dozered::Events::OnPauseChanged& evt) {
    if (!_wasShown) return;
    auto& view = ViewComponent();
    if (evt.IsPaused) {
        // Remembers that the animation already stood still when the pause came. Resuming then
        // passes true to SetupPause and keeps it still; with a time scale of 1 the flag stays
        // false and resuming lets it run.
        if (std::fabs(view.TimeScale()) < 1e-6f) _wasPausedBefore = true;
        view.SetupPause(true);
        return;
    }
    view.SetupPause(_wasPausedBefore);
    _wasPausedBefore = false;
}

// --- SceneObjectDishDependView

void SceneObjectDishDependView::ShowDish(Food::FoodController& fc, const FoodList& foods) {
    // Switches off the objects of all rows first, so a previous match doesn't stay visible. Doing
    // it before the choice also keeps an object listed in several rows on when it is the chosen
    // one.
    Hide();
    if (const auto* row = FirstMatch(DependedSceneObjectsViews, foods))
        if (const auto* chosen = AtLevel(row->LevelSceneObjects, fc.CurUpgradeLevel()))
            if (auto* object = chosen->Get()) object->SetActive(true);
    // The view's own object is activated even when no row matches.
    if (Object()) Object()->SetActive(true);
}

void SceneObjectDishDependView::Hide() {
    for (auto& row : DependedSceneObjectsViews)
        for (auto& handle : row.LevelSceneObjects)
            if (auto* object = handle.Get()) object->SetActive(false);
}

// --- SpriteOrderView

void SpriteOrderView::ShowOrder(Food::FoodController& fc, const FoodList& foods) {
    Fc = &fc;
    auto& view = ViewComponent();
    // ChosenSprite is virtual and may return null, which is passed on; placing and activating go
    // ahead regardless.
    view.SetupSprite(ChosenSprite(foods), KitchenFrontLayer, SortingOrder);
    auto& transform = view.GetTransform();
    transform.SetLocalPosition(UseNewOffsets ? FoodOffsetUtils::GetOffset(Offsets, Count(foods)) : Offset);
    transform.SetLocalScale({Scale, Scale, Scale});
    // A turn in world space: the parents' turn is taken off.
    const float parentTurn = Object() ? GetTransform().RotationZ() : 0;
    // With Rotation 30 and the object turned by 90, the child's local turn is -60, so it appears
    // at 30.
    transform.SetLocalRotationZ(Rotation - parentTurn);
    if (Object()) Object()->SetActive(true);
}

SpritePtr SpriteOrderDependView::ChosenSprite(const FoodList& foods) {
    const auto* row = FirstMatch(DependedSpriteViews, foods);
    return row ? LevelSprite(row->LevelSprites) : nullptr;
}

// --- TransformViewBase

void TransformViewBase::ApplyTransform(Food::FoodController& fc) {
    _foodController = &fc;
    const auto* info = AtLevel(LevelTransforms, fc.CurUpgradeLevel());
    // An empty list changes nothing and records nothing, leaving Hide nothing to undo.
    if (!info) return;
    // A copy, so Hide takes back the same values even if the level or the list changes meanwhile.
    // One record is kept and the changes below are relative, so this relies on a Hide between two
    // applies.
    _currentTransformInfo = *info;
    auto& transform = GetTransform();
    const auto p = transform.LocalPosition();
    transform.SetLocalPosition({p.x + info->Position.x, p.y + info->Position.y, p.z + info->Position.z});
    const auto s = transform.LocalScale();
    transform.SetLocalScale({s.x * info->Scale, s.y * info->Scale, s.z * info->Scale});
    transform.SetLocalRotationZ(transform.LocalRotationZ() + info->Rotation);
}

void TransformViewBase::Hide() {
    if (!_currentTransformInfo) return;
    const TransformInfo info = *_currentTransformInfo;
    auto& transform = GetTransform();
    const auto p = transform.LocalPosition();
    transform.SetLocalPosition({p.x - info.Position.x, p.y - info.Position.y, p.z - info.Position.z});
    const auto s = transform.LocalScale();
    transform.SetLocalScale({s.x / info.Scale, s.y / info.Scale, s.z / info.Scale});
    transform.SetLocalRotationZ(transform.LocalRotationZ() - info.Rotation);
    // Makes a second Hide do nothing instead of taking the shift off twice.
    _currentTransformInfo.reset();
}

}  // namespace Dozered::Kitchen::View
