#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::render {
class SpriteRenderer;
}
namespace engine::ui {
class Image;
}

namespace Dozered::Meta::Scene {

// Puts the current restaurant's meta backgrounds (normal and prestige look)
// from its meta bundle into the scene's image slots; which slot shows is the
// scene's choice.
class RoomBackgroundSetter : public engine::Component {
public:
    engine::Handle<engine::ui::Image> NormalBackground;
    engine::Handle<engine::ui::Image> PrestigeBackground;
    engine::Handle<engine::ui::Image> DesktopBlurBackNormalRoot;
    engine::Handle<engine::ui::Image> DesktopBlurBackPrestigeRoot;
    // The room drawn in the scene itself, which the scene's camera pans over.
    engine::Handle<engine::render::SpriteRenderer> NormalRoom;
    engine::Handle<engine::render::SpriteRenderer> PrestigeRoom;

    engine::Task<> SetupBackground();
    bool IsDone() const { return _done; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<RoomBackgroundSetter>(*this); }

protected:
    void Start() override;

private:
    bool _done = false;
};

}  // namespace Dozered::Meta::Scene
