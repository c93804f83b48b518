#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEventData.h"

namespace Dozered::Kitchen {
class TapListener;
class KitchenStarterBase;
}  // namespace Dozered::Kitchen

namespace Dozered::Kitchen::View {

// The kitchen's trash can: a tap on it throws away the food on every place
// that no open order wants (the scene's trash manager decides which).
class KitchenTrashCan : public engine::Component {
public:
    engine::Handle<TapListener> Listener;

    // The trash hook of the kitchen's assembler: the can on the layout's "Trash" object.
    static void Build(engine::GameObject& trash, KitchenStarterBase& starter);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTapped(const engine::input::PointerEventData& event);
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::View
