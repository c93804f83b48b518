#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/visitors/VisitorMovers.h"
#include "kitchen/play/visitors/VisitorView.h"

namespace Dozered::Kitchen::Visitor {

// Puts a visitor figure on its seat: walks a random figure of the pool in from
// the seat's side, shows its mood, and walks it out on the far side when the
// order is over, so the seat can take the next visitor at once.
class VisitorController : public BaseKitchenComponent {
public:
    static constexpr int DistanceStart = 1700;
    static constexpr float DistanceEnd = 2500.0f;

    float MoveYDistance = 50;
    int ComeInStepCount = 2;
    int ComeOutStepCount = 2;
    engine::tween::Ease WalkEase = engine::tween::Ease::InOutSine;
    float WalkDuration = 3;
    // The seat is in the first half of the holder's seats (set by the seat's order controller).
    bool Left = true;
    // The holder's sorting offsets of leaving figures; none gives every one -100.
    ComeOutLayerOffsets* LayerOffsets = nullptr;
    // The visitors holder's figures, taken by SpawnVisitor(force).
    engine::Handle<PoolVisitorView> Pool;

    void Init(KitchenStarterBase&) override {}
    // Hidden until the first visitor.
    void PostInit(KitchenStarterBase&) override;

    void SetLeft(bool left) { Left = left; }
    // Brings a figure of the pool in; resolves when it stands at the seat.
    engine::Promise<> SpawnVisitor(bool force);
    engine::Promise<> SpawnVisitor(PoolVisitorView& pool, bool force);
    // The walk in under way (pending) or done; none before the first visitor.
    engine::Promise<>* SpawnPromise() { return _spawnPromise ? &*_spawnPromise : nullptr; }
    // Plays the mood's animation only when the mood changes.
    void ShowEmotion(VisitorEmotionType type);
    // Walks the seated figure out on the far side.
    void ReturnBack();
    void PauseWalkAnimation();
    void ResumeWalkAnimation();
    BaseVisitorMover* ComeInMover() { return GetOrCreateComeInMover(); }
    BaseVisitorMover* ComeOutMover() { return GetOrCreateComeOutMover(); }
    void ResetCurrentVisitor();
    VisitorViewPoolItem* CurrentVisitor() const { return _currentVisitor.Get(); }
    size_t ComeOutMoverCount() const { return _comeOutMovers.size(); }
    // The game's time scale; 1 without a pause controller.
    static float TimeScale();

    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void Update() override;

private:
    BaseVisitorMover* GetOrCreateComeInMover();
    BaseVisitorMover* GetOrCreateComeOutMover();
    static void ResetVisitor(const engine::Handle<VisitorViewPoolItem>& figure);
    template <typename M>
    M& MakeMover(const char* name);

    engine::Handle<VisitorViewPoolItem> _currentVisitor;
    engine::Handle<BaseVisitorMover> _comeInMover;
    std::vector<engine::Handle<BaseVisitorMover>> _comeOutMovers;
    std::optional<engine::Promise<>> _spawnPromise;
};

}  // namespace Dozered::Kitchen::Visitor
