#pragma once

#include <memory>
#include <string>

#include <vector>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Image;
}

namespace Dozered::Kitchen {

// The kitchen's pictures, by name, from the sprites its bundles hold (the
// restaurant's and the common kitchen bundle, cached with its templates).
// A name no bundle holds logs a warning once and gives null: the view then
// draws its labelled stand-in.
class KitchenArt {
public:
    static std::shared_ptr<const engine::Sprite> Find(const std::string& name);
    // The picture as a nine-slice frame: its corners of `border` image pixels
    // keep their size, its middle stretches. One copy per picture, made once.
    static std::shared_ptr<const engine::Sprite> FindSliced(const std::string& name, float border);
    // The image drawn as that frame, untinted, its corners `cornerScale` times their
    // image size; false, and the image left as it was, without the picture.
    static bool Frame(engine::ui::Image& image, const std::string& name, float border, float cornerScale = 1);
    // The picture of a visitor kind in a mood ("Visitor_{kind}_{mood}").
    static std::string VisitorPictureName(const std::string& kind, const std::string& mood);
};

// Puts its picture on the image of its object each time the object shows
// until one is found: the kitchen's windows are built before the kitchen's
// bundles are cached, and show in the kitchen. With a border the picture is a
// nine-slice frame; without one it keeps its aspect. The objects Replaced
// (a flat stand-in) hide once the picture shows.
class KitchenArtImage : public engine::Component {
public:
    std::string Picture;
    float Border = 0;
    float CornerScale = 1;
    std::vector<engine::Handle<engine::GameObject>> Replaced;

    bool Dressed() const { return _dressed; }
    void OnEnable() override;

private:
    bool _dressed = false;
};

}  // namespace Dozered::Kitchen
