#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine::ui {

// The alpha and input flags of a whole subtree: alphas multiply down the tree,
// interaction and raycast blocking hold only while every group above allows
// them, up to the first group that ignores its parents'.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // What the groups at and above an object allow.
    static float AlphaAt(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    std::shared_ptr<Component> Clone() const override { return std::make_shared<CanvasGroup>(*this); }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

// Clips what is drawn below it to its rectangle (and pointers with it).
class RectMask2D : public Component {
public:
    std::shared_ptr<Component> Clone() const override { return std::make_shared<RectMask2D>(*this); }
};

}  // namespace engine::ui
