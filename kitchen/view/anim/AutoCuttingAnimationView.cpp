/*
 * Shows a machine's cut as it happens. The mechanic's start event leads to PlayCutView, which fits
 * the work animation to the cutting time, steps the active mark through its skins and then drops
 * pieces; its finish event leads to PlayCutterIdle. A separate repeating sequence moves the active
 * mark, so marks and cuts share the two index fields. Pieces come from a pool, fall along a tween
 * and go back to it. Init makes the subscriptions, connections and sequences, and OnDestroy has to
 * undo them because their callbacks hold this view.
 */
#include "kitchen/view/anim/AutoCuttingAnimationView.h"

#include <algorithm>
#include <random>

#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "util/extensions/RandomExtension.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::View {

using QF::Events::EventManager;
using QF::Utils::Logger::Log;
using Utils::TweenHelper;

namespace {

constexpr int CutterLogTag = 121;
// Lower bound for the divisor in PlayCutView: a cut of no time plays a one-second work animation
// five times as fast instead of dividing by zero.
constexpr float ShortestCut = 0.2f;

// Null when the wrapper, its animation or its state is missing, so callers test a single pointer.
engine::anim::AnimationState* StateOf(SkeletalAnimationWrapper* wrapper) {
    auto* animation = wrapper ? wrapper->Animation() : nullptr;
    return animation ? animation->State() : nullptr;
}

}  // namespace

void AutoCuttingAnimationView::Init(KitchenStarterBase&) {
    if (auto* mechanic = AutoCuttingMechanic.Get()) {
        // The delegates stay in members because OnDestroy has to pass the same ones to
        // Unsubscribe.
        _onCut = QF::Events::Action<>::Bind(this, &AutoCuttingAnimationView::PlayCutView);
        mechanic->OnCutInitialized.Subscribe(this, _onCut);
        // The cut over, the cutter rests again; the cut ends in engine time, so also while the game stands still.
        _onCutFinished = QF::Events::Action<>::Bind(this, &AutoCuttingAnimationView::PlayCutterIdle);
        mechanic->OnCutFinished.Subscribe(this, _onCutFinished);
    }
    _onPause = QF::Events::Action<Events::OnPauseChanged>::Bind(this, &AutoCuttingAnimationView::OnPauseChanged);
    EventManager::Subscribe<Events::OnPauseChanged>(this, _onPause);

    const int level = CurrentUpgradeLevel(CutterUpgrade.ToString(), -1);
    if (!CutterAnimations.empty()) {
        const int count = static_cast<int>(CutterAnimations.size());
        if (level < 0 || level >= count)
            Log::TraceErrorFormat(CutterLogTag, "[AnimationCuttingView] Unsupported cutter level '{0}' for upgrade '{1}'.", level,
                                  CutterUpgrade.ToString());
        // An unsupported level is logged but still gets a look: with three entries, level 5 uses
        // the last and -1 the first. The pointer leads into CutterAnimations, so that vector must
        // not grow or be replaced after Init.
        _currentCutterAnimationData = &CutterAnimations[static_cast<size_t>(std::clamp(level, 0, count - 1))];
    }

    // A work animation that runs out without its cut ending (an instant cut, a cut dropped with the board) rests too.
    if (auto* cutter = CutterSkeletalAnimation.Get(); cutter && cutter->Animation()) {
        // The callback holds a handle and looks the cutter up again, since the wrapper may be gone
        // by the time an animation completes.
        engine::Handle<SkeletalAnimationWrapper> handle = CutterSkeletalAnimation;
        const auto connection = cutter->Animation()->AnimationCompleted.Connect([this, handle](engine::anim::TrackEntry& done) {
            auto* state = StateOf(handle.Get());
            // Only the work animation that is still current on track 0 counts. Without the test, a
            // completed idle loop or an entry already replaced would also ask for the idle
            // animation.
            if (state && state->GetCurrent(0) == &done && done.GetAnimation().name == AnimationName(CutterAnimationType::Work))
                PlayCutterIdle();
        });
        _cutterCompletion = {handle, connection};
    }

    for (size_t i = 0; i < CutMarksAnimation.size(); ++i) {
        auto* mark = CutMarksAnimation[i].Get();
        auto* state = StateOf(mark);
        engine::anim::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
        if (!entry) continue;
        // Staggers the marks along their animations: with the default values the first three start
        // at 2, 7 and 12 seconds of track time. A mark without a current entry is skipped but
        // still uses up its index, so the others keep their offsets.
        entry->SetTrackTime(CutMarksInitialAppearanceDelay + CutMarksAnimationStartDelay * static_cast<float>(i));
        engine::Handle<SkeletalAnimationWrapper> handle = CutMarksAnimation[i];
        const std::string empty = CutMarksEmptySkinName;
        const auto connection = mark->Animation()->AnimationCompleted.Connect([handle, entry, empty](engine::anim::TrackEntry& done) {
            // The stored entry is only compared by address, so the completion of another animation
            // on this mark leaves its skin alone. When the watched one completes, the mark goes
            // back to its empty skin.
            if (&done == entry)
                if (auto* m = handle.Get()) m->SetupSkin(empty);
        });
        _markCompletions.push_back({handle, connection});
    }
    _activeCutMarkElementIndex = 0;
    _cuttingSequence = TweenHelper::CreateSequence(this);
    // The interval comes before the callback, so the first mark stays active for a full interval
    // before the first move.
    _cuttingSequence->AppendInterval(CutPartsSwitchInterval);
    _cuttingSequence->AppendCallback([this] { MoveToPreviousElement(); });
    _cuttingSequence->SetLoops(-1, engine::tween::LoopType::Restart);

    // Fills the pool ahead of the first cut. Without a template CreatePiece returns null and the
    // pool stays empty.
    for (int i = 0; i < InitialPiecesPoolSize; ++i)
        if (auto* piece = CreatePiece()) ReleasePiece(piece->HandleAs<SkeletalAnimationWrapper>());
}

