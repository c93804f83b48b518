#pragma once

#include <memory>
#include <string>

#include "engine/bundles/Asset.h"
#include "ui/common/art/UiArt.h"

namespace engine::ui {
class Image;
}

namespace Dozered::Kitchen {

// The kitchen's pictures, by name: those of the restaurant's and the common
// kitchen bundle, cached with the kitchen's templates, and the pictures every
// scene shares (see UiArt).
class KitchenArt {
public:
    static std::shared_ptr<const engine::Sprite> Find(const std::string& name) {
        return ::Dozered::Common::UI::UiArt::Find(name);
    }
    static std::shared_ptr<const engine::Sprite> FindSliced(const std::string& name, float border) {
        return ::Dozered::Common::UI::UiArt::FindSliced(name, border);
    }
    static bool Frame(engine::ui::Image& image, const std::string& name, float border, float cornerScale = 1) {
        return ::Dozered::Common::UI::UiArt::Frame(image, name, border, cornerScale);
    }
    // The picture of a visitor kind in a mood ("Visitor_{kind}_{mood}").
    static std::string VisitorPictureName(const std::string& kind, const std::string& mood);
};

// The kitchen's windows are built before the kitchen's bundles are cached: their
// pictures go on as soon as they are loaded.
using KitchenArtImage = ::Dozered::Common::UI::UiArtImage;

}  // namespace Dozered::Kitchen
