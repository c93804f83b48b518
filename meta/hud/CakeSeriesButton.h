#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "core/view/AssetHolders.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "engine/anim/AnimationState.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "util/sound/SoundId.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Utils::ComponentWrappers::Skeletal {
class SkeletalGraphicsWrapper;
}
namespace Dozered::Economy::UI::Rewards {
class RewardsCollectionAnimator;
}

// The cake series' button on the meta screen and its animated parts: the icon
// with its ten-step bar, the icon's sounds, the bonus show (the cake flies over
// the darkened screen, its title pops letter by letter, and it lands on the
// play button), the patch on the play button while the bonus is on, and the
// doubling of the event items that fly while it is on.
namespace Dozered::Meta::Hud {

using SkeletalWrapper = Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;
using SoundPtr = std::shared_ptr<const Common::SoundId>;
using SequencePtr = std::shared_ptr<engine::tween::Sequence>;

struct CakeSeriesShow {
    // The series' length: the bar's maximum, the last item, the reset's start.
    static constexpr int ItemLimit = 10;
    // The points of an arc from start to end rising by height at its middle.
    static std::vector<engine::Vector3> Parabola(engine::Vector3 start, engine::Vector3 end, float height, int points);
    // The point at fraction t (0..1) along straight segments through the points, each an equal share.
    static engine::Vector3 AlongPolyline(const std::vector<engine::Vector3>& points, float t);
    // A tween moving the transform's local position along that polyline.
    static std::shared_ptr<engine::tween::Tween> FollowPolyline(engine::Transform& transform,
                                                                std::vector<engine::Vector3> points, float duration);
    static SoundPtr Sound(const std::string& id);
    // Plays a valid sound and notes its id.
    static void PlaySound(const SoundPtr& sound, std::vector<std::string>& played);
};

// A short burst of sparks: a few stars that spring out and fade. A looping
// one keeps bursting until stopped.
class CakeSparks : public engine::Component {
public:
    std::vector<engine::Handle<engine::ui::Image>> Stars;
    bool Loop = false;

    static CakeSparks& Build(engine::GameObject& parent, const std::string& name, float radius);
    void Play();
    void Stop();
    bool IsPlaying() const;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<CakeSparks>(*this); }

protected:
    void OnDestroy() override;

private:
    float _radius = 40;
    SequencePtr _burst;
};

// The patch on the play button while the bonus is on; one for the normal play
// button and one for the prestige round's.
class CakeSeriesButtonPatchAnimator : public engine::Component {
public:
    engine::Handle<engine::GameObject> PlayButton;
    engine::Handle<engine::GameObject> ButtonPatch;
    engine::Handle<SkeletalWrapper> ButtonPatchGlow;
    engine::Handle<CakeSparks> ButtonPatchSparks;
    engine::Handle<CakeSparks> ButtonPatchIconSparks;
    engine::Handle<engine::ui::Image> ButtonPatchBack;  // may be absent
    engine::Handle<engine::ui::Image> ButtonPatchIcon;

    // Builds the patch at the play button's top right corner, hidden.
    static CakeSeriesButtonPatchAnimator& Build(engine::GameObject& playButton, bool prestige);

    // The prestige round is moving to its next stage: the patch stays away.
    static bool IsPrestigeLapChangingStage();
    void Setup();
    void PlayActivationAnimation();
    void PlayDeactivationAnimation();
    bool IsPlaying() const;
    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnDestroy() override;

private:
    SequencePtr _buttonPatchSequence;
};

// Plays the sounds the icon's animation asks for by its events' names.
class CakeSeriesIconSoundManager : public engine::Component {
public:
    engine::Handle<SkeletalWrapper> IconAnimation;
    SoundPtr CakeDisappear = CakeSeriesShow::Sound("Cake_Disappear"), CakeMovement = CakeSeriesShow::Sound("Cake_Movement"),
             CakeJump = CakeSeriesShow::Sound("Cake_Jump"), LevelUp = CakeSeriesShow::Sound("Level_Up"),
             LevelReset = CakeSeriesShow::Sound("Level_Reset"), PlateMix = CakeSeriesShow::Sound("Plate_Mix"),
             EggAppear = CakeSeriesShow::Sound("Egg_Appear"), EggFly = CakeSeriesShow::Sound("Egg_Fly"),
             EggHit = CakeSeriesShow::Sound("Egg_Hit"), EggCrack = CakeSeriesShow::Sound("Egg_Crack"),
             EggBowl = CakeSeriesShow::Sound("Egg_Bowl");

