#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/view/anim/DozeredAnimations.h"

namespace Dozered::Kitchen::View {

// The auto-cutting machine's cut: the cutter's work animation stretched over
// the cutting time, the cut marks changing skins in turn, and pieces falling
// when the marks are done. Between cuts the active cut mark cycles.
class AutoCuttingAnimationView : public BaseKitchenComponent {
public:
    enum class CutterAnimationType { Idle = 0, Work = 1 };
    struct CutterAnimationData {
        std::string AnimationIdle;
        std::string AnimationWork;
    };
    struct CutSkinGroup {
        std::vector<std::string> SkinNames;
    };

    // Pieces the pool holds at most; more are destroyed when released.
    static constexpr size_t MaxPooledPieces = 10000;

    engine::Handle<Mechanics::AutoCuttingMechanic> AutoCuttingMechanic;
    Models::UpgradeModel CutterUpgrade;
    std::shared_ptr<const engine::anim::SkeletonData> CutterSkeletalDataAsset;
    engine::Handle<SkeletalAnimationWrapper> CutterSkeletalAnimation;
    std::vector<CutterAnimationData> CutterAnimations;
    std::vector<engine::Handle<SkeletalAnimationWrapper>> CutPartsAnimation;
    std::vector<engine::Handle<SkeletalAnimationWrapper>> CutMarksAnimation;
    std::vector<CutSkinGroup> CutMarksSkins;
    float CutMarksInitialAppearanceDelay = 2;
    float CutMarksAnimationStartDelay = 5;
    std::string CutMarksEmptySkinName;
    int CutMarksSkinAmount = 0;
    float CutPartsSwitchInterval = 5;
    engine::Handle<SkeletalAnimationWrapper> PieceTemplate;
    engine::Handle<engine::GameObject> PieceStartFallingTransform;
    engine::Handle<engine::GameObject> PieceFallTargetTransform;
    int InitialPiecesPoolSize = 3;
    std::vector<std::string> PieceSkinNames;
    std::string PieceFallAnimationName;
    float PieceFallDuration = 0.5f;
    float PieceSpawnAndFallOffsetMin = 100;
    float PieceSpawnAndFallOffsetMax = 100;

    int RunOrder() const override { return 200; }
    void Init(KitchenStarterBase& starter) override;

    void PlayCutView();
    // The cutter back at rest: its idle animation, looping at its own pace.
    void PlayCutterIdle();
    void MoveToPreviousElement();
    void ChangeSkin();
    void DropPieces(int count);

    int ActiveCutMarkElementIndex() const { return _activeCutMarkElementIndex; }
    int CurrentCutMarkSkinIndex() const { return _currentCutMarkSkinIndex; }
    const CutterAnimationData* CurrentCutterAnimations() const { return _currentCutterAnimationData; }
    const std::shared_ptr<engine::tween::Sequence>& MarksChangingSequence() const { return _marksChangingSequence; }
    // Pieces falling now, and pieces waiting in the pool.
    size_t FallingPieces() const { return _falling; }
    size_t PooledPieces() const { return _piecesPool.size(); }
    const std::string& AnimationName(CutterAnimationType type) const;

protected:
    void OnDestroy() override;

private:
    void OnPauseChanged(const Events::OnPauseChanged& e);
    SkeletalAnimationWrapper* TakePiece();
    // A new inactive piece from the template.
    SkeletalAnimationWrapper* CreatePiece();
    void ReleasePiece(engine::Handle<SkeletalAnimationWrapper> piece);

    int _activeCutMarkElementIndex = 0;
    int _currentCutMarkSkinIndex = 0;
    std::shared_ptr<engine::tween::Sequence> _cuttingSequence;
    std::shared_ptr<engine::tween::Sequence> _marksChangingSequence;
    const CutterAnimationData* _currentCutterAnimationData = nullptr;
    std::vector<engine::Handle<SkeletalAnimationWrapper>> _piecesPool;
    size_t _falling = 0;
    struct MarkCompletion {
        engine::Handle<SkeletalAnimationWrapper> mark;
        uint64_t connection = 0;
    };
    std::vector<MarkCompletion> _markCompletions;
    MarkCompletion _cutterCompletion;
    QF::Events::Action<> _onCut;
    QF::Events::Action<> _onCutFinished;
    QF::Events::Action<Events::OnPauseChanged> _onPause;
};

}  // namespace Dozered::Kitchen::View
