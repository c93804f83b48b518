/*
 * Finds the sizes objects ask for and places the children of layout groups by them, one axis at a
 * time (0 horizontal, 1 vertical). LayoutUtility answers for one rectangle; a group answers by
 * asking LayoutUtility about its children, so nested groups resolve recursively. Placing then
 * reads the group's own present rectangle and writes the children's, so a parent has to have its
 * size on an axis before its children are set on it. A grid without a fixed count also derives its
 * rows from its present width, so its width has to be settled before its height is asked.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float SizeOf(const RectTransform& rect, int axis) {
    const Rect r = rect.GetRect();
    return axis == 0 ? r.width : r.height;
}

// A disabled component counts as absent, here and in GroupOf.
const LayoutElement* ElementOf(const GameObject& object) {
    const auto* element = object.GetComponent<LayoutElement>();
    return element && element->Enabled() ? element : nullptr;
}

const LayoutGroup* GroupOf(const GameObject& object) {
    const auto* group = object.GetComponent<LayoutGroup>();
    return group && group->Enabled() ? group : nullptr;
}

// The first to answer wins: an enabled LayoutElement with a value of 0 or more, then an enabled
// group, then the fallback. A negative value means the element has no opinion, while 0 is a real
// answer and hides what the group would say.
template <typename FromElement, typename FromGroup>
float Property(const RectTransform& rect, FromElement fromElement, FromGroup fromGroup, float fallback) {
    const GameObject* object = rect.Object();
    if (!object) return fallback;
    if (const auto* element = ElementOf(*object)) {
        const float v = fromElement(*element);
        if (v >= 0) return v;
    }
    if (const auto* group = GroupOf(*object)) return fromGroup(*group);
    return fallback;
}

// The largest size the object's enabled layout answerers ask, or 0.
template <typename Size>
float Answered(const RectTransform& rect, int axis, Size size) {
    // Starting from 0 means that negative answers count as no demand.
    float largest = 0;
    if (const GameObject* object = rect.Object())
        for (ILayoutElement* e : object->GetComponents<ILayoutElement>())
            if (const auto* c = dynamic_cast<const Component*>(e); c && c->Enabled()) {
                // Has to precede the size query, because an answerer may work out its sizes in
                // this call.
                e->CalculateLayoutInput(axis);
                largest = std::max(largest, size(*e));
            }
    return largest;
}

}  // namespace

float LayoutUtility::MinSize(const RectTransform& rect, int axis) {
    // The fallback is an argument, so the answerers are asked even when an element or a group then
    // decides.
    return Property(rect, [axis](const LayoutElement& e) { return e.MinSize(axis); },
                    [axis](const LayoutGroup& g) { return g.MinSize(axis); },
                    Answered(rect, axis, [axis](const ILayoutElement& e) { return e.LayoutMinSize(axis); }));
}

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    // Graphics and other answerers compete by size and the largest becomes the fallback, so an
    // element or a group on the same object still overrides a text's or image's wish.
    float graphics = Answered(rect, axis, [axis](const ILayoutElement& e) { return e.LayoutPreferredSize(axis); });
    if (const GameObject* object = rect.Object())
        for (const Graphic* g : object->GetComponents<Graphic>())
            if (g->Enabled()) graphics = std::max(graphics, g->PreferredSize(axis));
    const float preferred = Property(rect, [axis](const LayoutElement& e) { return e.PreferredSize(axis); },
                                     [axis](const LayoutGroup& g) { return g.PreferredSize(axis); }, graphics);
    // Preferred never falls below the minimum: preferred 50 with minimum 80 gives 80. The
    // interpolation in SetChildrenAlongAxis relies on this order.
    return std::max(preferred, MinSize(rect, axis));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, [axis](const LayoutElement& e) { return e.FlexibleSize(axis); },
                    [axis](const LayoutGroup& g) { return g.FlexibleSize(axis); },
                    Answered(rect, axis, [axis](const ILayoutElement& e) { return e.LayoutFlexibleSize(axis); }));
}

RectTransform* LayoutGroup::OwnRect() const { return Object() ? Object()->GetComponent<RectTransform>() : nullptr; }

// Gathered afresh on each call, in the order of the object's children, which becomes the order of
// placement. Inactive children, those without a RectTransform and those told to ignore layout take
// up no room.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    if (!Object()) return children;
    for (const auto& child : Object()->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        if (const auto* element = ElementOf(*child); element && element->IgnoreLayout()) continue;
        children.push_back(rect);
    }
    return children;
}

// The alignment's number is read as a 3 by 3 table, row by row: 5 is column 2 of row 1, so 1
// across (right) and 0.5 down (middle).
float LayoutGroup::Alignment(int axis) const {
    const int a = static_cast<int>(_alignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const RectTransform* own = OwnRect();
    const float required = requiredWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available = own ? SizeOf(*own, axis) : 0;
    // A group 200 wide with 10 of padding on each side and 80 of content has 100 to spare, so
    // centred content starts at 10 + 50 = 60. If the content is too large the spare room is
    // negative, and centred content spills over both sides.
    return (axis == 0 ? _padding.left : _padding.top) + (available - required) * Alignment(axis);
}

// Positions count from the left edge or down from the top. A negative size keeps the child's
// present one, which has to be passed on because the call sets inset and size together.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    const auto edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    child.SetInsetAndSizeFromParentEdge(edge, position, size >= 0 ? size : SizeOf(child, axis));
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    Sizes s;
    if (_control[axis]) {
        s.min = LayoutUtility::MinSize(child, axis);
        s.preferred = LayoutUtility::PreferredSize(child, axis);
        s.flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        // Where the group does not control the size, the child counts with its present one, so its
        // minimum and preferred sizes are equal and nothing is taken from it.
        s.min = s.preferred = SizeOf(child, axis);
    }
    // Expanding gives each child a weight of at least 1, so all share the surplus. A child that
    // asks for 3 still gets three times the share of one that asks for nothing.
    if (_expand[axis]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // True when the axis is the one the children are not stacked along: horizontal in a vertical
    // group, vertical in a horizontal one. There the largest child counts instead of the sum.
    const bool across = _vertical ^ (axis == 1);
    // Starts at the padding, so a group without children still asks for that much.
    Sizes total{padding, padding, 0};
    const auto children = Children();
    for (const RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(s.min + padding, total.min);
            total.preferred = std::max(s.preferred + padding, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min + _spacing;
            total.preferred += s.preferred + _spacing;
            total.flexible += s.flexible;
        }
    }
    // Each child added one spacing, but n children have n - 1 gaps. Three children of 50 with
    // spacing 10 and padding 20 come to 20 + 180 - 10 = 190.
    if (!across && !children.empty()) {
        total.min -= _spacing;
        total.preferred -= _spacing;
    }
    // Keeps preferred at or above the minimum, so the division in SetChildrenAlongAxis has a
    // positive divisor whenever the two differ.
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const RectTransform* own = OwnRect();
    if (!own) return;
    const float size = SizeOf(*own, axis);
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool across = _vertical ^ (axis == 1);
    const auto children = Children();
    if (across) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            const Sizes s = ChildSizes(*child, axis);
            // With 180 inside the padding, a child of minimum 50 and preferred 100 gets 100, or
            // the full 180 if it is flexible.
            const float space = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            // The offset is worked out for each child's own space, so children of different sizes
            // are aligned one by one across the stack.
            const float start = StartOffset(axis, space);
            if (_control[axis])
                SetChildAlongAxis(*child, axis, start, space);
            else
                SetChildAlongAxis(*child, axis, start + (space - SizeOf(*child, axis)) * Alignment(axis));
        }
        return;
    }
    const Sizes total = Totals(axis);
    float position = axis == 0 ? Padding().left : Padding().top;
    float perFlexible = 0;
    // Room beyond the preferred total is shared by weight: a surplus of 60 over weights 1 and 2
    // gives 20 and 40.
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // With no one to take the surplus, the children move as a block by the alignment.
        // StartOffset adds the padding itself, so it is taken out of the total first.
        if (total.flexible == 0)
            position = StartOffset(axis, total.preferred - padding);
        else
            perFlexible = surplus / total.flexible;
    }
    // Tells how far the children grow from minimum to preferred: 150 between totals of 100 and 200
    // gives 0.5, so each gets half of its own difference. Below the minimum total the factor is 0,
    // and the children keep their minimum sizes and overflow. Equal totals skip the division by
    // zero.
    const float minToPreferred =
        total.min != total.preferred ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f) : 0;
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        // The flexible part joins in just when the size exceeds the preferred total; by then the
        // middle term has already brought the child to its preferred size.
        const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        if (_control[axis])
            SetChildAlongAxis(*child, axis, position, childSize);
        else
            SetChildAlongAxis(*child, axis, position + (childSize - SizeOf(*child, axis)) * Alignment(axis));
        // Advances by the slot, not by the child's actual size. A child whose size is not
        // controlled is aligned inside its slot, and the next one starts after the slot.
        position += childSize + _spacing;
    }
}

int GridLayoutGroup::Count(int axis, bool preferred) const {
    const int n = static_cast<int>(Children().size());
    const bool columns = axis == 0;
    // The count not fixed is rounded up, so a last line that is partly filled still counts: 7
    // children in 3 columns need 3 rows.
    if (_constraint == Constraint::FixedColumnCount)
        return columns ? _count : std::max(1, (n + _count - 1) / _count);
    if (_constraint == Constraint::FixedRowCount)
        return columns ? std::max(1, (n + _count - 1) / _count) : _count;
    // Without a constraint the group can shrink to one column and would like to be about square:
    // 10 children prefer 4 columns.
    if (columns) return preferred ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))) : 1;
    // Rows: as many as the present width's columns need.
    const RectTransform* own = OwnRect();
    const float width = own ? SizeOf(*own, 0) : 0;
    // One spacing is added because the last column has no gap after it: width 320, padding 20,
    // cells of 90 and spacing 10 give 310 / 100, so 3 columns. The small constant keeps rounding
    // from losing a column that fits exactly.
    const int fit = std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + _spacing.x + 0.001f) /
                                                            (_cell.x + _spacing.x))));
    return std::max(1, (n + fit - 1) / fit);
}

float GridLayoutGroup::MinSize(int axis) const {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const int count = Count(axis, false);
    // Counts a spacing with each cell and takes the last one back: three cells of 50 with spacing
    // 10 need 170 plus the padding.
    return padding + (Along(_cell, axis) + Along(_spacing, axis)) * static_cast<float>(count) - Along(_spacing, axis);
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const int count = Count(axis, true);
    return std::max(MinSize(axis),
                    padding + (Along(_cell, axis) + Along(_spacing, axis)) * static_cast<float>(count) - Along(_spacing, axis));
}

// Writes one axis per call, yet works out both columns and rows each time, since a child's place
// on either axis depends on how the lines break.
void GridLayoutGroup::SetCells(int axis) {
    const RectTransform* own = OwnRect();
    if (!own) return;
    const auto children = Children();
    const int n = static_cast<int>(children.size());
    // Leaves before the clamps below, whose upper limits would fall under 1 without children.
    if (n == 0) return;
    const Rect r = own->GetRect();
    int columns = 1, rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _count;
        rows = (n + columns - 1) / columns;
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _count;
        columns = (n + rows - 1) / rows;
    } else {
        // A cell and spacing that add up to nothing or less cannot be divided by. Any number then
        // fits, and the limit to n below brings the count back down.
        columns = _cell.x + _spacing.x <= 0 ? INT32_MAX
                  : std::max(1, static_cast<int>(std::floor((r.width - Padding().Horizontal() + _spacing.x + 0.001f) / (_cell.x + _spacing.x))));
        rows = _cell.y + _spacing.y <= 0 ? INT32_MAX
               : std::max(1, static_cast<int>(std::floor((r.height - Padding().Vertical() + _spacing.y + 0.001f) / (_cell.y + _spacing.y))));
    }
    // Besides trimming unused columns and rows, this keeps the sums that round up below from
    // overflowing when a count is INT32_MAX.
    columns = std::min(columns, n);
    rows = std::min(rows, n);
    const int corner = static_cast<int>(_corner);
    // The corner's number splits into two flags: its remainder mirrors the columns to start at the
    // right, its half mirrors the rows to start at the bottom.
    const int cornerX = corner % 2, cornerY = corner / 2;
    int perLine, cellsX, cellsY;
    // Finds the cells really used, which may be fewer than fit: 7 children with 3 columns and room
    // for 5 rows use 3 by 3. Alignment and mirroring both work on this smaller block.
    if (_axis == Axis::Horizontal) {
        perLine = columns;
        cellsX = std::clamp(columns, 1, n);
        cellsY = std::clamp(rows, 1, (n + perLine - 1) / perLine);
    } else {
        perLine = rows;
        cellsY = std::clamp(rows, 1, n);
        cellsX = std::clamp(columns, 1, (n + perLine - 1) / perLine);
    }
    const Vector2 required{static_cast<float>(cellsX) * _cell.x + static_cast<float>(cellsX - 1) * _spacing.x,
                           static_cast<float>(cellsY) * _cell.y + static_cast<float>(cellsY - 1) * _spacing.y};
    // The block is aligned as a whole, so a last line that is partly filled keeps to the grid and
    // is not centred by itself.
    const float start = StartOffset(axis, Along(required, axis));
    for (int i = 0; i < n; ++i) {
        int x = _axis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = _axis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrored within the used block: of 3 columns, 0 becomes 2 and 1 stays.
        if (cornerX == 1) x = cellsX - 1 - x;
        if (cornerY == 1) y = cellsY - 1 - y;
        const int at = axis == 0 ? x : y;
        // The child takes the cell's size whatever it asks for itself.
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis,
                          start + (Along(_cell, axis) + Along(_spacing, axis)) * static_cast<float>(at), Along(_cell, axis));
    }
}

// Sizes the object's own rectangle to what its contents ask, one axis at a time; an unconstrained
// axis keeps its present size.
void ContentSizeFitter::Fit(int axis) {
    auto* rect = Object() ? Object()->GetComponent<RectTransform>() : nullptr;
    if (!rect || _fit[axis] == FitMode::Unconstrained) return;
    const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::MinSize(*rect, axis) : LayoutUtility::PreferredSize(*rect, axis);
    // Goes through the anchors the object has, so the result is the asked size even when they are
    // spread over the parent.
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// Lays out the tree from this object down before returning, so sizes can be read right after the
// call; a rectangle without an object is skipped.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (rect.Object()) CanvasSystem::LayoutTree(*rect.Object());
}

}  // namespace engine::ui
