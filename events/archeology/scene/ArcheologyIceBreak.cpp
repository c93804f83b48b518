/*
 * Breaks an ice cell and builds that cell in code. Opening the cell starts a hidden skeleton
 * animation, whose impact event makes the manager swap the intact ice for shards and splinters.
 * The shards then move themselves in LateUpdate, while a separate countdown in the manager's
 * Update clears the leftovers. The awaited task follows the skeleton animation and not the shards,
 * so it can end while they are still in the air. Objects are reached through handles that are
 * checked at each use, because a cell can be destroyed in the middle of its break.
 */
#include "events/archeology/scene/ArcheologyIceBreak.h"

#include <algorithm>
#include <cmath>

#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/async/CancellationTokenOnDestroy.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/files/IDeviceStorage.h"
#include "ui/orderers/GraphicsOrderer.h"
#include "ui/views/DrawnViewParts.h"

namespace Dozered::Behaviour::Archeology {

namespace {

using Parts = Common::UI::DrawnViewParts;

// Does not clamp t, so values outside 0 to 1 run past the ends; Flight clamps before it gets here.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float FrameTime() { return engine::Engine::Current().Time().deltaTime; }

// Built on the first call and then shared by the cells, so it must not be changed for one of them.
std::shared_ptr<const engine::anim::SkeletonData> HitSkeleton() {
    // The pickaxe strikes at a third of its swing.
    static const auto data = [] {
        auto d = std::make_shared<engine::anim::SkeletonData>();
        d->name = "ArcheologyIceHit";
        // The event name has to equal the manager's eventName, or Hit is not called and the ice
        // stays whole.
        d->animations.push_back({ArcheologyAnimatedFieldCellViewDestroyAnimationManager::HitAnimationName, 0.6f,
                                 {{"impact", 0.2f}}});
        return d;
    }();
    return data;
}

}  // namespace

// ---- curves

float ArcheologyAnimatedFieldCellViewAnimationUtils::EaseIn(float t, float pow) { return std::pow(t, pow); }
float ArcheologyAnimatedFieldCellViewAnimationUtils::EaseOut(float t, float pow) { return 1 - std::pow(1 - t, pow); }

// ---- shard flight

void ArcheologyAnimatedFieldCellViewParticleFlightManager::Start() {
    if (auto* object = particle.Get())
        if (auto* image = object->GetComponent<engine::ui::Image>()) _sprite = image->HandleAs<engine::ui::Image>();
}

// Only arms the flight; the next LateUpdate puts the shard back at its start and moves it. Calling
// it during a flight starts that flight over.
void ArcheologyAnimatedFieldCellViewParticleFlightManager::StartFX() {
    _startRefreshed = false;
    _effectRunning = true;
}

engine::Vector3 ArcheologyAnimatedFieldCellViewParticleFlightManager::GetBezierPoint(engine::Vector3 p0, engine::Vector3 p1,
                                                                                    engine::Vector3 p2, engine::Vector3 p3,
                                                                                    float t) {
    const auto a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
    const auto d = Lerp(a, b, t), e = Lerp(b, c, t);
    return Lerp(d, e, t);
}

// Prepares a flight: the first call records where the shard lies, later calls put it back there.
// The target and control points are read anew each time, so they may move between flights.
void ArcheologyAnimatedFieldCellViewParticleFlightManager::RefreshStart() {
    auto* object = particle.Get();
    if (!object) return;
    // Flight can be called before Start has looked the image up, so the lookup is repeated here.
    if (!_sprite.Get())
        if (auto* image = object->GetComponent<engine::ui::Image>()) _sprite = image->HandleAs<engine::ui::Image>();
    auto& transform = object->GetTransform();
    // Recorded once, because after a flight the particle lies at its target, and a second
    // recording would make that the new start.
    if (!_startRecorded) {
        _startPosition = transform.Position();
        _startRotation = transform.LocalRotationZ();
        if (auto* sprite = _sprite.Get()) _baseColor = sprite->GetColor();
        _startRecorded = true;
    } else {
        transform.SetPosition(_startPosition);
        transform.SetLocalRotationZ(_startRotation);
        if (auto* sprite = _sprite.Get()) sprite->SetColor(_baseColor);
    }
    _reachedTarget = false;
    _flightTime = _t = _t1 = _t2 = _t3 = 0;
    // Missing points fall back to the ends of the curve: no target means the flight ends where it
    // began, no second control point means the target is used for it.
    _targetPosition = target.Get() ? target.Get()->GetTransform().Position() : _startPosition;
    const auto p1 = bezierP1.Get() ? bezierP1.Get()->GetTransform().Position() : _startPosition;
    const auto p2 = bezierP2.Get() ? bezierP2.Get()->GetTransform().Position() : _targetPosition;
    // The control points take their depth from the start and the target, so the shard's depth
    // stays between those two on its way.
    _p1 = {p1.x, p1.y, _startPosition.z};
    _p2 = {p2.x, p2.y, _targetPosition.z};
    // The end of a flight switches the particle off, so a replay has to switch it on again.
    object->SetActive(true);
    _startRefreshed = true;
}

// Turns elapsed time into a place on the curve in two phases: a slowing start, then a speeding up
// that is added to where the first phase stopped.
void ArcheologyAnimatedFieldCellViewParticleFlightManager::Flight(float deltaTime) {
    if (!_startRefreshed) RefreshStart();
    auto* object = particle.Get();
    if (_reachedTarget || !object) return;
    const float T = transferTime, i = timeOfChangeInterpolation, f = _flightTime;
    // With the defaults, 0.5 s times 0.3 makes the first phase last 0.15 s.
    if (f <= T * i) {
        // Keeps the last time of the first phase; the second phase measures from it.
        _t3 = f;
        // At 0.15 s this is 0.15 / 0.5 * 0.3 = 0.09, which EaseOut turns into about 0.17. A
        // transfer time of zero would divide by zero, hence the fixed 1.
        const float u = T > 0 ? f / T * i : 1;
        _t1 = startInterpolationIsLinear ? 2 * u : ArcheologyAnimatedFieldCellViewAnimationUtils::EaseOut(u, 2);
        _t = _t1;
    } else {
        // Zero when the first phase takes the whole flight, so the division below is guarded.
        const float rest = T - T * i;
        const float u = rest > 0 ? (f - _t3) / rest : 1;
        _t2 = _t1 + ArcheologyAnimatedFieldCellViewAnimationUtils::EaseIn(u, 2);
        _t = _t2;
    }
    // The second phase adds up to 1 to what the first one reached, about 1.17 in all with the
    // defaults. Without the clamp the shard would shoot past its target; with it, the shard rests
    // there until the time is up.
    const float t = std::clamp(_t, 0.0f, 1.0f);
    auto& transform = object->GetTransform();
    transform.SetPosition(GetBezierPoint(_startPosition, _p1, _p2, _targetPosition, t));
    // Turns towards the angle -rotateValue itself, not by that amount: from a start of 0 and a
    // value of 140 it is at -70 halfway.
    transform.SetLocalRotationZ(_startRotation + (-rotateValue - _startRotation) * t);
    // Fades over the last fifth of the time: with 0.5 s, from 0.4 s on, and at 0.45 s half of the
    // opacity is left.
    if (f > 0.8f * T && T > 0)
        if (auto* sprite = _sprite.Get()) {
            const float fade = std::clamp((f - 0.8f * T) / (0.2f * T), 0.0f, 1.0f);
            sprite->SetColor(_baseColor.WithAlpha(_baseColor.a * (1 - fade)));
        }
    // Time moves on after the drawing, so the first step shows the shard exactly at its start.
    _flightTime = f + deltaTime;
    if (_flightTime >= T) {
        _reachedTarget = true;
        _effectRunning = false;
        transform.SetPosition(_targetPosition);
        // Hides the particle alone. In the built cell this component sits on the particle's
        // parent, which stays active and can be armed again.
        object->SetActive(false);
    }
}

void ArcheologyAnimatedFieldCellViewParticleFlightManager::LateUpdate() {
    if (_effectRunning) Flight(FrameTime());
}

// ---- the break

void ArcheologyAnimatedFieldCellViewDestroyAnimationManager::Start() { Subscribe(); }

// Called from Start and again before each play, because the skeleton's state may not exist yet at
// Start. A state that is already connected is left alone, so Hit does not run twice for one
// impact.
void ArcheologyAnimatedFieldCellViewDestroyAnimationManager::Subscribe() {
    auto* skeleton = skeletonAnimation.Get();
    auto* state = skeleton ? skeleton->State() : nullptr;
    if (!state || _subscribedState.lock().get() == state) return;
    _subscribedState = skeleton->WeakState();
    // The listener holds a handle and not this, so an event that comes after the manager is gone
    // does nothing.
    const auto self = HandleAs<ArcheologyAnimatedFieldCellViewDestroyAnimationManager>();
    _eventConnection = state->Event.Connect([self](engine::anim::TrackEntry&, const engine::anim::AnimationEvent& event) {
        if (auto* manager = self.Get(); manager && event.name == manager->eventName) manager->Hit();
    });
}

// Starts the hit unless it is already running; a second call during the break just waits for the
// same animation. Without a skeleton it returns at once.
engine::Task<> ArcheologyAnimatedFieldCellViewDestroyAnimationManager::PlayDestroyAnimation() {
    auto* skeleton = skeletonAnimation.Get();
    if (!_playing) {
        if (auto* object = skeletonAnimationObject.Get()) object->SetActive(true);
        Subscribe();
        if (auto* state = skeleton ? skeleton->State() : nullptr) state->SetAnimation(0, HitAnimationName, false);
        if (skeleton && Context::Configs::IsQa())
            skeleton->SetTimeScale(ArcheologyFieldView::AnimationSpeedMultiplier());
        // Lets the countdown in Update begin.
        _playing = true;
    }
    if (!skeleton) co_return;
    // The wait must not keep the state alive: if the skeleton goes away, the lock fails and the
    // wait counts as done.
    const auto weak = skeleton->WeakState();
    const auto done = [weak] {
        auto state = weak.lock();
        auto* entry = state ? state->GetCurrent(0) : nullptr;
        return !entry || entry->IsComplete();
    };
    // Destroying the manager cancels the wait. The exception is swallowed, so whoever awaits the
    // break sees a normal end.
    try {
        if (!done()) co_await engine::WaitUntil(done, engine::GetCancellationTokenOnDestroy(*this));
    } catch (const engine::OperationCanceledException&) {
    }
}

// Swaps the whole ice for its pieces. A piece is made active before its flight is armed, since the
// builder leaves the pieces inactive.
void ArcheologyAnimatedFieldCellViewDestroyAnimationManager::Hit() {
    if (auto* ice = ice_full.Get()) ice->SetActive(false);
    for (auto& handle : pieces)
        if (auto* piece = handle.Get()) {
            piece->SetActive(true);
            if (auto* flight = piece->GetComponent<ArcheologyAnimatedFieldCellViewParticleFlightManager>()) flight->StartFX();
        }
    for (auto& handle : smallPieces)
        if (auto* piece = handle.Get()) {
            piece->SetActive(true);
            if (auto* particles = piece->GetComponent<engine::anim::ParticleSystem>()) {
                // Stopped first so that the burst begins anew even if it is still running.
                particles->Stop();
                particles->Play();
            }
        }
}

// Clears what the break has shown but does not bring the ice back, so after a break the cell is
// left empty.
void ArcheologyAnimatedFieldCellViewDestroyAnimationManager::ResetAnimation() {
    for (auto& handle : pieces)
        if (auto* piece = handle.Get()) piece->SetActive(false);
    for (auto& handle : smallPieces)
        if (auto* piece = handle.Get()) {
            if (auto* particles = piece->GetComponent<engine::anim::ParticleSystem>()) particles->Stop();
            piece->SetActive(false);
        }
    if (auto* object = skeletonAnimationObject.Get()) object->SetActive(false);
}

// Makes the cell whole again. Call it before another play: it is what refills the countdown that
// Update has used up.
void ArcheologyAnimatedFieldCellViewDestroyAnimationManager::Restore() {
    ResetAnimation();
    _playing = false;
    _remaining = AnimationTime;
    if (auto* ice = ice_full.Get()) ice->SetActive(true);
}

// Clears up when the 2 s are over. That leaves room for the impact at 0.2 s and the 0.5 s flight
// after it, about 0.7 s together.
void ArcheologyAnimatedFieldCellViewDestroyAnimationManager::Update() {
    if (!_playing) return;
    _remaining -= FrameTime();
    if (_remaining < 0) {
        ResetAnimation();
        _playing = false;
    }
}

void ArcheologyAnimatedFieldCellViewDestroyAnimationManager::OnDestroy() {
    // The skeleton's state may have gone first, in which case there is nothing left to disconnect
    // from.
    if (auto state = _subscribedState.lock()) state->Event.Disconnect(_eventConnection);
}

// ---- the ice cell

bool ArcheologyAnimatedFieldCellView::IsXrayVisionOn() {
    // Asked first, so outside QA the stored switch is not even read.
    if (!Context::Configs::IsQa()) return false;
    auto storage = Context::HearthmereContext::DeviceStorage();
    return storage && storage->GetBool("__ArcheologyEventXrayVision", false);
}

engine::Task<> ArcheologyAnimatedFieldCellView::PlayOpenAnimation() {
    // Done before the break starts, so the order is settled when the pieces appear.
    if (auto* orderer = GraphicsOrderer.Get()) orderer->ReorderSprites();
    auto* manager = AnimationManager.Get();
    if (!manager) co_return;
    auto play = manager->PlayDestroyAnimation();
    co_await play;
}

void ArcheologyAnimatedFieldCellView::Update() {
    // In QA the switch is read every frame, so turning it on or off shows at once on cells that
    // are already built.
    if (!Context::Configs::IsQa()) return;
    auto* object = Object();
    auto* image = object ? object->GetComponentInChildren<engine::ui::Image>(true) : nullptr;
    // The tint stays white on the drawn ice; only its opacity changes.
    if (image) image->SetColor(image->GetColor().WithAlpha(IsXrayVisionOn() ? XrayAlpha : 1.0f));
}

// Builds the cell's objects first and the view last, because the view takes handles to the manager
// and the orderer. A missing sprite leaves a plain tinted panel; with a sprite the tint is set to
// white, so the picture keeps its own colours.
ArcheologyAnimatedFieldCellView& BuildAnimatedIceCell(engine::GameObject& parent, SpritePtr iceSprite,
                                                      SpritePtr shardSprite, SpritePtr pickaxeSprite) {
    constexpr float Size = 200;
    auto& cell = Parts::Box(parent, "IceCell", {0, 0}, {Size, Size});
    auto& ice = Parts::Box(cell, "ice_full", {0, 0}, {Size, Size});
    auto& iceImage = Parts::Panel(ice, {0.78f, 0.9f, 0.97f, 1}, true);
    if (iceSprite) {
        iceImage.SetSprite(iceSprite);
        iceImage.SetColor(engine::Color::White());
    }
    auto& manager = cell.AddComponent<ArcheologyAnimatedFieldCellViewDestroyAnimationManager>();
    manager.ice_full = ice.GetHandle();
    // Four shards, one from each quarter of the block, thrown out past the corners.
    constexpr float Q = Size / 4;
    const engine::Vector2 corners[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        const auto c = corners[i];
        auto& shard = Parts::Box(cell, "Shard" + std::to_string(i), {0, 0}, {0, 0});
        // With a size of 200, Q is 50: four pieces of 100 by 100 centred at plus or minus 50 cover
        // the block exactly.
        auto& piece = Parts::Box(shard, "Particle", {c.x * Q, c.y * Q}, {Size / 2, Size / 2});
        auto& image = Parts::Panel(piece, {0.82f, 0.93f, 1, 1});
        if (shardSprite) {
            image.SetSprite(shardSprite);
            image.SetColor(engine::Color::White());
        }
        // The flight's points are siblings of the particle, so they stay put while it moves. For
        // the upper right shard the target is (220, -100), for the lower right one (220, -260).
        auto& target = Parts::Box(shard, "Target", {c.x * Size * 1.1f, c.y * Size * 0.4f - Size * 0.9f}, {0, 0});
        // For the upper right shard the control points are (160, 190) and (240, 60), so it rises
        // before it falls.
        auto& p1 = Parts::Box(shard, "P1", {c.x * Size * 0.8f, c.y * Q + Size * 0.7f}, {0, 0});
        auto& p2 = Parts::Box(shard, "P2", {c.x * Size * 1.2f, Size * 0.3f}, {0, 0});
        auto& flight = shard.AddComponent<ArcheologyAnimatedFieldCellViewParticleFlightManager>();
        flight.particle = piece.GetHandle();
        flight.target = target.GetHandle();
        flight.bezierP1 = p1.GetHandle();
        flight.bezierP2 = p2.GetHandle();
        // Flight negates this: shards on the right turn to -140 degrees, those on the left to 140.
        flight.rotateValue = c.x * 140;
        shard.SetActive(false);
        manager.pieces.push_back(shard.GetHandle());
    }
    // Splinters: small chips that burst with the impact.
    for (int i = 0; i < 6; ++i) {
        // About a sixth of a full turn per chip, so the six sit evenly on a ring of radius 90.
        const float a = static_cast<float>(i) * 1.047f;
        auto& chip = Parts::Box(cell, "Splinter" + std::to_string(i),
                                {std::cos(a) * Size * 0.45f, std::sin(a) * Size * 0.45f}, {18, 18});
        Parts::Panel(chip, {0.92f, 0.97f, 1, 0.9f});
        auto& particles = chip.AddComponent<engine::anim::ParticleSystem>();
        particles.SetSize({0, 0});
        particles.SetDuration(0.5f);
        chip.SetActive(false);
        manager.smallPieces.push_back(chip.GetHandle());
    }
    // The pickaxe that strikes; its skeleton only keeps the hit's time and events.
    auto& hit = Parts::Box(cell, "Hit", {0, 0}, {Size, Size});
    auto& skeleton = hit.AddComponent<engine::anim::SkeletonGraphic>();
    skeleton.SetColor(engine::Color::White().WithAlpha(0));
    skeleton.SetData(HitSkeleton());
    auto& pick = Parts::Box(hit, "Pickaxe", {Size * 0.3f, Size * 0.3f}, {Size * 0.8f, Size * 0.8f});
    auto& pickImage = Parts::Panel(pick, {0.7f, 0.7f, 0.75f, 1});
    if (pickaxeSprite) {
        pickImage.SetSprite(pickaxeSprite);
        pickImage.SetColor(engine::Color::White());
    }
    pick.GetTransform().SetLocalRotationZ(30);
    // Stays hidden until PlayDestroyAnimation switches it on.
    hit.SetActive(false);
    manager.skeletonAnimationObject = hit.GetHandle();
    manager.skeletonAnimation = skeleton.HandleAs<engine::anim::SkeletonGraphic>();

    auto& view = cell.AddComponent<ArcheologyAnimatedFieldCellView>();
    view.AnimationManager = manager.HandleAs<ArcheologyAnimatedFieldCellViewDestroyAnimationManager>();
    view.GraphicsOrderer = cell.AddComponent<QF::Utils::GraphicsOrderers::GraphicsOrderer>()
                               .HandleAs<QF::Utils::GraphicsOrderers::GraphicsOrderer>();
    auto handle = view.HandleAs<ArcheologyAnimatedFieldCellView>();
    // The listener holds a handle, so a click that comes after the view is gone does nothing.
    cell.AddComponent<engine::ui::Button>().AddListener([handle] {
        if (auto* c = handle.Get()) c->OnPointerClick();
    });
    return view;
}

}  // namespace Dozered::Behaviour::Archeology
