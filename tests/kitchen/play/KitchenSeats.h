#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"

namespace kitchentest {

// A seat under `group` as the kitchen scene builds one: the scene's seat hook
// (set by the composition) gives it its visitor figure, order bubble and order
// controller, and the group's first seat gives the group the visitors holder
// with its figure pool and the kitchen its coin flights. None without the hook.
inline Dozered::Kitchen::Visitor::VisitorOrderController* AddSceneSeat(engine::GameObject& group, const std::string& name,
                                                                       Dozered::Kitchen::KitchenStarterBase& starter) {
    auto& seat = engine::Engine::Current().GetWorld().CreateObject(name, group.GetScene());
    seat.SetParent(&group);
    const auto& hook = Dozered::Kitchen::View::KitchenSceneAssembler::CurrentHooks().seat;
    if (!hook) return nullptr;
    hook(seat, starter);
    return seat.GetComponent<Dozered::Kitchen::Visitor::VisitorOrderController>();
}

// Sets up the kitchen components under `root` not yet set up, as the kitchen's
// starter does: every Init in run order (then in the order they came), then
// every PostInit.
inline void StartKitchenComponentsUnder(engine::GameObject& root, Dozered::Kitchen::KitchenStarterBase& starter) {
    const auto under = [&root](const engine::GameObject* object) {
        for (; object; object = object->Parent())
            if (object == &root) return true;
        return false;
    };
    std::vector<Dozered::Kitchen::BaseKitchenComponent*> components;
    for (auto* component : Dozered::Kitchen::BaseKitchenComponent::Instances()) {
        auto* kitchen = static_cast<Dozered::Kitchen::BaseKitchenComponent*>(component);
        if (!kitchen->InitFinished() && under(kitchen->Object())) components.push_back(kitchen);
    }
    std::stable_sort(components.begin(), components.end(), [](const auto* a, const auto* b) { return a->RunOrder() < b->RunOrder(); });
    for (auto* component : components) component->Init(starter);
    for (auto* component : components) component->PostInit(starter);
    for (auto* component : components) component->SetInitFinished(true);
}

}  // namespace kitchentest
