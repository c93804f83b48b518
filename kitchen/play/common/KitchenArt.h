#pragma once

#include <memory>
#include <string>

#include "engine/bundles/Asset.h"
#include "engine/core/Transform.h"
#include "ui/common/art/UiArt.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class UIParticleSystem;
}
namespace engine::ui {
class Image;
}

namespace Dozered::Kitchen {

// A burst of sparks a kitchen view throws out: the picture of a spark, how
// many fly out, their size and time, and the box they fly to the edge of.
struct KitchenSparks {
    const char* picture;
    int count;
    engine::Vector2 size;
    float seconds;
    engine::Vector2 box;
};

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
    // The sparks on the object (its rectangle the box they fly in), stopped until played.
    static engine::anim::UIParticleSystem& AddSparks(engine::GameObject& object, const KitchenSparks& sparks);
    // The picture of a visitor kind in a mood ("Visitor_{kind}_{mood}").
    static std::string VisitorPictureName(const std::string& kind, const std::string& mood);
};

// The kitchen's windows are built before the kitchen's bundles are cached: their
// pictures go on as soon as they are loaded.
using KitchenArtImage = ::Dozered::Common::UI::UiArtImage;

}  // namespace Dozered::Kitchen
