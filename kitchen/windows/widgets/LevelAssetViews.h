#pragma once

#include <memory>
#include <string>

#include "config/codecs/LevelTarget.h"
#include "config/codecs/LevelType.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "kitchen/play/KitchenEvents.h"
#include "foundation/events/EventManager.h"
#include "ui/common/AnimationCurve.h"
#include "ui/common/assets/AssetHolders.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Common::CommonAssetHolder {

// A level target's icon.
struct LevelTargetAsset : Base::BaseAssetHolderItem<LevelTarget> {
    using BaseAssetHolderItem::BaseAssetHolderItem;
};
using LevelTargetAssetsHolder = Base::BaseAssetsHolder<LevelTargetAsset, LevelTarget>;

// A level kind's icon (against the clock, or a number of visitors).
struct LevelTypeAsset : Base::BaseAssetHolderItem<LevelType> {
    using BaseAssetHolderItem::BaseAssetHolderItem;
};
using LevelTypeAssetsHolder = Base::BaseAssetsHolder<LevelTypeAsset, LevelType>;

}  // namespace Dozered::Common::CommonAssetHolder

namespace Dozered::Kitchen::Windows {

using LevelTargetViewBase =
    Behaviour::CommonAssetsView::BaseAssetView<Common::CommonAssetHolder::LevelTargetAssetsHolder,
                                               Common::CommonAssetHolder::LevelTargetAsset, Common::LevelTarget>;

// The icon of what the player collects in a level.
class LevelTargetView : public LevelTargetViewBase {
public:
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LevelTargetView>(*this); }
};

// The level target's icon on the HUD: it bounces and sparks each time a flying
// coin reaches it, in a level whose target is known.
class LevelTargetAnimatedView : public LevelTargetViewBase {
public:
    static constexpr float BounceDuration = 0.5f;

    // Out and back by default: the scale's factor over the bounce, from 0 to 1.
    Common::UI::AnimationCurve BounceCurve{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    float BounceStrength = 1.25f;
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper> SparkEffectAnimation;
    std::string SparkEffectAnimationName;

    // Setting the sprite also initialises the bounce.
    void SetupSprite(std::shared_ptr<const engine::Sprite> sprite, bool setNative = false) override;
    void Init();
    void PlayBounceAnim();

    const engine::Vector3& DefaultScale() const { return _defaultScale; }
    const Utils::TweenHelper::SequencePtr& BounceSequence() const { return _sequence; }

    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override;

private:
    engine::Vector3 _defaultScale{0, 0, 0};
    Utils::TweenHelper::SequencePtr _sequence;
    QF::Events::Action<Events::CoinDeliveryFinished> _onCoinDelivered;
};

// The icon of a level's kind.
class LevelTypeIconView
    : public Behaviour::CommonAssetsView::BaseAssetView<Common::CommonAssetHolder::LevelTypeAssetsHolder,
                                                        Common::CommonAssetHolder::LevelTypeAsset, Common::LevelType> {
public:
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LevelTypeIconView>(*this); }
};

}  // namespace Dozered::Kitchen::Windows
