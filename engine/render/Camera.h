#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

// A 2D camera: it shows `OrthographicSize` units above and below its
// position. The main camera is the first active camera marked as main.
class Camera : public Component {
public:
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Width over height; the screen's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }

    bool IsMainCamera() const { return _isMainCamera; }
    void SetMainCamera(bool isMain) { _isMainCamera = isMain; }

    // nullptr when no scene holds one.
    static Camera* Main();

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Camera>(*this); }

private:
    float _orthographicSize = 5;
    float _aspect = 0;
    bool _isMainCamera = true;
};

}  // namespace engine
