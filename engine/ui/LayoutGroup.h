#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Where content sits in a larger box: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Sizes an object asks of the layout group above it; a negative value asks nothing.
class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return _ignore; }
    void SetIgnoreLayout(bool ignore) { _ignore = ignore; }
    float MinSize(int axis) const { return _min[axis]; }
    float PreferredSize(int axis) const { return _preferred[axis]; }
    float FlexibleSize(int axis) const { return _flexible[axis]; }
    void SetMinSize(int axis, float size) { _min[axis] = size; }
    void SetPreferredSize(int axis, float size) { _preferred[axis] = size; }
    void SetFlexibleSize(int axis, float size) { _flexible[axis] = size; }
    std::shared_ptr<Component> Clone() const override { return std::make_shared<LayoutElement>(*this); }

private:
    bool _ignore = false;
    float _min[2] = {-1, -1};
    float _preferred[2] = {-1, -1};
    float _flexible[2] = {-1, -1};
};

// A component that answers layout queries for its object itself (a text drawn
// by others in its place). A negative size asks nothing; the layout asks it
// to calculate its input (CalculateLayoutInput) before reading its sizes.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInput(int axis) { (void)axis; }
    virtual float LayoutMinSize(int axis) const = 0;
    virtual float LayoutPreferredSize(int axis) const = 0;
    virtual float LayoutFlexibleSize(int axis) const = 0;
    virtual int LayoutPriority() const = 0;
};

// The layout sizes of an object (axis 0 horizontal, 1 vertical): its layout
// element's where set, else its layout group's, else the largest wish of its
// graphics and its own layout answerers (ILayoutElement).
class LayoutUtility {
public:
    static float MinSize(const RectTransform& rect, int axis);
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
};

// Places the active children of its object (those not ignoring layout).
// The canvas layout calls the Set steps each frame while it is enabled; a
// disabled group leaves its children where it last put them.
class LayoutGroup : public Component {
public:
    RectOffset Padding() const { return _padding; }
    void SetPadding(RectOffset padding) { _padding = padding; }
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor alignment) { _alignment = alignment; }

    // The group's own layout sizes, from its children.
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    // Places the children along one axis.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    std::vector<RectTransform*> Children() const;
    RectTransform* OwnRect() const;
    float Alignment(int axis) const;
    // Where content of this size (without padding) starts from the top left.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Anchors the child at the top left and puts it `position` in (and sizes it when `size` >= 0).
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1);

private:
    RectOffset _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

// Children in a row (horizontal) or a column (vertical), `Spacing` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool ChildControlWidth() const { return _control[0]; }
    void SetChildControlWidth(bool control) { _control[0] = control; }
    bool ChildControlHeight() const { return _control[1]; }
    void SetChildControlHeight(bool control) { _control[1] = control; }
    bool ChildForceExpandWidth() const { return _expand[0]; }
    void SetChildForceExpandWidth(bool expand) { _expand[0] = expand; }
    bool ChildForceExpandHeight() const { return _expand[1]; }
    void SetChildForceExpandHeight(bool expand) { _expand[1] = expand; }

    float MinSize(int axis) const override { return Totals(axis).min; }
    float PreferredSize(int axis) const override { return Totals(axis).preferred; }
    float FlexibleSize(int axis) const override { return Totals(axis).flexible; }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    Sizes Totals(int axis) const;
    void SetChildrenAlongAxis(int axis);

    bool _vertical;
    float _spacing = 0;
    bool _control[2] = {true, true};
    bool _expand[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::shared_ptr<Component> Clone() const override { return std::make_shared<HorizontalLayoutGroup>(*this); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::shared_ptr<Component> Clone() const override { return std::make_shared<VerticalLayoutGroup>(*this); }
};

// Children in cells of one size, filled along the start axis from the start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cell; }
    void SetCellSize(Vector2 size) { _cell = size; }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    Corner StartCorner() const { return _corner; }
    void SetStartCorner(Corner corner) { _corner = corner; }
    Axis StartAxis() const { return _axis; }
    void SetStartAxis(Axis axis) { _axis = axis; }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { _constraint = constraint; }
    int ConstraintCount() const { return _count; }
    void SetConstraintCount(int count) { _count = count < 1 ? 1 : count; }

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<GridLayoutGroup>(*this); }

private:
    // Columns (axis 0) or rows (axis 1) the group needs, at least and preferably.
    int Count(int axis, bool preferred) const;
    void SetCells(int axis);

    Vector2 _cell{100, 100};
    Vector2 _spacing{0, 0};
    Corner _corner = Corner::UpperLeft;
    Axis _axis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _count = 2;
};

// Resizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode HorizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode fit) { _fit[0] = fit; }
    FitMode VerticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode fit) { _fit[1] = fit; }
    void SetLayoutHorizontal() { Fit(0); }
    void SetLayoutVertical() { Fit(1); }
    std::shared_ptr<Component> Clone() const override { return std::make_shared<ContentSizeFitter>(*this); }

private:
    void Fit(int axis);
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// Lays out a rectangle's tree now, without waiting for the frame's layout.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace engine::ui
