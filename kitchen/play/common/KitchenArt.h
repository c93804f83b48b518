#pragma once

#include <memory>
#include <string>

#include "engine/bundles/Asset.h"

namespace Dozered::Kitchen {

// The kitchen's pictures, by name, from the sprites its bundles hold (the
// restaurant's and the common kitchen bundle, cached with its templates).
// A name no bundle holds logs a warning once and gives null: the view then
// draws its labelled stand-in.
class KitchenArt {
public:
    static std::shared_ptr<const engine::Sprite> Find(const std::string& name);
    // The picture of a visitor kind in a mood ("Visitor_{kind}_{mood}").
    static std::string VisitorPictureName(const std::string& kind, const std::string& mood);
};

}  // namespace Dozered::Kitchen
