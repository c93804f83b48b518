#pragma once

#include "core/events/SceneEvents.h"
#include "engine/core/Component.h"
#include "foundation/events/Delegate.h"

namespace Dozered::Common::UI {

// The loading scene's progress bar: follows the loading progress while initialised.
class LoadingProgressView : public engine::Component {
public:
    void Init();
    void Deinit();
    float Progress() const { return _progress; }
    bool IsInitialised() const { return _initialised; }

private:
    void OnProgress(const Events::LoadingProgressChanged& change) { _progress = change.NormalizedProgress; }

    QF::Events::Action<Events::LoadingProgressChanged> _handler;
    float _progress = 0;
    bool _initialised = false;
};

}  // namespace Dozered::Common::UI
