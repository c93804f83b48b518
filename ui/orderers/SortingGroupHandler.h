#pragma once

#include "engine/render/Renderer.h"
#include "ui/orderers/GraphicsComponentHandlers.h"

namespace Dozered::Utils {

// Orders sorting groups (a whole subtree drawn as one) by layer name and order.
class SortingGroupHandler final
    : public QF::Utils::GraphicsOrderers::BaseGraphicsComponentHandlerT<engine::render::SortingGroup> {
public:
    std::string GetComponentLayerName(engine::render::SortingGroup& group) override {
        return group.SortingLayerName();
    }
    void SetComponentLayerName(engine::render::SortingGroup& group, const std::string& name) override {
        group.SetSortingLayerName(name);
    }
    int GetComponentOrder(engine::render::SortingGroup& group) override { return group.SortingOrder(); }
    void SetComponentOrder(engine::render::SortingGroup& group, int order) override { group.SetSortingOrder(order); }
};

}  // namespace Dozered::Utils