    void Init();
    void HandlePlaySoundEvent(engine::anim::TrackEntry& entry, const engine::anim::AnimationEvent& event);
    // The sounds played, by id, in order.
    const std::vector<std::string>& Played() const { return _played; }
    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnDestroy() override { Unsubscribe(); }

private:
    void Unsubscribe();
    std::map<std::string, SoundPtr> _eventSounds;
    std::weak_ptr<engine::anim::AnimationState> _subscribedTo;
    uint64_t _subscription = 0;
    std::vector<std::string> _played;
};

// The show when the bonus switches on.
class CakeSeriesBonusActivationAnimator : public engine::Component {
public:
    static constexpr float ArcHeight = 500;
    static constexpr const char* TitleTextId = "Windows.CakeSeries.BonusTitle";

    engine::Handle<engine::GameObject> FlyingCake;
    // The title: one label per letter, so that each letter pops on its own.
    engine::Handle<engine::GameObject> FlyingCakeText;
    std::vector<engine::Handle<engine::ui::Text>> TitleLetters;
    engine::Handle<CakeSparks> FlyingCakeSparks;
    engine::Handle<SkeletalWrapper> FlyingCakeGlow;
    SoundPtr CakeFlyingToStopPoint = CakeSeriesShow::Sound("CakeSeries_FlyUp");
    SoundPtr CakeFlyingToEndPoint = CakeSeriesShow::Sound("CakeSeries_FlyDown");
    SoundPtr BonusTitleAppearing = CakeSeriesShow::Sound("CakeSeries_BonusTitle");
    engine::Handle<engine::GameObject> FlyStartPoint, FlyStopPoint, FlyEndPointNormal, FlyEndPointPrestige;
    engine::Handle<CakeSeriesButtonPatchAnimator> CakeSeriesNormalButtonPatchAnimator;
    engine::Handle<CakeSeriesButtonPatchAnimator> CakeSeriesPrestigeButtonPatchAnimator;
    engine::Handle<engine::ui::CanvasGroup> DarkOverlayCanvasGroup;

    void Init();
    void PlayBonusActivationAnimation();
    bool IsBonusActivationFlowRunning() const { return _running; }
    // Lays the title's letters out in a row from the text (the translation of TitleTextId).
    void SetTitle(const std::string& text);
    CakeSeriesButtonPatchAnimator* CurrentPatchAnimator() const;
    const std::vector<std::string>& Played() const { return _played; }
    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnDestroy() override;

private:
    void PlaySound(const SoundPtr& sound);
    void PlayTitleAnimation();
    engine::Vector3 Local(const engine::Handle<engine::GameObject>& point) const;
    bool _running = false;
    std::string _title;
    SequencePtr _bonusActivationSequence, _charSequence, _glowTurn;
    std::vector<SequencePtr> _charSequences;
    std::vector<std::string> _played;
};

// While the bonus is on, event items show with their count, the cake hits
// them, the count doubles, and then they fly to their target.
class CakeSeriesRewardsAnimator : public engine::Component {
public:
    engine::Handle<engine::GameObject> FlyingCake;
    engine::Handle<engine::GameObject> RewardItemsView;
    engine::Handle<engine::ui::Image> RewardItemSprite;
    engine::Handle<engine::ui::Text> RewardItemCounterText;
    engine::Handle<engine::GameObject> RewardPosition;
    engine::Handle<CakeSparks> RewardSparksEffect, CounterSparksEffect;
    engine::Handle<Economy::UI::Rewards::RewardsCollectionAnimator> RewardsCollectionAnimator;
    SoundPtr ItemAppear = CakeSeriesShow::Sound("CakeSeries_ItemAppear");
    SoundPtr ItemMultiply = CakeSeriesShow::Sound("CakeSeries_ItemMultiply");
    SoundPtr ItemFly = CakeSeriesShow::Sound("CakeSeries_ItemFly");

    void Init();
    // Completes when the whole show has played; a cancelled token kills it.
    engine::Task<void> PlayItemsReceiveAnimation(Common::SpriteRef rewardSprite,
                                                 engine::Handle<Economy::UI::Flying::FlyingRewardTarget> target,
                                                 Core::Config::RewardItemInfo itemInfo, engine::CancellationToken token);
    // The counter's number doubled; any other text stays as it is.
    static std::string Doubled(const std::string& counter);
    const std::vector<std::string>& Played() const { return _played; }
    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnDestroy() override;

private:
    void PlaySound(const SoundPtr& sound);
    void FlyItemView(size_t index, engine::Handle<Economy::UI::Flying::FlyingRewardTarget> target);
    SequencePtr _rewardSequence;
    std::vector<SequencePtr> _side;
    std::vector<std::string> _played;
};

