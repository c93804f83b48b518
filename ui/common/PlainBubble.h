#pragma once

#include <array>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
}

namespace Dozered::Common::UI {

// A hint bubble that pops in and out by scaling, hides at the next tap
// anywhere (the tap goes on to whatever it hit), and can keep itself inside
// the screen while its arrow goes on pointing where it pointed.
class PlainBubble : public engine::Component {
public:
    static constexpr float TransitionDuration = 0.2f;

    engine::Vector3 ShownScale{1, 1, 1};
    bool KeepInsideScreen = false;
    engine::Handle<engine::GameObject> Arrow;

    void Show();
    void Hide();
    // Waits startDelay s of game time, shows, waits hideDelay s, hides; the
    // token stops it at the wait in progress.
    void ShowThenHideAfterDelay(float startDelay, float hideDelay, engine::CancellationToken cancellationToken = {});
    void SnapToScreenView();

    bool IsShown() const { return _shown; }
    bool InTransit() const { return _inTransit; }
    engine::Vector3 Offset() const { return _offset; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override;

private:
    engine::Task<> ShowThenHide(float startDelay, float hideDelay, engine::CancellationToken token);
    void Transit(engine::Vector3 from, engine::Vector3 to, bool shownAfter);

    bool _inTransit = false;
    bool _shown = false;
    bool _initialised = false;
    std::shared_ptr<engine::tween::Sequence> _transit;
    engine::Handle<engine::RectTransform> _rect;
    std::array<engine::Vector2, 4> _corners{};
    engine::Vector2 _lastSize{};
    engine::Vector3 _offset{};
};

}  // namespace Dozered::Common::UI
