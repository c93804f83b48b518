/*
 * Gives a food source pictures that follow its upgrade level or its stock. Attach builds a look
 * for each level with stands beneath it, while AttachPortions builds one picture for each count of
 * portions. Both find pictures by names made from the source object's name, put a skeleton with
 * one skin per state on a child object, and add a provider view that picks the skin. Both read the
 * source sprite's layer, order and fallback size before they disable it. Attach returns null and
 * leaves the source as it was when no level has a picture; AttachPortions adds its view even then.
 */
#include "kitchen/view/scene/KitchenProviderLooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "kitchen/view/provider/ProviderViews.h"
#include "kitchen/view/upgrade/UpgradeViews.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Kitchen::View {

namespace {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

engine::GameObject& Under(engine::GameObject& parent, const std::string& name, float y) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.GetTransform().SetLocalPosition({0, y, 0});
    return object;
}

// A picture's size in world units, as the bundle draws it.
engine::Vector2 UnitsOf(const SpriteRef& picture, engine::Vector2 fallback) {
    // A missing picture or a scale of zero or less gives the fallback, which also avoids dividing
    // by zero. A picture of 260 by 220 pixels at 200 per unit gives 1.3 by 1.1.
    if (!picture || picture->PixelsPerUnit() <= 0) return fallback;
    return {static_cast<float>(picture->Width()) / picture->PixelsPerUnit(), static_cast<float>(picture->Height()) / picture->PixelsPerUnit()};
}

// A picture of the restaurant's bundles, looked for without a warning: most levels have none drawn.
SpriteRef Drawn(const std::string& name) {
    const auto* templates = Core::State::GameState::TryGet<Core::Controller::TemplatesController>();
    auto sprite = templates ? templates->FindCachedByName<engine::Sprite>(name) : nullptr;
    // A picture without width or height counts as missing, so callers need to test for null alone.
    return sprite && sprite->Width() > 0 && sprite->Height() > 0 ? sprite : nullptr;
}

std::string Skin(int level) { return KitchenProviderLooks::SkinPrefix + std::to_string(level); }

}  // namespace

