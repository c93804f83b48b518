#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace Dozered::Meta::Hud {

// The meta screen's column of event icons. While the tournament's icon shows,
// the empty spacing before it shows too, unless another shown icon stands
// before the tournament's (a lower sibling index): then the spacing hides.
// The icons are the object's children when it starts, the spacing left out.
class EventIconsOrderManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> EmptySpacing;
    engine::Handle<engine::GameObject> TournamentIcon;

    // Whether the icon shows in the column: active, and holding its place in
    // the column's layout (an event's view stays alive while its event is off,
    // and then leaves the layout; see ShowInColumn).
    static bool IsShownIcon(const engine::GameObject& icon);
    // An event's view in the column: its slot holds its place in the column's
    // layout only while the view shows (a slot without a layout element, outside
    // the column, is left alone).
    static void ShowInColumn(engine::GameObject& slot, bool shown);

protected:
    // Collects the icons; the builder has set the fields by then.
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Handle<engine::GameObject>> _iconsList;
};

}  // namespace Dozered::Meta::Hud
