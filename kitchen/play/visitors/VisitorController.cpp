/*
 * Runs the figure side of a seat. SpawnVisitor takes a figure from the pool, hands it to the
 * walk-in mover and returns a promise that resolves when the walk ends. ReturnBack passes the same
 * figure to a walk-out mover, whose completion puts it back in the pool. _currentVisitor marks the
 * figure that moods and ReturnBack act on; it is cleared once the figure starts to leave. Movers
 * are child objects created on first need and kept for later walks.
 */
#include "kitchen/play/visitors/VisitorController.h"

#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"
#include "progress/controller/PauseController.h"

namespace Dozered::Kitchen::Visitor {

// Copies the tuning values and the side; the copy starts without a pool, layer offsets, movers or
// a figure.
std::shared_ptr<engine::Component> VisitorController::Clone() const {
    auto copy = std::make_shared<VisitorController>();
    copy->MoveYDistance = MoveYDistance;
    copy->ComeInStepCount = ComeInStepCount;
    copy->ComeOutStepCount = ComeOutStepCount;
    copy->WalkEase = WalkEase;
    copy->WalkDuration = WalkDuration;
    copy->Left = Left;
    return copy;
}

void VisitorController::PostInit(KitchenStarterBase&) {
    if (Object()) Object()->SetActive(false);
}

float VisitorController::TimeScale() {
    auto* pause = ::Dozered::Core::Controller::PauseController::Instance();
    return pause ? pause->CurTimeScale() : 1.0f;
}

// The scale is pushed on each update because a new walk replaces the sequences, and the new ones
// have not been given it yet.
void VisitorController::Update() {
    const float scale = TimeScale();
    if (_comeInMover) _comeInMover->SetupTimeScale(scale);
    for (auto& mover : _comeOutMovers)
        if (mover) mover->SetupTimeScale(scale);
}

template <typename M>
M& VisitorController::MakeMover(const char* name) {
    engine::GameObject& object = engine::Engine::Current().GetWorld().CreateObject(name, Object()->GetScene());
    object.SetParent(Object());
    // A rectangle of its own keeps the figure under it placed from the mover.
    object.AddComponent<engine::RectTransform>();
    object.GetTransform().SetLocalPosition({0, 0, 0});
    object.GetTransform().SetLocalScale({1, 1, 1});
    return object.AddComponent<M>();
}

BaseVisitorMover* VisitorController::GetOrCreateComeInMover() {
    if (_comeInMover) return _comeInMover.Get();
    if (!Object()) return nullptr;
    auto& mover = MakeMover<VisitorComeInMover>("[ComeInMover]");
    // The settings are read once, here: a step count or ease changed later does not reach a mover
    // that already exists.
    mover.Init(static_cast<float>(ComeInStepCount), MoveYDistance, static_cast<float>(DistanceStart), WalkEase);
    mover.VisitorsHolder = LayerOffsets;
    _comeInMover = mover.HandleAs<BaseVisitorMover>();
    return &mover;
}

BaseVisitorMover* VisitorController::GetOrCreateComeOutMover() {
    // Dead handles go first, since the loop below dereferences the rest unchecked.
    std::erase_if(_comeOutMovers, [](const auto& m) { return !m; });
    for (auto& mover : _comeOutMovers)
        if (!mover->IsPlaying()) return mover.Get();
    if (!Object()) return nullptr;
    // No idle mover is left, so another is added and several figures can be leaving at once.
    auto& mover = MakeMover<VisitorComeOutMover>("[ComeOutMover]");
    mover.Init(static_cast<float>(ComeOutStepCount), MoveYDistance, DistanceEnd, WalkEase);
    mover.VisitorsHolder = LayerOffsets;
    _comeOutMovers.push_back(mover.HandleAs<BaseVisitorMover>());
    return &mover;
}

void VisitorController::ResetVisitor(const engine::Handle<VisitorViewPoolItem>& figure) {
    if (figure && !figure->IsInPool()) figure->ReturnToPool();
}

void VisitorController::ResetCurrentVisitor() {
    ResetVisitor(_currentVisitor);
    _currentVisitor = {};
}

engine::Promise<> VisitorController::SpawnVisitor(bool force) {
    if (auto* pool = Pool.Get()) return SpawnVisitor(*pool, force);
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Visitor, Object(), "No visitor pool for the seat");
    _spawnPromise = engine::Promise<>::Resolved();
    return *_spawnPromise;
}

engine::Promise<> VisitorController::SpawnVisitor(PoolVisitorView& pool, bool force) {
    _spawnPromise = engine::Promise<>();
    // The previous figure, if it was not sent out by ReturnBack, goes to the pool before a new one
    // is taken.
    ResetCurrentVisitor();
    BaseVisitorMover* mover = GetOrCreateComeInMover();
    VisitorViewPoolItem* figure = mover ? pool.GetItem(mover->Object(), true) : nullptr;
    if (!figure) {
        // Nobody to walk in: the seat goes on as if the visitor had arrived.
        _spawnPromise->Resolve();
        return *_spawnPromise;
    }
    // Stays hidden until the first callback of the walk switches it on.
    figure->Object()->SetActive(false);
    _currentVisitor = figure->HandleAs<VisitorViewPoolItem>();
    const float duration = force ? 0.0f : WalkDuration;
    const float seatX = GetTransform().LocalPosition().x;
    // The start is local to this object, and the walk ends at local x 0. A left seat at x -300
    // starts at -300 - 1700 = -2000, a right seat at 300 starts at 2000.
    const engine::Vector3 start{Left ? seatX - DistanceStart : seatX + DistanceStart, 0, 0};
    engine::Promise<> promise = *_spawnPromise;
    // CloseOrder may resolve the promise while the figure is still walking, hence the pending
    // check at the end of the walk.
    mover->Play(start, *figure, Left, duration, [promise]() mutable {
        if (promise.IsPending()) promise.Resolve();
    });
    Show();
    return *_spawnPromise;
}

void VisitorController::ShowEmotion(VisitorEmotionType type) {
    if (!_currentVisitor) return;
    if (auto* view = _currentVisitor->View()) view->ShowEmotion(type, Left);
}

void VisitorController::ReturnBack() {
    if (!_currentVisitor) return;
    BaseVisitorMover* in = GetOrCreateComeInMover();
    BaseVisitorMover* out = GetOrCreateComeOutMover();
    if (!in || !out) return;
    engine::Handle<VisitorViewPoolItem> figure = _currentVisitor;
    // Both movers are children of this object, so the local position of one fits the other; a
    // figure still on its way in leaves from where it is.
    out->Play(in->GetTransform().LocalPosition(), *figure, Left, WalkDuration, [figure] { ResetVisitor(figure); });
    // Must be cleared, or the next SpawnVisitor would pull the leaving figure off the screen
    // through ResetCurrentVisitor.
    _currentVisitor = {};
}

void VisitorController::PauseWalkAnimation() {
    if (_comeInMover) _comeInMover->Pause();
    for (auto& mover : _comeOutMovers)
        if (mover) mover->Pause();
}

void VisitorController::ResumeWalkAnimation() {
    if (_comeInMover) _comeInMover->Play();
    for (auto& mover : _comeOutMovers)
        if (mover) mover->Play();
}

}  // namespace Dozered::Kitchen::Visitor
