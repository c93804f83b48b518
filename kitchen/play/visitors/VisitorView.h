#pragma once

#include <memory>

#include "config/codecs/VisitorEmotionType.h"
#include "core/events/LevelEvents.h"
#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "foundation/events/EventManager.h"
#include "util/pool/Pool.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

namespace Dozered::Kitchen::Visitor {

using SkeletalGraphicWrapper = Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;

// The animation name of a mood.
const char* EmotionAnimationName(VisitorEmotionType type);

// A visitor figure: a skeletal animation with one animation per mood, on its
// own canvas whose sorting order puts walking figures behind seated ones.
class VisitorView : public Utils::GameComponent {
public:
    // Faces right or left, and plays the mood's animation once (idle loops)
    // only when the mood changed.
    void ShowEmotion(VisitorEmotionType type, bool lookingRight);
    void HideAll();
    VisitorEmotionType CurrentEmotion() const { return _currentEmotion; }
    engine::ui::Canvas* Canvas();
    SkeletalGraphicWrapper* AnimationWrapper();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<VisitorView>(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPauseChanged(const Events::OnPauseChanged& e);

    engine::Handle<SkeletalGraphicWrapper> _animationWrapper;
    engine::Handle<engine::ui::Canvas> _canvas;
    // Nothing shown yet: the first mood always plays.
    VisitorEmotionType _currentEmotion = static_cast<VisitorEmotionType>(-1);
    QF::Events::Action<Events::OnPauseChanged> _onPause;
    bool _subscribed = false;
};

// A pooled figure.
class VisitorViewPoolItem : public Utils::Pools::PoolItemBase<VisitorViewPoolItem> {
public:
    VisitorView* View() const { return Object() ? Object()->GetComponent<VisitorView>() : nullptr; }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<VisitorViewPoolItem>(); }
};

class PoolVisitorView : public Utils::Pools::Pool<VisitorViewPoolItem> {
public:
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<PoolVisitorView>(); }
};

}  // namespace Dozered::Kitchen::Visitor
