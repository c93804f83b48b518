/*
 * Points the scene assembler's hooks at the functions that build machines, the trash can and
 * seats.
 */
#include "game/kitchen/KitchenSceneHooks.h"

#include "kitchen/view/scene/KitchenMachines.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "kitchen/view/scene/KitchenTrashCan.h"
#include "kitchen/view/scene/KitchenVisitorsAssembler.h"

namespace Dozered::Game {

void InstallKitchenSceneHooks() {
    // Held by reference: a copy would leave the assembler's own hooks unset.
    auto& scene = Kitchen::View::KitchenSceneAssembler::CurrentHooks();
    scene.machine = &Kitchen::View::KitchenMachines::Build;
    scene.trash = &Kitchen::View::KitchenTrashCan::Build;
    InstallKitchenSeatHook();
}

// Separate, so the seats can be hooked up without the machines and the trash can.
void InstallKitchenSeatHook() {
    Kitchen::View::KitchenSceneAssembler::CurrentHooks().seat = &Kitchen::View::KitchenVisitorsAssembler::AddSeat;
}

}  // namespace Dozered::Game
