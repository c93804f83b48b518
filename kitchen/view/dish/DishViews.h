#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kitchen/view/food/FoodViewsBase.h"
#include "kitchen/view/scene/KitchenPresentation.h"

namespace Dozered::Kitchen::View {

using FoodList = std::vector<Food::FoodController*>;

struct FoodOffset {
    int MinFoodCount = 0;
    engine::Vector3 Offset{0, 0, 0};
};

class FoodOffsetUtils {
public:
    // The last rule in list order whose minimum the count reaches (not the largest minimum); zero without one.
    static engine::Vector3 GetOffset(const std::vector<FoodOffset>* offsets, int foodsCount);
    static engine::Vector3 GetOffset(const std::vector<FoodOffset>& offsets, int foodsCount) { return GetOffset(&offsets, foodsCount); }
};

// Every food of the row lies in the list (by exact name); extra foods and counts don't matter, an empty row matches all.
bool FoodsMatch(const std::vector<Models::FoodModel>& rowFoods, const FoodList& foods);

struct FoodDependedSpriteView {
    std::vector<Models::FoodModel> Foods;
    std::vector<SpritePtr> LevelSprites;
    bool Equals(const FoodList& other) const { return FoodsMatch(Foods, other); }
};
struct FoodDependedAnimationView {
    std::vector<std::string> Animations;
    std::vector<std::string> Skins;
    std::vector<Models::FoodModel> Foods;
    bool Equals(const FoodList& other) const { return FoodsMatch(Foods, other); }
};
struct FoodDependedSceneObjectView {
    std::vector<Models::FoodModel> Foods;
    std::vector<engine::Handle<engine::GameObject>> LevelSceneObjects;
    bool Equals(const FoodList& other) const { return FoodsMatch(Foods, other); }
};

// The first row in list order that matches; null without one.
template <typename Row>
const Row* FirstMatch(const std::vector<Row>& rows, const FoodList& foods) {
    for (const auto& row : rows)
        if (row.Equals(foods)) return &row;
    return nullptr;
}

template <typename TWrapper, typename TComponent>
using DishViewBase = InterfaceViewBase<Food::IDishViewBase, TWrapper, TComponent>;
template <typename TWrapper, typename TComponent>
using OrderViewBase = InterfaceViewBase<Food::IOrderViewBase, TWrapper, TComponent>;

// One sprite per level, raised by the number of foods in the dish.
class SpriteDishView : public DishViewBase<SpriteRendererWrapper, engine::render::SpriteRenderer> {
public:
    std::vector<SpritePtr> LevelSprites;
    std::vector<FoodOffset> Offsets;
    int SortingOrder = 0;

    std::string ComponentName() const override { return "SpriteDishView"; }
    void ShowDish(Food::FoodController& fc, const FoodList& foods) override;
    void ShowDishOrder(Food::FoodController& fc, const FoodList& foods, float maxWidth, float maxHeight) override;
    void SetupOrderInLayer(const std::string& layer, int order) override { ViewComponent().SetupOrder(layer, order + SortingOrder); }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SpriteDishView>(*this); }
};

// The picture of the first row that matches the dish; no match leaves the child as it was.
class SpriteDishDependView : public DishViewBase<SpriteRendererWrapper, engine::render::SpriteRenderer> {
public:
    std::vector<FoodDependedSpriteView> DependedSpriteViews;
    int SortingOrder = 0;

    std::string ComponentName() const override { return "SpriteDishDependView"; }
    SpritePtr LevelSprite(const FoodList& foods) const;
    void ShowDish(Food::FoodController& fc, const FoodList& foods) override;
    void ShowDishOrder(Food::FoodController& fc, const FoodList& foods, float maxWidth, float maxHeight) override;
    void SetupOrderInLayer(const std::string& layer, int order) override { ViewComponent().SetupOrder(layer, order + SortingOrder); }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SpriteDishDependView>(*this); }
};

// The animation of the first matching row at the food's level, without clamping.
class AnimationDishDependView : public DishViewBase<SkeletalAnimationWrapper, engine::anim::SkeletonAnimation> {
public:
    std::vector<FoodDependedAnimationView> DependedAnimationView;
    // The sorting layer and order follow the animation's time, checked every frame.
    ::Dozered::Kitchen::View::LayerOrderAnimationTimeDepended LayerOrderAnimationTimeDepended;
    engine::Vector2 Offset{0, 0};
    std::shared_ptr<const engine::anim::SkeletonData> SkeletalDataAsset;
    int SortingOrder = 0;
    float TimeScale = 1;

