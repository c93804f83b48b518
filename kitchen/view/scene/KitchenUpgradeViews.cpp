/*
 * Dresses a machine with the looks that follow its upgrade: a trim, a gauge, a rosette for the
 * last level, padlocks on places still to be opened and a burst. Attach builds them once from the
 * upgrade's level table, and each gets a component that holds the upgrade's name and the levels or
 * portions it answers to. The machine's body and places have to exist by then, since positions,
 * sizes and locks are taken from them. The burst's template is put into the template cache on the
 * way.
 */
#include "kitchen/view/scene/KitchenUpgradeViews.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "kitchen/view/scene/KitchenPresentation.h"
#include "kitchen/view/scene/KitchenSceneNames.h"
#include "kitchen/view/upgrade/UpgradeViews.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Kitchen::View {

namespace {

constexpr float TrimHeight = 0.12f;
// Taken off the body's width for the trim, half of it at each end; the gauge stands in from the
// left edge by the same half.
constexpr float TrimInset = 0.16f;
constexpr engine::Vector2 BadgeSize{0.3f, 0.36f};
constexpr engine::Vector2 GaugeSize{0.34f, 0.34f};
constexpr engine::Vector2 SparkleSize{0.18f, 0.18f};
constexpr engine::Vector2 LockSize{0.62f, 0.45f};
constexpr engine::Vector2 EffectSize{1.8f, 1.4f};
// Over the machine's body and places.
constexpr int LookOrder = -8;
constexpr int EffectOrder = 60;

// The number a place's name ends with ("Place_2"), -1 without one.
int PlaceNumber(const engine::GameObject& place) {
    const std::string& name = place.Name();
    const auto digits = name.find_last_not_of("0123456789");
    // A name without a digit at its end, or made of nothing but digits, counts as unnumbered. More
    // than five digits do too, which keeps stoi within an int's range.
    if (digits == std::string::npos || digits + 1 >= name.size() || name.size() - digits > 6) return -1;
    return std::stoi(name.substr(digits + 1));
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector3 at) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

engine::render::SpriteRenderer& Picture(engine::GameObject& object, const std::string& picture, engine::Vector2 size, int order) {
    auto& sprite = object.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSprite(KitchenArt::Find(picture));
    sprite.SetSize(size);
    sprite.SetSortingOrder(order);
    return sprite;
}

// The burst's template: made once, outside every scene, and kept for the cache's copies.
const std::shared_ptr<engine::GameObject>& EffectTemplate() {
    // A function's static, so later calls get the same object, with whatever particle system an
    // earlier call added to it.
    static const std::shared_ptr<engine::GameObject> effect = [] {
        auto object = engine::GameObject::CreateTemplate(KitchenUpgradeViews::EffectName);
        object->AddComponent<UpgradeEffectView>();
        return object;
    }();
    return effect;
}

}  // namespace

void KitchenUpgradeViews::CacheEffectTemplate() {
    auto* templates = Core::State::GameState::TryGet<Core::Controller::TemplatesController>();
    if (!templates) return;
    // The effect template comes with the kitchens' common bundle; a kitchen staged
    // without that bundle makes its own.
    const auto cached = templates->GetTemplateFromCache<UpgradeEffectView>();
    // A cached view without an object has nothing to carry the burst, and no second template is
    // made beside it.
    if (cached && !cached->Object()) return;
    engine::GameObject* object = cached ? cached->Object() : EffectTemplate().get();
    // Its picture as the kitchen's bundles hold it now (a later kitchen may have drawn it).
    auto* burst = object->GetComponent<engine::anim::ParticleSystem>();
    // The fixed settings are made once; on later calls the particle system is found and just its
    // picture is renewed below.
    if (!burst) {
        burst = &object->AddComponent<engine::anim::ParticleSystem>();
        burst->SetLoop(false);
        burst->SetPlayOnAwake(true);
        burst->SetDuration(EffectSeconds);
        burst->SetSize(EffectSize);
        burst->SetSortingOrder(EffectOrder);
    }
    burst->SetPicture(KitchenArt::Find(EffectPicture));
    // Without a picture the burst is switched off, and a later call that finds one switches it on
    // again.
    burst->SetEnabled(burst->Picture() != nullptr);
    if (cached) return;
    auto* view = object->GetComponent<UpgradeEffectView>();
    // The cache gets a pointer that shares the view's existing ownership; a new shared_ptr made
    // from the raw pointer would delete the view a second time.
    templates->AddAssetsToCache(std::vector<std::shared_ptr<UpgradeEffectView>>{std::dynamic_pointer_cast<UpgradeEffectView>(view->shared_from_this())});
}

