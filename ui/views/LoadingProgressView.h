#pragma once

#include "core/events/SceneEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"

namespace engine::ui {
class Image;
}

namespace Dozered::Common::UI {

// The loading scene's progress bar (a filled image): it catches up with the
// loading progress quickly, creeps on slowly while it is ahead, and never
// shows more than MaxFakeProgress until the load reports it is complete.
class LoadingProgressView : public engine::Component {
public:
    static constexpr float MaxFakeProgress = 0.99f;
    static constexpr float DefaultProgressPercentIncreasePerSecond = 0.03f;
    static constexpr float SpeedupProgressPercentIncreasePerSecond = 1.0f;

    engine::Handle<engine::ui::Image> ProgressBar;

    void Init();
    void Deinit();
    float Progress() const { return _progress; }
    void SetProgress(float progress);
    float RealProgress() const { return _realProgress; }
    bool IsInitialised() const { return _initialised; }

    void Update() override;
    void OnDestroy() override { Deinit(); }
    std::shared_ptr<engine::Component> Clone() const override;

private:
    void OnRealLoadingProgressChanged(const Events::LoadingProgressChanged& change) {
        _realProgress = change.NormalizedProgress;
    }

    QF::Events::Action<Events::LoadingProgressChanged> _handler;
    float _progress = 0;
    float _realProgress = 0;
    bool _initialised = false;
};

}  // namespace Dozered::Common::UI