// The icon (plate, eggs, cake) and its ten-step bar, and the flow that shows
// an item added or the count emptied.
class CakeSeriesProgressAnimator : public engine::Component {
public:
    static constexpr const char* InProgressTextId = "Windows.CascadeEventWindow.Progress";
    struct IconAnimationData {
        std::string IdleStart = "idle_start", IdleProgress = "idle_progress", IdleFinished = "idle_finished",
                    AddingFirstItem = "add_first", AddingRegularItem = "add_regular", AddingLastItem = "add_last",
                    ResetProgress = "reset";
    };

    std::vector<engine::Handle<engine::ui::Image>> ProgressBar;
    engine::Handle<engine::ui::Image> ProgressBarHighlight;
    engine::Handle<engine::ui::Text> ProgressText;
    engine::Handle<SkeletalWrapper> IconAnimation;
    IconAnimationData IconAnimations;
    engine::Handle<engine::GameObject> EggSpawnPoint;
    SoundPtr PlateMix = CakeSeriesShow::Sound("Plate_Mix");
    SoundPtr CakeJump = CakeSeriesShow::Sound("Cake_Jump");
    engine::Handle<Hud::CakeSeriesBonusActivationAnimator> CakeSeriesBonusActivationAnimator;
    engine::Handle<CakeSeriesButtonPatchAnimator> CakeSeriesNormalButtonPatchAnimator;
    engine::Handle<CakeSeriesButtonPatchAnimator> CakeSeriesPrestigeButtonPatchAnimator;
    bool IsIconFlowRunning = false;

    // The icon's animations, their pictures and the events its sounds follow.
    static std::shared_ptr<const engine::anim::SkeletonData> BuildIconData(const IconAnimationData& names);

    void SetupIconView();
    void SetupProgressBar();
    void UpdateProgressBar(float currentItems, int maxItems);
    void PlayEventAnimationFlow(int32_t currentEventItemsCount, int32_t futureEventItemsCount);
    void PlayAddingAnimation(int32_t future);
    void PlayResetAnimation(int32_t future);
    void PlayIdleSound(int32_t future);
    void PlayProgressBarAnimation(bool isLevelWon);
    void OverrideEggBoneStartPosition();
    CakeSeriesButtonPatchAnimator* CurrentPatchAnimator() const;
    // The icon's animation now, and every animation and sound the flow played (in order).
    const std::string& CurrentIconAnimation() const { return _iconAnimation; }
    const std::vector<std::string>& Played() const { return _played; }
    int ShownItems() const { return _shownItems; }
    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnDestroy() override;

private:
    void PlayIcon(const std::string& name, bool loop);
    void PlaySound(const SoundPtr& sound);
    SequencePtr _iconFlowSequence, _progressBarSequence;
    std::string _iconAnimation;
    std::vector<std::string> _played;
    int _shownItems = -1;
};

// The series' button on the meta screen, shown while the series is unlocked;
// a tap opens its window.
class CakeSeriesButton : public Economy::UI::Flying::FlyingRewardTarget {
public:
    // Far enough right to leave the screen from the icon column.
    static constexpr float SlideOutDistance = 200;
    engine::Handle<engine::ui::Button> MetaButton;
    engine::Handle<engine::GameObject> Face;
    engine::Handle<engine::GameObject> BonusMark;
    engine::Handle<Hud::CakeSeriesProgressAnimator> CakeSeriesProgressAnimator;
    engine::Handle<Hud::CakeSeriesIconSoundManager> CakeSeriesIconSoundManager;
    engine::Handle<Hud::CakeSeriesBonusActivationAnimator> CakeSeriesBonusActivationAnimator;
    engine::Handle<Hud::CakeSeriesRewardsAnimator> CakeSeriesRewardsAnimator;

    // Builds the drawn button under the parent (meta canvas pixels).
    static CakeSeriesButton& Build(engine::GameObject& parent);
    // Builds the bonus show and the doubling show over the whole canvas (call
    // after everything else on it, so they draw on top) and the patches on the play button.
    void BuildShows(engine::GameObject& canvas, engine::GameObject& playButton);
    static CakeSeriesButton* Find();

    void Init();
    void UpdateView();
    // Plays the flow from the shown count to the future count, then commits it.
    void ProcessEventItems();
    bool IsFlowRunning() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Dress();
    int _shownCount = -1;
    int _shownState = -1;
    bool _initialised = false;
    bool _dressed = false;
};

}  // namespace Dozered::Meta::Hud
