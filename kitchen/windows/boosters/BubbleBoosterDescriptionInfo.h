/*
 * Keeps handles to two text components and takes the booster type they describe through Init.
 */
#pragma once

#include <memory>

#include "config/codecs/BoosterType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace Dozered::Kitchen::Windows {

// The title and text of a booster's description bubble.
class BubbleBoosterDescriptionInfo : public engine::Component {
public:
    engine::Handle<engine::ui::Text> BoosterTitle;
    engine::Handle<engine::ui::Text> BoosterDescription;

    void Init(Common::Enum::BoosterType type);

    // Copies member by member, so the clone starts with the same two handles as its source.
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<BubbleBoosterDescriptionInfo>(*this);
    }
};

}  // namespace Dozered::Kitchen::Windows
