/*
 * Declares the interchangeable views through which a food object shows itself, all behind one food
 * view interface. Views that draw through a wrapper component build on InterfaceViewBase, which
 * joins the wrapper's base class to that interface; the scene object and template views implement
 * the interface directly on a component. Per-level lists are plain public data, and the level
 * picks the entry at show time. ShowFood makes a view visible, SetupOrderInLayer then moves it in
 * the drawing order, and Hide ends the show.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "core/events/LevelEvents.h"
#include "foundation/events/Delegate.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"

#include "kitchen/play/models/FoodModel.h"
#include "kitchen/view/food/CommonViewBase.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"
#include "util/wrappers/ImageWrapper.h"
#include "util/wrappers/SpriteRendererWrapper.h"


namespace Dozered::Kitchen::View {

using Utils::ComponentWrappers::ImageWrapper;
using Utils::ComponentWrappers::SpriteRendererWrapper;
using Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;

inline constexpr const char* KitchenFrontLayer = "Kitchen/Front";

// A wrapper-backed view showing through one of the food object's view interfaces.
template <typename TInterface, typename TWrapper, typename TComponent>
class InterfaceViewBase : public CommonViewBase<TWrapper, TComponent>, public TInterface {
public:
    // A Hide in one base class does not implement a virtual Hide of the other, so the call is
    // passed on by name.
    void Hide() override { CommonViewBase<TWrapper, TComponent>::Hide(); }
    // Does nothing by default; the sprite views override it to hand over their sprites.
    void MoveSpritesToFolder() override {}

protected:
    // Has to be spelled out, because declaring the copy constructor removes the implicit default
    // one.
    InterfaceViewBase() = default;
    // Only the wrapper side is copied; the interface part is default-constructed.
    InterfaceViewBase(const InterfaceViewBase& other) : CommonViewBase<TWrapper, TComponent>(other) {}
};

// Fixes the interface to the food one, so a view names just its wrapper and the component behind
// it.
template <typename TWrapper, typename TComponent>
using FoodViewBase = InterfaceViewBase<Food::IFoodViewBase, TWrapper, TComponent>;

// One sprite per upgrade level of the food.
class SpriteFoodView : public FoodViewBase<SpriteRendererWrapper, engine::render::SpriteRenderer> {
public:
    std::vector<SpritePtr> LevelSprites;
    // The order at a plain show, and the amount added to the order given to SetupOrderInLayer.
    int SortingOrder = 0;
    // Local position, written again at each show, in orders too.
    engine::Vector3 Offset{0, 0, 0};

    std::string ComponentName() const override { return "SpriteFoodView"; }
    void ShowFood(Food::FoodController& fc) override;
    void ShowFoodInOrder(Food::FoodController& fc, float maxWidth, float maxHeight) override;
    void SetupOrderInLayer(const std::string& layer, int order) override;
    void MoveSpritesToFolder() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SpriteFoodView>(*this); }

protected:
    // The one point where the picture is chosen: both show methods go through it, so a subclass
    // changes the choice by overriding this alone. It may return null.
    virtual SpritePtr ChosenSprite() { return LevelSprite(LevelSprites); }
};

// One row of DependentSpriteFoodView: Upgrade names the upgrade whose current level picks from
// LevelSprites.
struct SpriteFoodViewInfo {
    Models::UpgradeModel Upgrade;
    std::vector<SpritePtr> LevelSprites;
};

// The food's own level picks the row, the row's upgrade level the sprite in it.
class DependentSpriteFoodView : public SpriteFoodView {
public:
    // Replaces the inherited LevelSprites, which neither override of this class reads.
    std::vector<SpriteFoodViewInfo> Levels;

    std::string ComponentName() const override { return "DependentSpriteFoodView"; }
    void MoveSpritesToFolder() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<DependentSpriteFoodView>(*this); }

protected:
    SpritePtr ChosenSprite() override;
};

// Plays a skeletal animation once per show, chosen by level along with its skin and offset. A show
// counts until Hide, and repeated shows in between are ignored.
class AnimationFoodView : public FoodViewBase<SkeletalAnimationWrapper, engine::anim::SkeletonAnimation> {
public:
    // Read at the first show only; changing it afterwards has no effect on this view.
    std::shared_ptr<const engine::anim::SkeletonData> SkeletalDataAsset;
    // A level whose name is missing or empty shows nothing.
    std::vector<std::string> Animations;
    // May be left empty, which selects the skin named "default".
    std::vector<std::string> Skins;
    std::vector<engine::Vector2> Offsets;
    bool FlipX = false;
    int SortingOrder = 0;
    float TimeScale = 1;
    float Scale = 1;
    // When false, dozered food plays its animation from the start like other food, unless it is
    // flying.
    bool CompleteIfDozered = true;
    // When true, UpgradeAnimations and UpgradeSkins supply the levels for Animations and Skins, so
    // the two can advance separately. Offsets keep to the food's level.
    bool UseCustomUpgrades = false;
    Models::UpgradeModel UpgradeAnimations;
    Models::UpgradeModel UpgradeSkins;

    AnimationFoodView();
    AnimationFoodView(const AnimationFoodView& other);

    std::string ComponentName() const override { return "AnimationFoodView"; }
    void ShowFood(Food::FoodController& fc) override;
    // Leaves the view untouched: this kind has no fitted form for orders.
    void ShowFoodInOrder(Food::FoodController&, float, float) override {}
    void SetupOrderInLayer(const std::string& layer, int order) override;
    void Hide() override;
    void MoveSpritesToFolder() override {}
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AnimationFoodView>(*this); }

    std::string LevelAnimationName() const;
    std::string LevelSkinName() const;
    engine::Vector2 GetOffset() const;
    bool WasShown() const { return _wasShown; }
    void SetupAnimationPause(const ::Dozered::Events::OnPauseChanged& evt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int CustomLevel(const Models::UpgradeModel& upgrade) const;

    // Never goes back to false once the skeleton data is handed over, not even in Hide.
    bool _isInitialized = false;
    // Set at the very end of a complete show, cleared by Hide.
    bool _wasShown = false;
    // Bound to this very object, so it must not be copied from another view.
    QF::Events::Action<::Dozered::Events::OnPauseChanged> _onPause;
};

// Shows nothing: for foods drawn by something else.
class EmptyFoodView : public FoodViewBase<ImageWrapper, engine::ui::Image> {
public:
    // Returned as the component name, which is data here and not fixed by the class as in the
    // sprite and animation views.
    std::string Name;

    std::string ComponentName() const override { return Name; }
    void ShowFood(Food::FoodController&) override {}
    void ShowFoodInOrder(Food::FoodController&, float, float) override {}
    void SetupOrderInLayer(const std::string&, int) override {}
    void MoveSpritesToFolder() override {}
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<EmptyFoodView>(*this); }
};

// One scene object per upgrade level, switched on by the food's level.
class SceneObjectFoodView : public engine::Component, public Food::IFoodViewBase {
public:
    // Indexed by level; handles that no longer resolve are skipped.
    std::vector<engine::Handle<engine::GameObject>> LevelSceneObjects;

    void ShowFood(Food::FoodController& fc) override;
    void ShowFoodInOrder(Food::FoodController&, float, float) override {}
    void Hide() override;
    void SetupOrderInLayer(const std::string&, int) override {}
    void MoveSpritesToFolder() override {}
    // Leaves at most the object for this index active; ShowFood calls it with the food's level.
    void InitializeSceneObjects(int index);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SceneObjectFoodView>(*this); }
};

// One template per upgrade level, made once at the first show and kept.
class TemplateFoodView : public engine::Component, public Food::IFoodViewBase {
public:
    // Held by shared pointers, so clones share the templates. A null entry means nothing is made
    // for that level.
    std::vector<std::shared_ptr<engine::GameObject>> LevelTemplates;

    void ShowFood(Food::FoodController& fc) override;
    void ShowFoodInOrder(Food::FoodController&, float, float) override {}
    void Hide() override;
    void SetupOrderInLayer(const std::string&, int) override {}
    void MoveSpritesToFolder() override {}
    // Null until a show has made the instance.
    engine::GameObject* Instance() const { return _viewComponent.Get(); }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TemplateFoodView>(*this); }

private:
    engine::GameObject* InstantiateTemplate(int index);
    engine::Handle<engine::GameObject> _viewComponent;
};

// The current level of a named upgrade; -1 without the scene's upgrade manager.
int NamedUpgradeLevel(const std::string& upgrade);
// Tells a missing manager apart from an upgrade that merely has a low level.
bool HasUpgradeManager();

}  // namespace Dozered::Kitchen::View
