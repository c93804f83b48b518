#pragma once

#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "ads/window/AdCommonSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

// The ad network's driver: a scene object of its own that survives scene
// loads, runs the network's start actions once and its update actions every
// frame. Actions may be queued while the lists run; they join at the next step.
class AdNetworkHelper final : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* ObjectName = "[AdNetworkHelper]";

    // Needs a running engine.
    static engine::Handle<AdNetworkHelper> Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings);
    void Init(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings) {
        _commonSettings = std::move(commonSettings);
    }

    // Runs at the driver's start step; an action queued after it never runs.
    void ExecuteOnStart(Action action);
    // Runs every later frame; there is no way to unsubscribe.
    void SubscribeForUpdate(Action action);

    // The steps the engine calls; public so a host without the engine's frame
    // loop can drive them.
    void Start() override;
    void Update() override;

private:
    void Run(const Action& action) const;

    std::queue<Action> _startCallbacksQueue;
    std::queue<Action> _updateCallbacksQueue;
    std::vector<Action> _startCallbacks;
    std::vector<Action> _updateCallbacks;
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    bool _startDone = false;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
