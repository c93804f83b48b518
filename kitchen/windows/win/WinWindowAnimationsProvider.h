/*
 * Holds handles to the moving parts of the win window and declares the coroutines that show them
 * stage by stage. The layout builder fills the handles and the saved positions, and calls Deinit
 * as its last step. PlayShowAnimation starts the whole show; its private stages work from the show
 * parameters and a Counts value, and the Instant functions take the same two. Skipping and the
 * closed-up card are kept as member flags, which callers can read but not set.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "kitchen/level/flows/WinWindowShowParams.h"
#include "kitchen/windows/accuracy/WinWindowAccuracyGameBlock.h"
#include "kitchen/windows/widgets/BasicInOutAnimationEffect.h"
#include "kitchen/windows/win/WinWindowBonusMessageAnimationProvider.h"
#include "kitchen/windows/win/WinWindowRewardItemView.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Kitchen::Windows {

// The staged presentation of a won level's rewards on the win window:
// fireworks, header, coin and event counters, the first-try and prestige
// bonuses, then the slide-in of the accuracy game. It grants nothing.
class WinWindowAnimationsProvider : public engine::Component, public engine::input::PointerHandler {
public:
    using ShowParams = Manager::WinWindowShowParams;
    using Skeletal = Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;
    using InOutEffect = ::Dozered::Common::UI::SkeletalGraphicsInOutEffect;

    static constexpr const char* FirstTryPopupTextId = "Windows.WinWindow.FirstTry";
    static constexpr const char* AccuracyGamePopupTextId = "Windows.WinWindow.SkillCheckPopup";
    // An integer in milliseconds, while the delay and duration fields below are floats in seconds;
    // the two must not be mixed without converting.
    static constexpr int AfterAccuracyGameAnimationDelay = 600;  // milliseconds

    // The built-in layout leaves this handle empty, as it does Confetti, FireworksAnimation,
    // HeaderAnimationBlock and CupsAnimations, so an empty handle is an ordinary state here.
    engine::Handle<Skeletal> ExplosionAnimationWrapper;
    float FireworksAnimationDelaySec = 0.5f;
    engine::Handle<engine::anim::ParticleSystem> Confetti;
    engine::Handle<Skeletal> FireworksAnimation;
    engine::Handle<engine::RectTransform> RootNode;
    float HeaderTextAppearingDelaySec = 0.3f;
    float HeaderTextAppearingDurationSec = 0.5f;
    float HeaderAnimationBlockDelaySec = 0.5f;
    engine::Handle<InOutEffect> HeaderAnimationBlock;
    engine::Handle<engine::ui::CanvasGroup> TitleCanvasGroup;
    float MoneyIncomeMovementDuration = 0.5f;
    engine::Handle<WinWindowRewardItemView> MoneyIncomeItemView;
    // The layout sets this 450 units to the left of the coin counter's first place: from x 0 to x
    // -450, the mirror of the event counter at x 450.
    engine::Vector3 Money2RewardsEndPoint{};
    engine::Handle<WinWindowRewardItemView> EventItemView;
    engine::Handle<Windows::EventItemIconView> EventItemIconView;
    engine::Handle<WinWindowRewardItemView> TournamentItemView;
    std::vector<engine::Handle<InOutEffect>> CupsAnimations;
    engine::Handle<WinWindowBonusMessageAnimationProvider> BonusMessageAnimationProvider;
    engine::Handle<WinWindowPrestigeBonusMessageAnimationProvider> PrestigeBonusMessageAnimationProvider;
    engine::Handle<WinWindowAccuracyGameBlock> AccuracyGameBlock;
    // The game block's local position as the layout placed it, saved before any slide moves the
    // block.
    engine::Vector3 AccuracyGameBlockPosition{};
    engine::Handle<engine::GameObject> ButtonsRoot;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> GetIncomeButton;
    // While the accuracy game is hidden the card closes up over its place: what stands under the
    // game (the buttons) rises to CardGapUnderCounters under the lowest counter shown, the card's
    // parts grow shorter by as much (their tops kept), and the root comes down by half of it, to
    // stay centred.
    std::vector<engine::Handle<engine::RectTransform>> CardParts;
    std::vector<engine::Handle<engine::RectTransform>> UnderGameParts;
    float CardGapUnderCounters = 140;
    bool IsCardFitted() const { return _cardFitted; }

    // The parameters come by value and so live in the coroutine's own frame across its waits. The
    // private stages that take them by const reference need their caller to keep them alive until
    // the stage has finished.
    engine::Task<> PlayShowAnimation(ShowParams showParams, engine::CancellationToken token = {});
    engine::Task<> PlayAfterAccuracyGameButtonAnimation(float multiplier, int32_t totalCoins,
                                                        engine::CancellationToken token = {});
    void ForceDisableAccuracyGame();
    void Deinit();
    // Starting state and cleaned-up state are the same, so one reset serves both.
    void Init() { Deinit(); }

    void OnPointerClick(const engine::input::PointerEventData&) override;
    bool IsAnimationSkippingEnabled() const { return _isAnimationSkippingEnabled; }

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<WinWindowAnimationsProvider>(*this);
    }

private:
    // Declared here and defined elsewhere: the functions below may name it by value in their
    // declarations, but a body or a call needs the full type.
    struct Counts;
    engine::Task<> PlayFireworksEffects(engine::CancellationToken token);
    engine::Task<> PlayHeaderViewAnimation(engine::CancellationToken token);
    engine::Task<> PlayEventItemsAppearAnimations(Counts counts, engine::CancellationToken token);
    engine::Task<> PlayTournamentItemsAppearAnimations(Counts counts, engine::CancellationToken token);
    engine::Task<> PlayFirstTryRewardsAnimations(const ShowParams& params, Counts counts);
    engine::Task<> PlayPrestigeRewardsAnimation(const ShowParams& params, Counts counts,
                                                std::function<void()> outAnimationStartCallback,
                                                engine::CancellationToken token);
    engine::Task<> PlayCupsAnimations(int32_t trophies, engine::CancellationToken token);
    engine::Task<> PlayAccuracyGameAppearAnimation();
    void InstantAddLevelCoins(const ShowParams& params, Counts counts);
    void InstantAddLevelEventItems(const ShowParams& params, Counts counts);
    void InstantAddLevelTournamentItems(const ShowParams& params, Counts counts);
    void MoveMoneyAside();
    void PlayExplosion();
    void SetSkipping(bool value);
    // With a lift of 600, for example, the 2600 high panel edge becomes 2000 high. Its top stays,
    // so its centre rises by 300, which is why the root comes down by half the lift.
    void FitCard(bool withoutGame);
    static bool IsSkippingSwitchedOn();

    // The prestige message has its own private flag of this name; a change here reaches it only if
    // its setter is called too.
    bool _isAnimationSkippingEnabled = false;
    bool _cardFitted = false;
    float _cardLift = 0;
};

}  // namespace Dozered::Kitchen::Windows
