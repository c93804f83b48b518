#pragma once

#include <memory>
#include <string>

#include "engine/bundles/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "util/wrappers/BaseWrapper.h"

namespace Dozered::Utils::ComponentWrappers {

// A scene sprite's wrapper. Adding it to an object adds the sprite renderer too.
class SpriteRendererWrapper : public BaseWrapper<engine::render::SpriteRenderer> {
public:
    engine::render::SpriteRenderer* Renderer() {
        if (auto* found = Value()) return found;
        if (!Object()) return nullptr;
        Object()->AddComponent<engine::render::SpriteRenderer>();
        return Value();
    }

    // A null sprite hides the object; otherwise the sprite, layer and order are set and the object shown.
    void SetupSprite(std::shared_ptr<const engine::Sprite> sprite, const std::string& layer, int order) {
        if (!sprite) {
            Hide();
            return;
        }
        if (auto* renderer = Renderer()) {
            renderer->SetSprite(std::move(sprite));
            renderer->SetSortingLayerName(layer);
            renderer->SetSortingOrder(order);
        }
        Show();
    }

    // The pair "Default" with order 0 is what an unsorted caller passes: it changes nothing.
    void SetupOrder(const std::string& layer, int order) {
        if (layer == "Default" && order == 0) return;
        if (auto* renderer = Renderer()) {
            renderer->SetSortingLayerName(layer);
            renderer->SetSortingOrder(order);
        }
    }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SpriteRendererWrapper>(*this); }

protected:
    void Awake() override {
        BaseWrapper::Awake();
        Renderer();
    }
};

}  // namespace Dozered::Utils::ComponentWrappers