const std::string& AutoCuttingAnimationView::AnimationName(CutterAnimationType type) const {
    // The method returns a reference, so the empty name needs storage that outlives the call. It
    // stands for "no cutter data chosen", which PlayCutterIdle takes as nothing to play.
    static const std::string none;
    if (!_currentCutterAnimationData) return none;
    return type == CutterAnimationType::Work ? _currentCutterAnimationData->AnimationWork : _currentCutterAnimationData->AnimationIdle;
}

void AutoCuttingAnimationView::MoveToPreviousElement() {
    const int count = static_cast<int>(CutMarksAnimation.size());
    // Walks backwards and wraps: with four marks the index goes 0, 3, 2, 1, 0. Without marks it
    // turns negative, which ChangeSkin rejects.
    _activeCutMarkElementIndex = (_activeCutMarkElementIndex == 0 ? count : _activeCutMarkElementIndex) - 1;
    // The new mark begins with its first skin. If the move comes during a cut, the remaining steps
    // of that cut go to the new mark.
    _currentCutMarkSkinIndex = 0;
}

void AutoCuttingAnimationView::PlayCutView() {
    // Without a mechanic the time is zero, which takes the instant path below.
    const float cuttingTime = AutoCuttingMechanic ? AutoCuttingMechanic->CuttingTime : 0.0f;
    if (auto* cutter = CutterSkeletalAnimation.Get()) {
        const std::string& name = AnimationName(CutterAnimationType::Work);
        cutter->SetupAnimation(name, false, 0);
        const auto data = CutterSkeletalDataAsset ? CutterSkeletalDataAsset : cutter->SkeletalDataAsset();
        const auto* animation = data ? data->FindAnimation(name) : nullptr;
        // Stretches one pass of the animation over the cut: a one-second animation and a
        // four-second cut give a scale of 0.25. If the animation isn't found in the data there is
        // no length to work from, and the scale stays as it was.
        if (animation) cutter->SetupTimeScale(animation->duration / std::max(cuttingTime, ShortestCut));
    }

    _marksChangingSequence = TweenHelper::ReplaceSequence(this, _marksChangingSequence, true, false);
    const int steps = CutMarksSkinAmount;
    // A cut that takes no time shows its marks and drops its pieces at once.
    if (cuttingTime <= 0) {
        for (int i = 0; i < steps; ++i) ChangeSkin();
        DropPieces(InitialPiecesPoolSize);
        return;
    }
    for (int i = 0; i < steps; ++i) {
        // Each skin change stands before its interval, so the first shows as soon as the sequence
        // runs and the last is held for an interval before the pieces fall.
        _marksChangingSequence->AppendCallback([this] { ChangeSkin(); });
        _marksChangingSequence->AppendInterval(cuttingTime / (2.0f * static_cast<float>(steps)));
    }
    // As many pieces fall per cut as the pool was first filled with, so raising
    // InitialPiecesPoolSize also makes each cut drop more.
    _marksChangingSequence->OnComplete([this] { DropPieces(InitialPiecesPoolSize); });
    _marksChangingSequence->SetTimeScale(1.0f / cuttingTime);
    _marksChangingSequence->Play();
}

