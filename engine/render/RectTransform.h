#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// The user-interface rectangle of an object: where its corners sit inside its
// parent's rectangle, as fractions (anchors).
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<RectTransform>(*this); }

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
};

}  // namespace engine
