#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Dozered::Common::UI {

class WindowBackground;
class WindowController;

// The persistent canvas that holds every window, with the camera that draws them.
class WindowCanvas : public engine::Component {
public:
    static constexpr const char* ObjectName = "[UICanvas]";
    static constexpr const char* CameraName = "CanvasCamera";
    static constexpr const char* SortingLayer = "UI/Front";
    // The layer of everything the window camera draws.
    static constexpr int UiLayer = 5;
    static constexpr float UiCameraDepth = 100;

    // A new persistent "[UICanvas]" with its canvas, initialised; none without a running engine.
    static std::shared_ptr<WindowCanvas> Create();
    // The canvas made last and still alive.
    static WindowCanvas* Instance() { return _instance.Get(); }
    static engine::Camera* UICamera() { return _uiCamera.Get(); }

    engine::ui::Canvas* Init();
    void SetupCanvasLayer();
    engine::RectTransform* Root() const { return _root.Get(); }
    engine::ui::Canvas* Canvas() const { return _canvas.Get(); }

    // A new instance of the template under Root, placed locally.
    engine::GameObject* InstantiateNew(const engine::GameObject* prefab);
    // Moves the window to the origin of Root.
    void Attach(WindowController* window);
    void CheckLayers(WindowController* newWindow, WindowController* oldWindow);
    // The background and the drawing order for a new top window.
    void SetupLayers(WindowController* window, WindowBackground* background, bool hasWindowsWithBackground, bool force);
    void MoveToFirstPlane(WindowBackground* background);
    void MoveToFirstPlane(WindowController* window);
    void SetupOrderInLayer(WindowController* window, WindowBackground* background);

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> _root;
    engine::Handle<engine::ui::Canvas> _canvas;
    static engine::Handle<WindowCanvas> _instance;
    static engine::Handle<engine::Camera> _uiCamera;
};

// A scene's canvas of HUD elements, drawn by the window camera.
class UICanvas : public engine::Component {
public:
    bool ChangeCameraToUICamera = true;
    engine::Handle<engine::RectTransform> UIElementsParent;

    static UICanvas* Instance();
    // Moves a HUD element under UIElementsParent, keeping its anchored position.
    void SetupUi(engine::GameObject& ui);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Handle<UICanvas> _instance;
};

}  // namespace Dozered::Common::UI