void AutoCuttingAnimationView::PlayCutterIdle() {
    auto* cutter = CutterSkeletalAnimation.Get();
    const std::string& name = AnimationName(CutterAnimationType::Idle);
    if (!cutter || name.empty()) return;
    // Both the mechanic's finish event and the completed work animation lead here, so the second
    // call must not restart an idle loop that is already running.
    if (auto* state = StateOf(cutter); state && state->GetCurrent(0) && state->GetCurrent(0)->GetAnimation().name == name) return;
    cutter->SetupAnimation(name, true, 0);
    // The work animation left its stretched speed on the wrapper; idle has to go back to normal
    // pace.
    cutter->SetupTimeScale(1);
}

void AutoCuttingAnimationView::ChangeSkin() {
    // With an amount of 2, two calls show skins 0 and 1 and a third does nothing until
    // MoveToPreviousElement sets the index back to 0.
    if (_currentCutMarkSkinIndex >= CutMarksSkinAmount) return;
    if (_activeCutMarkElementIndex < 0 || _activeCutMarkElementIndex >= static_cast<int>(CutMarksSkins.size())) return;
    const auto& skins = CutMarksSkins[static_cast<size_t>(_activeCutMarkElementIndex)].SkinNames;
    if (_currentCutMarkSkinIndex >= static_cast<int>(skins.size())) return;
    if (_activeCutMarkElementIndex < static_cast<int>(CutMarksAnimation.size()))
        if (auto* mark = CutMarksAnimation[static_cast<size_t>(_activeCutMarkElementIndex)].Get())
            mark->SetupSkin(skins[static_cast<size_t>(_currentCutMarkSkinIndex)]);
    // The step counts even when the mark's object is gone or the group has no mark, so the index
    // follows the cut and not what could be drawn.
    ++_currentCutMarkSkinIndex;
}

SkeletalAnimationWrapper* AutoCuttingAnimationView::TakePiece() {
    // Takes from the back and throws away handles whose piece has been destroyed, until a live one
    // turns up or the pool is empty.
    while (!_piecesPool.empty()) {
        auto handle = _piecesPool.back();
        _piecesPool.pop_back();
        if (auto* piece = handle.Get()) {
            if (piece->Object()) piece->Object()->SetActive(true);
            return piece;
        }
    }
    // A drained pool grows by one new piece, which CreatePiece hands over inactive. The result is
    // null without a template, so callers must check it.
    auto* piece = CreatePiece();
    if (piece && piece->Object()) piece->Object()->SetActive(true);
    return piece;
}

SkeletalAnimationWrapper* AutoCuttingAnimationView::CreatePiece() {
    auto* piece = PieceTemplate.Get();
    if (!piece || !piece->Object()) return nullptr;
    engine::GameObject& copy = engine::Engine::Current().GetWorld().Instantiate(*piece->Object(), nullptr);
    // Keeps the copy out of sight until TakePiece activates it.
    copy.SetActive(false);
    return copy.GetComponent<SkeletalAnimationWrapper>();
}

void AutoCuttingAnimationView::ReleasePiece(engine::Handle<SkeletalAnimationWrapper> handle) {
    auto* piece = handle.Get();
    if (!piece || !piece->Object()) return;
    // Tested before adding, so the pool can't exceed the cap; a piece over it is destroyed instead
    // of stored.
    if (_piecesPool.size() >= MaxPooledPieces) {
        engine::Engine::Current().GetWorld().Destroy(*piece->Object());
        return;
    }
    piece->Object()->SetActive(false);
    _piecesPool.push_back(handle);
}

