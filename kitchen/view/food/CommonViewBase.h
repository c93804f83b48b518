#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "kitchen/play/food/FoodController.h"
#include "util/wrappers/BaseWrapper.h"

namespace Dozered::Kitchen::View {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// clamp(level, 0, count - 1): a negative level takes the first entry, one past the end the last.
inline int ClampLevel(int level, size_t count) {
    if (count == 0) return -1;
    return std::clamp(level, 0, static_cast<int>(count) - 1);
}
template <typename T>
const T* AtLevel(const std::vector<T>& list, int level) {
    const int index = ClampLevel(level, list.size());
    return index < 0 ? nullptr : &list[static_cast<size_t>(index)];
}

// Shows and hides a view's child through its wrapper; a skeletal wrapper has
// no show of its own, so its object is switched and its scale reset to one.
template <typename W>
void ShowView(W& wrapper) {
    if constexpr (requires { wrapper.Show(); }) wrapper.Show();
    else if (wrapper.Object()) wrapper.Object()->SetActive(true);
}
template <typename W>
void HideView(W& wrapper) {
    if constexpr (requires { wrapper.Hide(); }) {
        wrapper.Hide();
    } else if (wrapper.Object() && wrapper.Object()->ActiveSelf()) {
        wrapper.Object()->SetActive(false);
        wrapper.GetTransform().SetLocalScale({1, 1, 1});
    }
}

// The base of every view drawn through a wrapper on a child object of its
// own: the child is made at first use and reused by the pooled food object.
template <typename TWrapper, typename TComponent>
class CommonViewBase : public engine::Component {
public:
    Food::FoodController* Fc = nullptr;

    virtual std::string ComponentName() const = 0;
    virtual void Hide() {
        if (auto* wrapper = _viewComponent.Get()) HideView(*wrapper);
    }
    virtual void SetupOrderInLayer(const std::string& layer, int order) = 0;

    TWrapper& ViewComponent() {
        if (auto* wrapper = _viewComponent.Get(); wrapper && !wrapper->IsDestroyRequested()) return *wrapper;
        auto& wrapper = Utils::ComponentWrappers::BaseWrapper<TComponent>::template AddComponentToChild<TWrapper>(ComponentName(), Object());
        if (wrapper.Object() && !wrapper.Object()->template GetComponent<TComponent>()) wrapper.Object()->template AddComponent<TComponent>();
        _viewComponent = wrapper.template HandleAs<TWrapper>();
        return wrapper;
    }
    // Null until the first use made the child.
    TWrapper* ExistingViewComponent() const { return _viewComponent.Get(); }

    int CurUpgradeLevel() const { return Fc ? Fc->CurUpgradeLevel() : -1; }
    // Authoring hook: no effect in the game.
    void MoveSpriteTo(const SpritePtr&) {}
    SpritePtr LevelSprite(const std::vector<SpritePtr>& levelSprites) const {
        const auto* sprite = AtLevel(levelSprites, CurUpgradeLevel());
        return sprite ? *sprite : nullptr;
    }

protected:
    CommonViewBase() = default;
    CommonViewBase(const CommonViewBase& other) : engine::Component(other) {}

private:
    engine::Handle<TWrapper> _viewComponent;
};

// s = min(maxWidth / w, maxHeight / h) of the sprite's pixel rectangle, so it fits the box and keeps its shape.
inline float FitScale(const SpritePtr& sprite, float maxWidth, float maxHeight) {
    if (!sprite || sprite->Width() <= 0 || sprite->Height() <= 0) return 1;
    return std::min(maxWidth / static_cast<float>(sprite->Width()), maxHeight / static_cast<float>(sprite->Height()));
}

// Whether a dozered place holds the object somewhere above it; the cooking
// machines answer it once they are in the kitchen, until then nothing is dozered.
struct DozeredParent {
    using Query = bool (*)(const engine::GameObject& object);
    static Query& Current() {
        static Query query = nullptr;
        return query;
    }
    static bool IsDozered(const engine::Component& view) {
        const Query query = Current();
        return query && view.Object() && query(*view.Object());
    }
};

}  // namespace Dozered::Kitchen::View
