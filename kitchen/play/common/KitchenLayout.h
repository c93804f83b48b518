#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Dozered::Kitchen {

// Marks the root of a restaurant's kitchen layout template, so the template
// is cached with the kitchen's others and the kitchen scene can be built from it.
class KitchenLayout : public engine::Component {
public:
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<KitchenLayout>(*this); }
};

}  // namespace Dozered::Kitchen
