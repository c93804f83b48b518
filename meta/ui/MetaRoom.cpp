#include "meta/ui/MetaRoom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/scene/RoomBackgroundSetter.h"
#include "ui/views/DrawnViewParts.h"
#include "util/camera/CamData.h"
#include "util/camera/CameraScroll.h"

namespace Dozered::Meta::UI {

namespace {

// The room's picture, centred on its object, stretched over the content (a picture
// of the screen's shape with no border slices to keep).
engine::render::SpriteRenderer& Picture(engine::GameObject& room, const char* name, bool active) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name);
    object.SetParent(&room);
    auto& picture = object.AddComponent<engine::render::SpriteRenderer>();
    picture.SetDrawMode(engine::render::SpriteDrawMode::Sliced);
    picture.SetSize(MetaRoom::ContentSize);
    picture.SetSortingOrder(MetaRoom::SortingOrder);
    // Nothing drawn until the restaurant's meta bundle answers: the camera's clear colour shows.
    picture.SetColor(engine::Color::Clear());
    object.SetActive(active);
    return picture;
}

}  // namespace

Utils::CameraScroll& MetaRoom::Build(engine::Scene* scene, engine::Camera& camera, engine::GameObject& page,
                                     Scene::RoomBackgroundSetter& backgrounds) {
    auto& world = engine::Engine::Current().GetWorld();
    camera.SetOrthographicSize(CameraHalfHeight);

    // The content's left edge is the view's at camera x 0; the camera starts in the middle.
    const float viewWidth = 2 * CameraHalfHeight * Utils::CamData::DefaultAspect;
    auto& room = world.CreateObject("Room", scene);
    room.AddComponent<engine::RectTransform>().SetSizeDelta(ContentSize);
    room.GetTransform().SetPosition({ContentSize.x / 2 - viewWidth / 2, 0, 0});
    backgrounds.NormalRoom = Picture(room, "Room Normal", true).HandleAs<engine::render::SpriteRenderer>();
    backgrounds.PrestigeRoom = Picture(room, "Room Prestige", false).HandleAs<engine::render::SpriteRenderer>();

    auto& drag = ::Dozered::Common::UI::DrawnViewParts::Box(page, "RoomDrag", {0, 0}, {0, 0});
    auto* dragRect = drag.GetComponent<engine::RectTransform>();
    dragRect->SetAnchorMin({0, 0});
    dragRect->SetAnchorMax({1, 1});
    dragRect->SetSizeDelta({0, 0});
    ::Dozered::Common::UI::DrawnViewParts::Panel(drag, engine::Color::Clear(), true);
    drag.SetSiblingIndex(0);
    auto& controller = drag.AddComponent<Utils::CameraScrollController>();
    controller.Content = room.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    controller.InitialPosition = {(ContentSize.x - viewWidth) / 2, 0};
    controller.SetCamera(&camera);

    // The scroll reads its controller when it is made: it is added to the camera while that waits inactive.
    auto* cameraObject = camera.Object();
    const bool wasActive = cameraObject->ActiveSelf();
    cameraObject->SetActive(false);
    auto& scroll = cameraObject->AddComponent<Utils::CameraScroll>();
    scroll.Controller = controller.HandleAs<Utils::CameraScrollController>();
    cameraObject->SetActive(wasActive);
    return scroll;
}

}  // namespace Dozered::Meta::UI
