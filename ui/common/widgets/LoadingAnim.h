#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"

namespace Dozered::Common::UI {

// A waiting animation that can close itself after DelayedCloseSec of game time.
class LoadingAnim : public engine::Component {
public:
    static constexpr float DelayedCloseSec = 15.0f;

    void StartDelayedClose(std::function<void()> onDelayCompletedCallback);
    // Disarms and forgets the callback; the animation stays.
    void Cancel();
    // Disarms, forgets the callback and hides the object.
    void Close();
    bool IsDelayRunning() const { return _remaining.has_value(); }

    void Update() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LoadingAnim>(); }

private:
    std::optional<float> _remaining;
    std::function<void()> _callback;
};

}  // namespace Dozered::Common::UI