AnimationFoodProviderView* KitchenProviderLooks::Attach(FoodProvider& provider) {
    engine::GameObject* source = provider.Object();
    if (!source) return nullptr;
    const std::string upgrade = PlaceUpgrades::GetFoodUpgrade(provider.FoodName);
    const std::string& name = source->Name();
    const SpriteRef own = KitchenArt::Find(name);
    // Without an upgrade there is no level to follow, and without the source's own picture there
    // is nothing to show for level 0.
    if (upgrade.empty() || !own) return nullptr;

    // The looks and stands drawn for the levels; a level without a look of its own keeps the one before it.
    std::vector<SpriteRef> looks{own}, stands{Drawn(name + StandPicture + "0")};
    // The highest level with a look or a stand of its own; skins and stands are built from 0 up to
    // it.
    int last = 0;
    for (int level = 1; level <= MaxLevels; ++level) {
        looks.push_back(Drawn(name + LevelPicture + std::to_string(level)));
        stands.push_back(Drawn(name + StandPicture + std::to_string(level)));
        // Must be tested before the gap is filled below, or each level would seem to have a look
        // and last would always end at MaxLevels.
        if (looks.back() || stands.back()) last = level;
        // The list starts with the source's own picture, so there is always one before. With looks
        // drawn for 1 and 3 only, the list runs own, 1, 1, 3. Stands are not filled this way: a
        // level without one keeps a null entry.
        if (!looks.back()) looks.back() = looks[looks.size() - 2];
    }
    if (last == 0) return nullptr;

    // The source may have no sprite renderer; the layer is then empty, the order 0 and the size
    // taken from the picture.
    auto* sprite = source->GetComponent<engine::render::SpriteRenderer>();
    const std::string layer = sprite ? sprite->SortingLayerName() : std::string();
    const int order = sprite ? sprite->SortingOrder() : 0;
    const engine::Vector2 size = UnitsOf(own, sprite ? sprite->Size() : engine::Vector2{1.3f, 1.1f});

    // The look: one animation, a skin per level showing that level's picture.
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = name + "Look";
    data->skins = {"default"};
    engine::anim::Animation take{LookAnimation, LookSeconds, {}};
    take.picture = own;
    auto& view = Under(*source, LookName, 0).AddComponent<AnimationFoodProviderView>();
    for (int level = 0; level <= last; ++level) {
        // The same skin name goes into the skeleton's list, the animation's pictures and the
        // view's LevelSkins, and its index in LevelSkins is the level. The three must stay in
        // step; with last at 2 they hold levels 0, 1 and 2.
        data->skins.push_back(Skin(level));
        take.skinPictures.emplace_back(Skin(level), looks[static_cast<size_t>(level)]);
        view.LevelSkins.push_back(Skin(level));
    }
    data->animations.push_back(std::move(take));
    engine::GameObject& look = *view.Object();
    auto& skeleton = look.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(std::move(data));
    skeleton.SetSize(size);
    skeleton.SetSortingLayerName(layer);
    skeleton.SetSortingOrder(order);
    auto& wrapper = look.AddComponent<SkeletalAnimationWrapper>();
    wrapper.SetupAnimation(LookAnimation, false, 0);
    view.AnimationType = ProviderAnimationType::None;  // the source's own view punches
    view.TargetAnimation = wrapper.HandleAs<SkeletalAnimationWrapper>();
    view.LevelAnimations = {LookAnimation};
    view.PlayOnStart = true;

    // Before the first level, the crate's own picture, still.
    auto& plainObject = Under(*source, PlainName, 0);
    auto& plainSprite = plainObject.AddComponent<engine::render::SpriteRenderer>();
    plainSprite.SetSprite(own);
    plainSprite.SetSize(size);
    plainSprite.SetSortingLayerName(layer);
    plainSprite.SetSortingOrder(order);
    auto& plain = plainObject.AddComponent<SpriteFoodProviderView>();
    plain.AnimationType = ProviderAnimationType::None;
    plain.TargetSprite = plainSprite.HandleAs<engine::render::SpriteRenderer>();
    plain.LevelSprites = {own};

    // One of the two is enabled at the start, by the level bought; the source's own picture gives way to them.
    if (sprite) sprite->SetEnabled(false);
    auto& byLevel = source->AddComponent<UpgradeDependentFoodProviderViewInitializer>();
    byLevel.Upgrade = Models::UpgradeModel(upgrade);
    byLevel.Provider = provider.HandleAs<FoodProvider>();
    // The still picture comes first, as the view for before the first level, and the levelled look
    // second, so their order matters.
    byLevel.FoodProviderViews = {plain.HandleAs<FoodProviderView>(), view.HandleAs<FoodProviderView>()};

    // The stands under the crate, one shown per level (past the last drawn one, the last), and the
    // look lifted onto its level's stand.
    auto& standsObject = Under(*source, StandsName, 0);
    auto& shown = standsObject.AddComponent<UpgradeDependentSceneObjectActivator>();
    shown.Upgrade = Models::UpgradeModel(upgrade);
    for (int level = 0; level <= last; ++level) {
        const SpriteRef& picture = stands[static_cast<size_t>(level)];
        const engine::Vector2 standSize = UnitsOf(picture, {size.x, 0});
        // Lines the stand's bottom up with the crate's. With a crate 1.1 high and a stand 0.5
        // high, the centre lies at -0.3 and the bottom at -0.55, which is also half the crate's
        // height below its centre.
        auto& stand = Under(standsObject, StandPrefix + std::to_string(level), (standSize.y - size.y) / 2);
        if (picture) {
            auto& drawn = stand.AddComponent<engine::render::SpriteRenderer>();
            drawn.SetSprite(picture);
            drawn.SetSize(standSize);
            drawn.SetSortingLayerName(layer);
            drawn.SetSortingOrder(order - 1);
        }
        // A level without a picture still adds its empty object, so that the index in Objects
        // stays equal to the level.
        shown.Objects.push_back(stand.GetHandle());
    }
    auto& lift = look.AddComponent<ObjectOffsetByLevel>();
    lift.UpgradeModel = Models::UpgradeModel(upgrade);
    lift.ObjectRect = look.GetHandle();
    // Runs to MaxLevels and not just to last, so levels past the last drawn one take that one's
    // lift. A level whose stand is missing gets no rule. The lift is the stand's height less
    // CrateFoot.
    for (int level = 0; level <= MaxLevels; ++level)
        if (const SpriteRef& picture = stands[static_cast<size_t>(std::min(level, last))])
            lift.OffsetRules.push_back({level, {0, UnitsOf(picture, {0, 0}).y - CrateFoot}});
    return &view;
}

