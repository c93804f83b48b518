#pragma once

#include <memory>
#include <string>

#include "engine/bundles/Asset.h"

namespace engine::ui {
class Text;
}

namespace Dozered::Common::UI {

// The drawn pictures behind the inline-sprite tags of rich texts (a coin, a
// heart, the goals' icons): a label that carries such tags draws them from the
// loaded common pictures. A name without a picture of its own is looked up
// as it is; none found draws the label's plain stand-in box.
class RichTextSprites {
public:
    static std::shared_ptr<const engine::Sprite> Find(const std::string& name);
    // The label draws its inline sprites from these pictures.
    static void Use(engine::ui::Text& label);
};

}  // namespace Dozered::Common::UI
