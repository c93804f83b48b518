/*
 * Runs the ad network's queued actions from the engine's start and frame steps. Both steps first
 * drain their queue into a list and then walk that list, so an action queued by a running one
 * never alters the list being walked.
 */
#include "adnetwork/utils/AdNetworkHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

engine::Handle<AdNetworkHelper> AdNetworkHelper::Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& object = world.CreateObject(ObjectName);
    world.DontDestroyOnLoad(object);
    auto& helper = object.AddComponent<AdNetworkHelper>();
    helper.Init(std::move(commonSettings));
    return helper.HandleAs<AdNetworkHelper>();
}

void AdNetworkHelper::ExecuteOnStart(Action action) {
    if (action) _startCallbacksQueue.push(std::move(action));
}

void AdNetworkHelper::SubscribeForUpdate(Action action) {
    if (action) _updateCallbacksQueue.push(std::move(action));
}

void AdNetworkHelper::Start() {
    if (_startDone) return;
    // Set before the actions run, so one that calls Start again returns at once.
    _startDone = true;
    while (!_startCallbacksQueue.empty()) {
        _startCallbacks.push_back(std::move(_startCallbacksQueue.front()));
        _startCallbacksQueue.pop();
    }
    for (const Action& action : _startCallbacks) Run(action);
    _startCallbacks.clear();
}

void AdNetworkHelper::Update() {
    // An action subscribed while frame 5 runs its list is moved over, and first called, in frame
    // 6.
    while (!_updateCallbacksQueue.empty()) {
        _updateCallbacks.push_back(std::move(_updateCallbacksQueue.front()));
        _updateCallbacksQueue.pop();
    }
    // By index: an action may queue more (they wait in the queue), never shrink the list.
    for (size_t i = 0; i < _updateCallbacks.size(); ++i) Run(_updateCallbacks[i]);
}

void AdNetworkHelper::Run(const Action& action) const {
    try {
        action();
    } catch (...) {
        // The exception stops here so that later actions still run; an update action that threw
        // stays in the list and is called again next frame.
        if (_commonSettings) _commonSettings->LogException(std::current_exception());
    }
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