    AnimationDishDependView();
    AnimationDishDependView(const AnimationDishDependView& other);

    std::string ComponentName() const override { return "AnimationDishDependView"; }
    void ShowDish(Food::FoodController& fc, const FoodList& foods) override;
    void ShowDishOrder(Food::FoodController&, const FoodList&, float, float) override {}
    void SetupOrderInLayer(const std::string&, int) override {}
    void Hide() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AnimationDishDependView>(*this); }

    // Empty when no row matches or the level is past the row's list.
    std::string LevelAnimationName(const FoodList& foods) const;
    std::string LevelSkinName(const FoodList& foods) const;
    bool WasShown() const { return _wasShown; }
    void SetupAnimationPause(const ::Dozered::Events::OnPauseChanged& evt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Initialize(const std::string& anim, const std::string& skin);

    bool _isInitialized = false;
    bool _wasShown = false;
    bool _wasPausedBefore = false;
    QF::Events::Action<::Dozered::Events::OnPauseChanged> _onPause;
};

// The scene objects of the first matching row, one by the food's level.
class SceneObjectDishDependView : public engine::Component, public Food::IDishViewBase {
public:
    std::vector<FoodDependedSceneObjectView> DependedSceneObjectsViews;

    void ShowDish(Food::FoodController& fc, const FoodList& foods) override;
    void ShowDishOrder(Food::FoodController& fc, const FoodList& foods, float, float) override { ShowDish(fc, foods); }
    void Hide() override;
    void SetupOrderInLayer(const std::string&, int) override {}
    void MoveSpritesToFolder() override {}
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SceneObjectDishDependView>(*this); }
};

// A food drawn in an order bubble: fixed or count-dependent offset, scale and a world-space turn.
class SpriteOrderView : public OrderViewBase<SpriteRendererWrapper, engine::render::SpriteRenderer> {
public:
    std::vector<SpritePtr> LevelSprites;
    std::vector<FoodOffset> Offsets;
    int SortingOrder = 0;
    bool UseNewOffsets = false;
    engine::Vector3 Offset{0, 0, 0};
    float Scale = 1;
    float Rotation = 0;

    std::string ComponentName() const override { return "SpriteOrderView"; }
    void ShowOrder(Food::FoodController& fc, const FoodList& foods) override;
    void SetupOrderInLayer(const std::string& layer, int order) override { ViewComponent().SetupOrder(layer, order + SortingOrder); }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SpriteOrderView>(*this); }

protected:
    virtual SpritePtr ChosenSprite(const FoodList&) { return LevelSprite(LevelSprites); }
};

class SpriteOrderDependView : public SpriteOrderView {
public:
    std::vector<FoodDependedSpriteView> DependedSpriteViews;

    std::string ComponentName() const override { return "SpriteOrderDependView"; }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SpriteOrderDependView>(*this); }

protected:
    SpritePtr ChosenSprite(const FoodList& foods) override;
};

struct TransformInfo {
    engine::Vector3 Position{0, 0, 0};
    float Rotation = 0;
    float Scale = 1;
};

// Shifts, scales and turns its own object by the food's level; Hide undoes exactly that.
class TransformViewBase : public engine::Component {
public:
    std::vector<TransformInfo> LevelTransforms;

    virtual void Hide();
    virtual void SetupOrderInLayer(const std::string&, int) {}
    virtual void MoveSpritesToFolder() {}

protected:
    void ApplyTransform(Food::FoodController& fc);

private:
    Food::FoodController* _foodController = nullptr;
    std::optional<TransformInfo> _currentTransformInfo;
};

class TransformOrderView : public TransformViewBase, public Food::IOrderViewBase {
public:
    void ShowOrder(Food::FoodController& fc, const FoodList&) override { ApplyTransform(fc); }
    void Hide() override { TransformViewBase::Hide(); }
    void SetupOrderInLayer(const std::string& layer, int order) override { TransformViewBase::SetupOrderInLayer(layer, order); }
    void MoveSpritesToFolder() override {}
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TransformOrderView>(*this); }
};

}  // namespace Dozered::Kitchen::View
