#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "events/archeology/scene/ArcheologyFieldView.h"

namespace engine::anim {
class SkeletonGraphic;
class ParticleSystem;
class AnimationState;
}  // namespace engine::anim
namespace QF::Utils::GraphicsOrderers {
class GraphicsOrderer;
}

namespace Dozered::Behaviour::Archeology {

// The shard flight's curves.
struct ArcheologyAnimatedFieldCellViewAnimationUtils {
    static float EaseIn(float t, float pow);
    static float EaseOut(float t, float pow);
    static float Flip(float x) { return 1 - x; }
    static float Linear(float t, float pow) { return pow * t; }
};

// One big shard of a breaking ice cell: it flies from where it lies along a
// cubic curve to its target, turning and fading on the way.
class ArcheologyAnimatedFieldCellViewParticleFlightManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> particle;
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::GameObject> bezierP1;
    engine::Handle<engine::GameObject> bezierP2;
    float timeOfChangeInterpolation = 0.3f;
    float transferTime = 0.5f;
    float rotateValue = 0;
    bool startInterpolationIsLinear = false;
    bool GizmosOn = false;

    // Arms a new flight from the shard's start.
    void StartFX();
    // One step of the flight by the frame time.
    void Flight(float deltaTime);
    static engine::Vector3 GetBezierPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                          float t);

    bool IsRunning() const { return _effectRunning; }
    bool ReachedTarget() const { return _reachedTarget; }
    float CurveT() const { return _t; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void RefreshStart();

    engine::Handle<engine::ui::Image> _sprite;
    engine::Color _baseColor = engine::Color::White();
    engine::Vector3 _startPosition{};
    float _startRotation = 0;
    bool _startRecorded = false;
    bool _reachedTarget = false;
    float _flightTime = 0;
    engine::Vector3 _targetPosition{};
    engine::Vector3 _p1{}, _p2{};
    bool _startRefreshed = false;
    bool _effectRunning = false;
    float _t = 0, _t1 = 0, _t2 = 0, _t3 = 0;
};

// The break of one ice cell: the pickaxe hit, whose impact event hides the
// intact ice, sends the shards off and bursts the splinters.
class ArcheologyAnimatedFieldCellViewDestroyAnimationManager : public engine::Component {
public:
    static constexpr const char* HitAnimationName = "hit";
    static constexpr float AnimationTime = 2;

    engine::Handle<engine::GameObject> ice_full;
    std::vector<engine::Handle<engine::GameObject>> pieces;
    std::vector<engine::Handle<engine::GameObject>> smallPieces;
    engine::Handle<engine::GameObject> skeletonAnimationObject;
    engine::Handle<engine::anim::SkeletonGraphic> skeletonAnimation;
    std::string eventName = "impact";

    engine::Task<> PlayDestroyAnimation();
    void Hit();
    void ResetAnimation();
    void Restore();
    bool IsPlaying() const { return _playing; }
    float RemainingTime() const { return _remaining; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    bool _playing = false;
    float _remaining = AnimationTime;
    std::weak_ptr<engine::anim::AnimationState> _subscribedState;
    uint64_t _eventConnection = 0;
};

// An ice cell: opening it plays the break instead of removing it; it stays
// in the field until the field is rebuilt.
class ArcheologyAnimatedFieldCellView : public ArcheologyFieldIcedCellView {
public:
    static constexpr float XrayAlpha = 0.75f;

    engine::Handle<ArcheologyAnimatedFieldCellViewDestroyAnimationManager> AnimationManager;
    engine::Handle<QF::Utils::GraphicsOrderers::GraphicsOrderer> GraphicsOrderer;

    engine::Task<> PlayOpenAnimation() override;
    // Whether the QA x-ray switch is on (always off in production builds).
    static bool IsXrayVisionOn();

protected:
    void Update() override;
};

// The ice cell of the event scene, built in code: the intact ice, four
// shards that fly to the cell's corners, splinters and the pickaxe that hits.
ArcheologyAnimatedFieldCellView& BuildAnimatedIceCell(engine::GameObject& parent, SpritePtr iceSprite,
                                                      SpritePtr shardSprite, SpritePtr pickaxeSprite);

}  // namespace Dozered::Behaviour::Archeology
