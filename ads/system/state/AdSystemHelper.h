#pragma once

#include <functional>
#include <memory>

#include "ads/window/AdCommonSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Quillfern::AdSystem::State {

// The ad system's runner: a hidden scene object that survives scene loads
// and runs the ad system's step once per frame with the unscaled frame time.
class AdSystemHelper final : public engine::Component {
public:
    using Step = std::function<void(float unscaledDeltaTime)>;
    static constexpr const char* ObjectName = "[AdSystemHelper]";

    // Needs a running engine.
    static engine::Handle<AdSystemHelper> Initialize(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                     Step step);

    void Update() override;

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    Step _step;
};

}  // namespace Quillfern::AdSystem::State