void AutoCuttingAnimationView::DropPieces(int count) {
    auto* start = PieceStartFallingTransform.Get();
    auto* target = PieceFallTargetTransform.Get();
    if (!start || !target) return;
    // The minimum is negated here, so both limits are given as positive distances: 100 and 100
    // spread the pieces from -100 to 100 on each axis.
    std::uniform_real_distribution<float> offset(-PieceSpawnAndFallOffsetMin, PieceSpawnAndFallOffsetMax);
    auto& random = Utils::RandomExtension::Generator();
    for (int i = 0; i < count; ++i) {
        auto* piece = TakePiece();
        if (!piece) return;
        engine::Transform& transform = piece->GetTransform();
        const engine::Vector3 from = start->GetTransform().Position();
        transform.SetPosition(from);
        if (!PieceSkinNames.empty()) piece->SetupSkin(Utils::RandomExtension::GetRandomElement(PieceSkinNames, std::string()));
        piece->SetupAnimation(PieceFallAnimationName, false, 0);
        // Separate random offsets for the start and the end of the path, so pieces dropped
        // together don't follow the same line.
        const engine::Vector3 r1{offset(random), offset(random), 0};
        const engine::Vector3 r2{offset(random), offset(random), 0};
        const engine::Vector3 to = target->GetTransform().Position();
        auto fall = engine::tween::DOPath(transform, {from + r1, engine::Vector3{to.x + r2.x, to.y + r2.y, 0}}, PieceFallDuration, 10);
        fall->SetEase(engine::tween::Ease::InSine);
        // Raised before the fall and lowered on its completion, so FallingPieces counts pieces in
        // the air. The count drops even if the piece has been destroyed meanwhile, when
        // ReleasePiece does nothing.
        ++_falling;
        auto handle = piece->HandleAs<SkeletalAnimationWrapper>();
        fall->OnComplete([this, handle] {
            --_falling;
            ReleasePiece(handle);
        });
    }
}

// Stops the cut parts, the cycling of the active mark and the mark animations. The cutter and the
// mark-changing sequence are left running, because a cut goes on in engine time during the pause.
void AutoCuttingAnimationView::OnPauseChanged(const Events::OnPauseChanged& e) {
    for (const auto& handle : CutPartsAnimation)
        if (auto* part = handle.Get()) part->SetupPause(e.IsPaused);
    if (_cuttingSequence) e.IsPaused ? _cuttingSequence->Pause() : _cuttingSequence->Play();
    // A zero time scale freezes a mark where it is, so the stagger set in Init survives the pause.
    for (const auto& handle : CutMarksAnimation)
        if (auto* state = StateOf(handle.Get())) state->SetTimeScale(e.IsPaused ? 0.0f : 1.0f);
}

void AutoCuttingAnimationView::OnDestroy() {
    // The mechanic may already be gone, and the delegate is unset if Init found no mechanic, so
    // both are tested.
    if (auto* mechanic = AutoCuttingMechanic.Get(); mechanic && _onCut) mechanic->OnCutInitialized.Unsubscribe(_onCut);
    if (auto* mechanic = AutoCuttingMechanic.Get(); mechanic && _onCutFinished) mechanic->OnCutFinished.Unsubscribe(_onCutFinished);
    if (auto* cutter = _cutterCompletion.mark.Get(); cutter && cutter->Animation())
        cutter->Animation()->AnimationCompleted.Disconnect(_cutterCompletion.connection);
    _cutterCompletion = {};
    if (_onPause) EventManager::Unsubscribe<Events::OnPauseChanged>(_onPause);
    for (const auto& completion : _markCompletions)
        if (auto* mark = completion.mark.Get(); mark && mark->Animation())
            mark->Animation()->AnimationCompleted.Disconnect(completion.connection);
    _markCompletions.clear();
    // The callbacks of both sequences capture this view, so they are reset before it goes away.
    _cuttingSequence = TweenHelper::ResetSequence(_cuttingSequence, true, false);
    _marksChangingSequence = TweenHelper::ResetSequence(_marksChangingSequence, true, false);
    BaseKitchenComponent::OnDestroy();
}

}  // namespace Dozered::Kitchen::View
