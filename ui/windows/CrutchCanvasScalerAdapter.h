#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Dozered::Common::UI {

// Beside the window canvas's scaler: on phones and tablets, whenever the
// screen's aspect changes, it applies the scaler's reference resolution again
// and fits the width on very tall screens, the height on the others.
class CrutchCanvasScalerAdapter : public engine::Component {
public:
    static constexpr float TallAspect = 0.46181598f;

    void SetScaler(engine::ui::CanvasScaler& scaler);
    void Update() override;

private:
    engine::Handle<engine::ui::CanvasScaler> _scaler;
    engine::Vector2 _reference;
    float _aspect = -1;
};

}  // namespace Dozered::Common::UI
