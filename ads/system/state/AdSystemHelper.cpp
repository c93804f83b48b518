/*
 * Creates the scene object that drives the ad system and, on each update, hands the unscaled frame
 * time to the stored step.
 */
#include "ads/system/state/AdSystemHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Quillfern::AdSystem::State {

engine::Handle<AdSystemHelper> AdSystemHelper::Initialize(
    std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings, Step step) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& object = world.CreateObject(ObjectName);
    world.DontDestroyOnLoad(object);
    auto& helper = object.AddComponent<AdSystemHelper>();
    helper._commonSettings = std::move(commonSettings);
    helper._step = std::move(step);
    return helper.HandleAs<AdSystemHelper>();
}

void AdSystemHelper::Update() {
    if (!_step) return;
    try {
        _step(engine::Engine::Current().Time().unscaledDeltaTime);
    } catch (...) {
        // The exception ends here, so a step that fails in one frame is still called in the next.
        if (_commonSettings) _commonSettings->LogException(std::current_exception());
    }
}

}  // namespace Quillfern::AdSystem::State
