#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "foundation/events/Delegate.h"
#include "meta/scene/BaseMetaComponent.h"
#include "meta/manager/MetaScreenType.h"

namespace engine {
class RectTransform;
}

namespace Dozered::Meta {

class BaseMetaScreen;

// The pager: the pages side by side in a row, one play area wide each, the row
// sliding to bring the selected page into view.
class MetaScreenScroller : public BaseMetaComponent {
public:
    std::vector<engine::Handle<BaseMetaScreen>> Screens;
    engine::Handle<engine::RectTransform> Root;
    engine::Handle<engine::RectTransform> PlayArea;
    // The row of pages; its anchored x brings a page into view.
    engine::Handle<engine::RectTransform> ScreensContainer;
    float ScreenMoveDuration = 0.3f;
    // The ease of the slide: out-circular unless the template sets another.
    std::function<float(float)> ScreenMoveEase = OutCirc;

    static float OutCirc(float t);

    void Init(Meta::MetaStarterBase& starter) override;
    void OnScreenSelected(const MetaScreenSelected& event);
    void StartMoveToScreenAnimation(MetaScreenType previous, MetaScreenType next);
    float GetScreenPosition(MetaScreenType type) const;
    BaseMetaScreen* ScreenOf(MetaScreenType type) const;
    bool IsMoving() const { return _move && _move->IsActive() && !_move->IsComplete(); }

protected:
    void OnDestroy() override;

private:
    void RebuildLayout();

    std::map<MetaScreenType, engine::Handle<BaseMetaScreen>> _screensByType;
    std::shared_ptr<engine::tween::Tween> _move;
    float _spacing = 0;
    bool _subscribed = false;
    QF::Events::Action<MetaScreenSelected> _onSelected;
};

}  // namespace Dozered::Meta
