/*
 * Answers what the canvas groups around an object amount to by walking from it to the top of its
 * tree, with a visitor that can end the walk early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

// Walks the enabled groups from the object up, stopping after one that ignores its parents'.
template <typename Visit>
void ForGroups(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // The visitor runs before the ignore test, so a group that ignores its parents still
            // counts itself.
            if (!visit(*group) || group->IgnoreParentGroups()) return;
        }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1;
    ForGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allows = true;
    // The lambda both stores and returns the flag: the first group that refuses ends the walk and
    // leaves false.
    ForGroups(object, [&](const CanvasGroup& g) { return allows = g.Interactable(); });
    return allows;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allows = true;
    ForGroups(object, [&](const CanvasGroup& g) { return allows = g.BlocksRaycasts(); });
    return allows;
}

}  // namespace engine::ui