void KitchenUpgradeViews::Attach(engine::GameObject& machine, const std::string& machineName) {
    const std::string upgrade = PlaceUpgrades::GetMachineUpgrade(Models::MachineModel(machineName), false);
    // A machine without an upgrade gets none of these looks, and the effect template isn't touched
    // for it.
    if (upgrade.empty() || upgrade == "None") return;
    CacheEffectTemplate();
    const auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    const auto* info = upgrades ? upgrades->GetUpgradeInfo(upgrade) : nullptr;
    // Levels count from 0, so this is the index of the last one and the loops below include it.
    // Without the upgrade's data, FallbackLevels levels are assumed.
    const int topLevel = info ? Manager::UpgradeManager::GetMaxUpgradeLevel(info) : FallbackLevels - 1;

    engine::GameObject* body = machine.FindChild("Body");
    const engine::Vector3 at = body ? body->GetTransform().LocalPosition() : engine::Vector3{0, 0, 0};
    // Used when the machine has no body or the body has no sprite; the looks are then laid out
    // around a box of 1 by 0.5.
    engine::Vector2 bodySize{1, 0.5f};
    if (const auto* sprite = body ? body->GetComponent<engine::render::SpriteRenderer>() : nullptr) bodySize = sprite->Size();
    // Under the body, so they give with it under a tap.
    engine::GameObject& holder = body ? *body : machine;
    const engine::Vector3 origin = body ? engine::Vector3{0, 0, 0} : at;

    // The trim: one animation, a skin a level, each with its level's picture.
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = machineName + "Trim";
    engine::anim::Animation still{TrimAnimation, 1.0f, {}};
    std::vector<std::string> skins;
    for (int level = 0; level <= topLevel; ++level) {
        skins.push_back(SkinPrefix + std::to_string(level));
        // Levels past the last drawn picture repeat it: were there 3 pictures, levels 2, 3 and 4
        // would all show number 2.
        still.skinPictures.emplace_back(skins.back(), KitchenArt::Find(TrimPicture + std::to_string(std::min(level, TrimPictures - 1))));
    }
    // The first level's picture doubles as the animation's own. This needs at least one skin, so
    // topLevel must not be below 0.
    still.picture = still.skinPictures.front().second;
    data->skins = skins;
    data->animations.push_back(std::move(still));
    // Positions are centres, so half the trim's height is added to rest it on the body's lower
    // edge: for a body 0.5 high, -0.25 + 0.06 = -0.19.
    auto& trim = Child(holder, TrimName, {origin.x, origin.y - bodySize.y / 2 + TrimHeight / 2, 0});
    auto& skeleton = trim.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(std::move(data));
    // A body 1 wide gets a trim of 0.84; a very narrow one keeps a width of 0.12 instead of
    // shrinking to zero or below.
    skeleton.SetSize({std::max(bodySize.x - TrimInset, TrimHeight), TrimHeight});
    skeleton.SetSortingOrder(LookOrder);
    auto& wrapper = trim.AddComponent<SkeletalAnimationWrapper>();
    wrapper.SetupAnimation(TrimAnimation, true, 0);
    auto& skin = trim.AddComponent<UpgradeSkinPresenter>();
    skin.Upgrade = Models::UpgradeModel(upgrade);
    // The index in this list is the level, so it must keep the order in which the loop filled it.
    skin.LevelValues = skins;

    // The gauge at the body's top left: an animation a level, each with its level's picture.
    auto gaugeData = std::make_shared<engine::anim::SkeletonData>();
    gaugeData->name = machineName + "Gauge";
    std::vector<std::string> states;
    for (int level = 0; level <= topLevel; ++level) {
        // Animation names count from 1 while levels and picture numbers count from 0: level 0
        // plays the animation ending in 1 with the picture ending in 0.
        states.push_back(GaugeAnimationPrefix + std::to_string(level + 1));
        gaugeData->animations.push_back({states.back(), 1.0f, {}, KitchenArt::Find(GaugePicture + std::to_string(std::min(level, TrimPictures - 1)))});
    }
    // For a body of 1 by 0.5 the centre falls at x = -0.5 + 0.17 + 0.08 = -0.25 and y = 0.25 -
    // 0.17 = 0.08, so the gauge's top edge meets the body's.
    auto& gauge = Child(holder, GaugeName, {origin.x - bodySize.x / 2 + GaugeSize.x / 2 + TrimInset / 2, origin.y + bodySize.y / 2 - GaugeSize.y / 2, 0});
    auto& dial = gauge.AddComponent<engine::anim::SkeletonAnimation>();
    dial.SetData(std::move(gaugeData));
    dial.SetSize(GaugeSize);
    dial.SetSortingOrder(LookOrder);
    gauge.AddComponent<SkeletalAnimationWrapper>();
    auto& presenter = gauge.AddComponent<UpgradeAnimationPresenter>();
    presenter.Upgrade = Models::UpgradeModel(upgrade);
    presenter.LoopAnimation = true;
    presenter.LevelValues = states;

    // The rosette at the body's right end, on at the last level only, its glint blinking.
    if (topLevel > 0) {
        // Centred on the body's top edge, so half of it rises above, with its right side flush
        // with the body's. With a single level there is no rosette, as that level is also the
        // starting one.
        auto& badge = Child(holder, BadgeName, {origin.x + bodySize.x / 2 - BadgeSize.x / 2, origin.y + bodySize.y / 2, 0});
        Picture(badge, BadgePicture, BadgeSize, LookOrder);
        auto& requirement = badge.AddComponent<ConcreteUpgradeRequirement>();
        requirement.Upgrade = Models::UpgradeModel(upgrade);
        requirement.RequiredUpgradeLevel = topLevel;
        // Made inactive and woken once dressed: its blinking starts as it is enabled.
        auto& sparkle = Child(badge, SparkleName, {BadgeSize.x / 4, BadgeSize.y / 4, 0});
        sparkle.SetActive(false);
        auto& glint = Picture(sparkle, SparklePicture, SparkleSize, LookOrder + 1);
        auto& blinking = sparkle.AddComponent<BlinkingAnimation>();
        blinking.Duration = SparkleSeconds;
        blinking.TargetSprite = glint.HandleAs<engine::render::SpriteRenderer>();
        sparkle.SetActive(true);
    }

    // A padlock over each place, in the places' order, that a later level opens.
    int mostPortions = 0, firstPortions = 0;
    // Without level data both counts stay 0, and the test below then skips every place, so no
    // padlocks appear.
    if (info && !info->Levels.empty()) {
        firstPortions = info->Levels.front().Portions;
        for (const auto& level : info->Levels) mostPortions = std::max(mostPortions, level.Portions);
    }
    std::vector<engine::GameObject*> places;
    // Gathered before any lock is made: the locks become children of the same machine, and adding
    // them while walking its children would disturb the walk.
    for (const auto& child : machine.Children())
        if (child && child->Name().starts_with(SceneNames::PlacePrefix)) places.push_back(child.get());
    // Ordered by number and not by text, so Place_10 comes after Place_2. Places without a number
    // sort first and keep their order among themselves.
    std::stable_sort(places.begin(), places.end(), [](engine::GameObject* a, engine::GameObject* b) { return PlaceNumber(*a) < PlaceNumber(*b); });
    for (size_t i = 0; i < places.size(); ++i) {
        const int needed = static_cast<int>(i) + 1;
        // Places open from the first level need no lock, and those beyond the highest level's
        // portions would never lose theirs. With 1 portion at first and 3 at most, four places get
        // locks on the second and third.
        if (needed <= firstPortions || needed > mostPortions) continue;
        // Hung on the machine and not on the body, because the places are the machine's children
        // and their local positions hold there unchanged.
        auto& lock = Child(machine, LockPrefix + places[i]->Name(), places[i]->GetTransform().LocalPosition());
        Picture(lock, LockPicture, LockSize, LookOrder);
        auto& view = lock.AddComponent<KitchenPortionLockView>();
        view.Upgrade = Models::UpgradeModel(upgrade);
        view.MinPortionsToUnlockAmount = needed;
    }

    // The burst over the whole machine, for every level bought after the first.
    auto& effect = Child(machine, EffectName, {at.x, 0.2f, 0});
    auto& shows = effect.AddComponent<UpgradeEffect>();
    shows.Upgrade = Models::UpgradeModel(upgrade);
    // Starts at 1, as level 0 is what the machine begins with; a top level of 0 leaves the list
    // empty.
    for (int level = 1; level <= topLevel; ++level) shows.Levels.push_back(level);
}

}  // namespace Dozered::Kitchen::View
