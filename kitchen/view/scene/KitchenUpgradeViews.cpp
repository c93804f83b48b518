#include "kitchen/view/scene/KitchenUpgradeViews.h"

#include <memory>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "kitchen/view/upgrade/UpgradeViews.h"

namespace Dozered::Kitchen::View {

namespace {

constexpr engine::Vector2 StarSize{0.26f, 0.26f};
constexpr float StarStep = 0.3f;
constexpr engine::Vector2 EffectSize{1.8f, 1.4f};
// Over the machine's places and foods.
constexpr int StarOrder = -8;
constexpr int EffectOrder = 60;

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector3 at) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

// The burst's template: made once, outside every scene, and kept for the cache's copies.
const std::shared_ptr<engine::GameObject>& EffectTemplate() {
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
    if (!templates || templates->GetTemplateFromCache<UpgradeEffectView>()) return;
    const auto& object = EffectTemplate();
    // Its picture as the kitchen's bundles hold it now (a later kitchen may have drawn it).
    auto* burst = object->GetComponent<engine::anim::ParticleSystem>();
    if (!burst) {
        burst = &object->AddComponent<engine::anim::ParticleSystem>();
        burst->SetLoop(false);
        burst->SetPlayOnAwake(true);
        burst->SetDuration(EffectSeconds);
        burst->SetSize(EffectSize);
        burst->SetSortingOrder(EffectOrder);
    }
    burst->SetPicture(KitchenArt::Find(EffectPicture));
    burst->SetEnabled(burst->Picture() != nullptr);
    auto* view = object->GetComponent<UpgradeEffectView>();
    templates->AddAssetsToCache(std::vector<std::shared_ptr<UpgradeEffectView>>{std::dynamic_pointer_cast<UpgradeEffectView>(view->shared_from_this())});
}

void KitchenUpgradeViews::Attach(engine::GameObject& machine, const std::string& machineName) {
    const std::string upgrade = PlaceUpgrades::GetMachineUpgrade(Models::MachineModel(machineName), false);
    if (upgrade.empty() || upgrade == "None") return;
    CacheEffectTemplate();
    engine::GameObject* body = machine.FindChild("Body");
    const engine::Vector3 at = body ? body->GetTransform().LocalPosition() : engine::Vector3{0, 0, 0};
    float right = 0;
    if (const auto* sprite = body ? body->GetComponent<engine::render::SpriteRenderer>() : nullptr) right = sprite->Size().x / 2;

    // The stars along the body's right end, the first level's star rightmost.
    auto& stars = Child(machine, StarsName, at);
    for (int level = 1; level <= MaxStars; ++level) {
        auto& star = Child(stars, StarPrefix + std::to_string(level),
                           {right - StarStep * static_cast<float>(level) + StarStep / 2, 0, 0});
        auto& sprite = star.AddComponent<engine::render::SpriteRenderer>();
        sprite.SetSize(StarSize);
        // Stretched to its size (the picture has no borders to keep).
        sprite.SetDrawMode(engine::render::SpriteDrawMode::Sliced);
        sprite.SetSortingOrder(StarOrder);
        sprite.SetSprite(KitchenArt::Find(StarPicture));
        sprite.SetEnabled(sprite.GetSprite() != nullptr);
        auto& requirement = star.AddComponent<UpgradeRequirement>();
        requirement.Upgrade = Models::UpgradeModel(upgrade);
        requirement.RequiredUpgradeLevel = level;
    }

    // The burst over the whole machine, for every level bought after the first.
    auto& effect = Child(machine, EffectName, {at.x, 0.2f, 0});
    auto& shows = effect.AddComponent<UpgradeEffect>();
    shows.Upgrade = Models::UpgradeModel(upgrade);
    for (int level = 1; level <= MaxStars; ++level) shows.Levels.push_back(level);
}

}  // namespace Dozered::Kitchen::View
