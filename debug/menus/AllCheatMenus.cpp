#include "debug/cheats/CheatGroups.h"
#include "debug/gui/DebugElements.h"
#include "debug/gui/FoldableGroupHolder.h"
#include "debug/menus/AllKitchenCheatsGroup.h"
#include "debug/menus/AllMetaCheatsGroup.h"

namespace Dozered::Room::Cheats {

namespace {
template <typename T>
std::shared_ptr<Modules::Cheats::DebugGUI::FoldableGroupHolder> Group(const std::string& title) {
    return std::make_shared<Modules::Cheats::DebugGUI::FoldableGroupHolder>(title, std::make_shared<T>());
}
}  // namespace

// The menus list their groups in their fixed order; the groups of the areas
// not built yet take their places when they come.
AllMetaCheatsGroup::AllMetaCheatsGroup() {
    _childElements = {
        Group<ConfigsCheatsSubGroup>("Configs"), Group<TimeCheatsSubGroup>("Time"),
        Group<AbTestCheatsSubGroup>("A/B Tests"), Group<LocalesCheatsSubGroup>("Locales"),
        Group<StateCheatsSubMenu>("State"),       Group<GeolocationCheats>("Country Info"),
    };
}

AllKitchenCheatsGroup::AllKitchenCheatsGroup() {
    // The button holds the switch weakly: the menu owns it.
    std::weak_ptr<DebugOptions::CollidersVisualizer> visualizer = _collidersVisualizer;
    _childElements = {
        Group<AbTestCheatsSubGroup>("A/B Tests"),
        std::make_shared<Modules::Cheats::DebugGUI::Elements::DebugButton>("Show/Hide tap zones",
                                                                 [visualizer] {
                                                                     if (auto v = visualizer.lock())
                                                                         v->ToggleCollidersVisibility();
                                                                 }),
        Group<LocalesCheatsSubGroup>("Locales"),
    };
}

void AllKitchenCheatsGroup::Deinit() {
    _collidersVisualizer->Deinit();
    BaseDebugGroup::Deinit();
}

}  // namespace Dozered::Room::Cheats