// Returns null only without a source object or with a capacity below 1. Missing pictures do not
// stop it: the view is attached all the same and the crate's own sprite stays on.
SkinFoodProviderPortionsView* KitchenProviderLooks::AttachPortions(FoodProvider& provider, int capacity) {
    engine::GameObject* source = provider.Object();
    if (!source || capacity < 1) return nullptr;
    const std::string& name = source->Name();
    const std::string upgrade = PlaceUpgrades::GetFoodUpgrade(provider.FoodName);
    auto* sprite = source->GetComponent<engine::render::SpriteRenderer>();
    const std::string layer = sprite ? sprite->SortingLayerName() : std::string();
    const int order = sprite ? sprite->SortingOrder() : 0;
    // The empty crate's picture also sets the size for all the counts, so the numbered pictures
    // should share its dimensions.
    const SpriteRef empty = Drawn(name + StockPicture + "0");
    const engine::Vector2 size = UnitsOf(empty, sprite ? sprite->Size() : engine::Vector2{1.3f, 1.1f});

    // Still and taken, each showing the crate as the skin says.
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = name + "Stock";
    data->skins = {"default"};
    engine::anim::Animation still{"idle", 1.0f, {}}, take{LookAnimation, LookSeconds, {}};
    still.picture = take.picture = empty;
    std::vector<std::string> skins;
    // Stays true only if the empty crate and each count up to capacity have a picture. With a
    // capacity of 3 and no picture for 2, it ends false and the crate's own sprite is kept, so
    // that a count of 2 does not leave the crate unseen.
    bool drawn = empty != nullptr;
    for (int n = 1; n <= capacity; ++n) {
        skins.push_back(PortionsSkinPrefix + std::to_string(n));
        data->skins.push_back(skins.back());
        const SpriteRef picture = Drawn(name + StockPicture + std::to_string(n));
        drawn = drawn && picture;
        still.skinPictures.emplace_back(skins.back(), picture);
        take.skinPictures.emplace_back(skins.back(), picture);
    }
    data->animations = {std::move(still), std::move(take)};

    auto& look = Under(*source, StockName, 0);
    auto& skeleton = look.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(std::move(data));
    skeleton.SetSize(size);
    skeleton.SetSortingLayerName(layer);
    // One step above the crate, whose own sprite may still be drawn beneath.
    skeleton.SetSortingOrder(order + 1);
    skeleton.Loop = true;
    auto& wrapper = look.AddComponent<SkeletalAnimationWrapper>();
    wrapper.SetupAnimation("idle", true, 0);
    // Its pictures show the crate with what it holds; the crate's own picture gives way to them.
    if (sprite && drawn) sprite->SetEnabled(false);

    auto& view = look.AddComponent<SkinFoodProviderPortionsView>();
    view.Upgrade = Models::UpgradeModel(upgrade.empty() ? std::string("None") : upgrade);
    view.AnimationWrapper = wrapper.HandleAs<SkeletalAnimationWrapper>();
    view.LevelSkins = skins;
    const auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    // Levels count from 0, so a highest level of 3 needs 4 entries. Without the manager or an
    // upgrade, one entry is enough.
    const int levels = upgrades && !upgrade.empty() ? Manager::UpgradeManager::GetMaxUpgradeLevel(upgrades->GetUpgradeInfo(upgrade)) + 1 : 1;
    // The lower bound of 1 keeps a zero or negative count from giving an empty list or a huge size
    // after the cast. The same animation serves each level; the skins make the difference.
    view.LevelAnimations.assign(static_cast<size_t>(std::max(levels, 1)), LookAnimation);
    // The crate's own view passes its set-ups on to this one.
    if (FoodProviderView* root = provider.ViewRoot.Get()) {
        while (root->ChildView.Get()) root = root->ChildView.Get();
        // The loop has walked to the end of the chain, so the new view is appended and no existing
        // child is replaced. The chain must not be circular, or the walk would not end.
        root->ChildView = view.HandleAs<FoodProviderView>();
    } else {
        provider.ViewRoot = view.HandleAs<FoodProviderView>();
    }
    // A provider that is already set up did so before this view joined its chain, so the view is
    // given its set-up here.
    if (provider.IsSetup()) view.Setup(true, &provider);
    return &view;
}

}  // namespace Dozered::Kitchen::View
