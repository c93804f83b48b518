#pragma once

#include <memory>

#include "engine/render/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Dozered::Common::UI {

// A scroll view inside another: a drag that runs across its own axis goes,
// whole, to every drag handler above it (a drag at exactly 45 degrees stays).
class NestedScrollView : public engine::ui::ScrollRect {
public:
    void OnInitializePotentialDrag(const engine::input::PointerEventData& event) override;
    void OnBeginDrag(const engine::input::PointerEventData& event) override;
    void OnDrag(const engine::input::PointerEventData& event) override;
    void OnEndDrag(const engine::input::PointerEventData& event) override;
    // A wheel turned across its axis goes to the wheel handlers above it, as such a drag does.
    void OnScroll(const engine::input::PointerEventData& event) override;

    bool RoutesToParent() const { return _routeToParent; }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<NestedScrollView>(*this); }

private:
    // Every drag handler of every ancestor, nearest first, in component order.
    template <typename Handler, typename Call>
    void DoForParents(Call call) const;
    // The view does not move along the longer component of the delta.
    bool RunsAcross(engine::Vector2 delta) const;

    bool _routeToParent = false;
};

}  // namespace Dozered::Common::UI
