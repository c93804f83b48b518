/*
 * Plays the win window's effects as coroutines. PlayShowAnimation is the main line: fireworks,
 * header and coins, event and tournament counters, first-try bonus, prestige cups, and then the
 * accuracy block's slide-in or, without a game, the plain buttons. A tap may switch on skipping, a
 * flag the later steps read again as they go; the InstantAdd methods then bring counters up to
 * values whose animation was skipped. Deinit must put the views back to their start state before
 * another show. Since the component can be destroyed at any await, the coroutines check a handle
 * to themselves before they use members again.
 */
#include "kitchen/windows/win/WinWindowAnimationsProvider.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/CurrencyType.h"
#include "config/model/FeaturesConfig.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/util/CompositeFormat.h"
#include "kitchen/level/flows/RunningEvents.h"
#include "kitchen/windows/win/WinWindowTweens.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Windows {

using Core::Config::RewardItemType;
using Utils::Sound::SoundHelper;

namespace {

// Returns the one record for a name, made on first use. The vector holds pointers, so references
// handed out earlier stay valid when it grows and reallocates.
const ::Dozered::Common::SoundId& Sound(const char* name) {
    // The window's sounds, one record each for the life of the program.
    static std::vector<std::unique_ptr<::Dozered::Common::SoundId>> sounds;
    for (const auto& sound : sounds)
        if (sound->Value() == name) return *sound;
    sounds.push_back(std::make_unique<::Dozered::Common::SoundId>(name, "Common"));
    return *sounds.back();
}

constexpr const char* WinSound = "WinWindow_Show";
constexpr const char* BackgroundChimesSound = "WinWindow_ChimesLoop";
constexpr const char* PrestigeCupSound = "WinWindow_PrestigeRewardShow";
constexpr const char* PrestigeMultSound = "WinWindow_PrestigeMultShow";
constexpr const char* GetRewardShowSound = "WinWindow_GetRewardShow";

bool CascadeActive() { return Manager::RunningEvents::IsCascadeEventActive(); }
bool TournamentActive() { return Manager::RunningEvents::IsTournamentActive(); }

}  // namespace

// The amounts the steps need, read from the reward lists once at the start. Fields with L come
// from LevelProgressRewards, those with F from FirstTryRewards, and Trophies and PEvent from
// PrestigeRewards.
struct WinWindowAnimationsProvider::Counts {
    int32_t LCoins = 0, LEvent = 0, LTour = 0;
    int32_t FCoins = 0, FEvent = 0, FTour = 0;
    int32_t Trophies = 0, PEvent = 0;

    explicit Counts(const ShowParams& p) {
        LCoins = ShowParams::GetItemsValue(p.LevelProgressRewards, RewardItemType::Currency);
        LEvent = ShowParams::GetItemsValue(p.LevelProgressRewards, RewardItemType::CascadeEvent);
        LTour = ShowParams::GetItemsValue(p.LevelProgressRewards, RewardItemType::Tournament);
        FCoins = ShowParams::GetItemsValue(p.FirstTryRewards, RewardItemType::Currency);
        FEvent = ShowParams::GetItemsValue(p.FirstTryRewards, RewardItemType::CascadeEvent);
        FTour = ShowParams::GetItemsValue(p.FirstTryRewards, RewardItemType::Tournament);
        // The lookup names the prestige currency; the amount decides how many cups appear.
        Trophies = ShowParams::GetItemsValue(
            p.PrestigeRewards, RewardItemType::Currency,
            ::Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(::Dozered::Common::Enum::CurrencyType::Prestige));
        PEvent = ShowParams::GetItemsValue(p.PrestigeRewards, RewardItemType::CascadeEvent);
    }
};

// Any missing link, from the configs down to the Features section, counts as switched off.
bool WinWindowAnimationsProvider::IsSkippingSwitchedOn() {
    auto* configs = Core::Configs::VevovivOrididOdariv::Current();
    const auto features = configs ? configs->GetLatest<Core::Config::FeaturesConfig>() : nullptr;
    return features && features->Features && features->Features->WinWindowAnimationSkipping;
}

// The prestige message keeps its own copy of the flag, so changes must go through here for the two
// to agree.
void WinWindowAnimationsProvider::SetSkipping(bool value) {
    _isAnimationSkippingEnabled = value;
    if (auto* prestige = PrestigeBonusMessageAnimationProvider.Get()) prestige->SetIsAnimationSkippingEnabled(value);
}

// A tap can turn skipping on but not off again; the next PlayShowAnimation resets it.
void WinWindowAnimationsProvider::OnPointerClick(const engine::input::PointerEventData&) {
    if (IsSkippingSwitchedOn()) SetSkipping(true);
}

void WinWindowAnimationsProvider::Deinit() {
    for (auto* view : {MoneyIncomeItemView.Get(), EventItemView.Get(), TournamentItemView.Get()})
        if (view) view->ResetView();
    if (auto* bonus = BonusMessageAnimationProvider.Get()) bonus->ResetView();
    if (auto* prestige = PrestigeBonusMessageAnimationProvider.Get()) prestige->ResetView();
    if (auto* title = TitleCanvasGroup.Get()) title->SetAlpha(0);
    if (auto* buttons = ButtonsRoot.Get()) buttons->SetActive(false);
    // Undoes an earlier fit, so the card is at its full height again when the next show begins.
    // Nothing happens if the card was not fitted.
    FitCard(false);
    if (auto* block = AccuracyGameBlock.Get()) {
        // Places the block below its resting point, from where PlayAccuracyGameAppearAnimation
        // slides it in. A root 1000 high gives y = -750; without a root the block is put at 0.
        const float height = RootNode ? RootNode->GetRect().height : 0.0f;
        block->GetTransform().SetLocalPosition({0, -0.75f * height, 0});
    }
    if (auto* fireworks = FireworksAnimation.Get()) {
        // The fireworks are frozen as well as hidden; PlayFireworksEffects undoes both.
        fireworks->SetTimeScale(0);
        if (fireworks->Object()) fireworks->Object()->SetActive(false);
    }
    if (auto* header = HeaderAnimationBlock.Get()) header->ResetAnimation();
    for (const auto& cup : CupsAnimations)
        if (auto* effect = cup.Get()) effect->ResetAnimation();
}

// Replaces the accuracy game with the plain buttons and closes the space it leaves. It can be
// called repeatedly, because FitCard ignores a state it is already in.
void WinWindowAnimationsProvider::ForceDisableAccuracyGame() {
    if (auto* buttons = ButtonsRoot.Get()) buttons->SetActive(true);
    if (auto* block = AccuracyGameBlock.Get())
        if (block->Object()) block->Object()->SetActive(false);
    FitCard(true);
}

// Shortens the card when the game is gone, or restores it. The amount is measured on the way in
// and reused on the way back. For example, with the lowest counter at 500, the top of the parts
// below at 380, 0.5 screen units per root unit and a gap of 40, the lift is 120 / 0.5 - 40 = 200.
void WinWindowAnimationsProvider::FitCard(bool withoutGame) {
    // The shifts below are relative, so applying the same state twice would move everything twice.
    if (withoutGame == _cardFitted) return;
    _cardFitted = withoutGame;
    if (withoutGame) {
        // From the top of the buttons up to the gap under the lowest counter shown, measured on
        // the screen and taken back into the root's units.
        const auto span = [](const engine::RectTransform& rect) {
            const auto corners = rect.GetWorldCorners();
            float bottom = corners[0].y, top = corners[0].y;
            // Taking the extremes of all four corners makes the result independent of their order.
            for (const auto& corner : corners) bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
            return std::pair{bottom, top};
        };
        // Hidden counters are left out. The extreme start value stays when none is active, which
        // the check below recognises.
        float lowest = std::numeric_limits<float>::max();
        for (auto* view : {MoneyIncomeItemView.Get(), EventItemView.Get(), TournamentItemView.Get()})
            if (auto* rect = view && view->Object()->ActiveSelf() ? view->Object()->GetComponent<engine::RectTransform>() : nullptr)
                lowest = std::min(lowest, span(*rect).first);
        float highest = std::numeric_limits<float>::lowest();
        for (const auto& handle : UnderGameParts)
            if (auto* part = handle.Get()) highest = std::max(highest, span(*part).second);
        auto* root = RootNode.Get();
        const float rootHeight = root ? root->GetRect().height : 0.0f;
        // Screen units per unit of the root, which takes the root's scale into account. Zero marks
        // a missing root or one without height.
        const float perUnit = root && rootHeight > 0 ? (span(*root).second - span(*root).first) / rootHeight : 0.0f;
        // With nothing to measure the lift is 0, and a gap that is already too small does not
        // stretch the card.
        _cardLift = lowest == std::numeric_limits<float>::max() || highest == std::numeric_limits<float>::lowest() || perUnit <= 0
                        ? 0.0f
                        : std::max(0.0f, (lowest - highest) / perUnit - CardGapUnderCounters);
    }
    // Restoring uses the stored lift rather than a new measurement, because the parts have moved
    // since and the counters on show may have changed.
    const float lift = withoutGame ? _cardLift : -_cardLift;
    for (const auto& handle : CardParts) {
        if (auto* part = handle.Get()) {
            // Size and position change together. With a centred pivot, a lift of 200 takes 100 off
            // each end, and moving up by 100 puts the top edge back where it was, so just the
            // bottom edge rises.
            part->SetSizeDelta(part->SizeDelta() - engine::Vector2{0, lift});
            part->SetAnchoredPosition(part->AnchoredPosition() + engine::Vector2{0, lift / 2});
        }
    }
    // The parts below follow the bottom edge by the full lift.
    for (const auto& handle : UnderGameParts)
        if (auto* part = handle.Get()) part->SetAnchoredPosition(part->AnchoredPosition() + engine::Vector2{0, lift});
    // Half the lift downwards keeps the shortened card centred where the taller one was.
    if (auto* root = RootNode.Get()) root->SetAnchoredPosition(root->AnchoredPosition() - engine::Vector2{0, lift / 2});
}

void WinWindowAnimationsProvider::PlayExplosion() {
    if (auto* explosion = ExplosionAnimationWrapper.Get()) explosion->PlayFirstAnimation(false, 0);
}

// Makes room for the other counters. Both the event and the tournament step may call this; the end
// point is fixed, so a second call does not push the counter further. The move is not awaited.
void WinWindowAnimationsProvider::MoveMoneyAside() {
    if (auto* money = MoneyIncomeItemView.Get())
        engine::tween::DOLocalMove(money->GetTransform(), Money2RewardsEndPoint, MoneyIncomeMovementDuration);
}

// The parameters are taken by value because the coroutine runs on after its caller has returned,
// and the steps below hold references to them.
engine::Task<> WinWindowAnimationsProvider::PlayShowAnimation(ShowParams showParams, engine::CancellationToken token) {
    const auto self = HandleAs<WinWindowAnimationsProvider>();
    const Counts counts(showParams);
    // A tap during an earlier show must not shorten this one.
    SetSkipping(false);

    auto fireworks = PlayFireworksEffects(token);
    co_await fireworks;
    if (!self) co_return;

    auto header = PlayHeaderViewAnimation(token);
    // The coins start to count while the header plays. The task stays invalid when there is no
    // money view, so it is tested before it is awaited.
    engine::Task<> coinReveal;
    if (auto* money = MoneyIncomeItemView.Get()) coinReveal = money->PlayAppearingAnimationAsync(counts.LCoins);
    SoundHelper::PlaySound(Sound(BackgroundChimesSound));
    PlayExplosion();
    co_await header;
    if (!self) co_return;

    // Both counters are started before either is awaited, so they appear together. All of them
    // must finish before the first-try step, which raises the same counters.
    auto events = PlayEventItemsAppearAnimations(counts, token);
    auto tournament = PlayTournamentItemsAppearAnimations(counts, token);
    if (coinReveal.IsValid()) co_await coinReveal;
    co_await events;
    co_await tournament;
    if (!self) co_return;

    if (!showParams.FirstTryRewards.empty()) {
        auto firstTry = PlayFirstTryRewardsAnimations(showParams, counts);
        co_await firstTry;
        if (!self) co_return;
    }

    // The accuracy block's slide-ins started by the prestige step (a late tap may start a second).
    std::vector<engine::Task<>> appearances;
    // Handed to the prestige step, which decides when the accuracy block comes in. The started
    // tasks are collected here, so the slide can overlap the rest of that step and still be
    // awaited at the end.
    auto startAppearance = [self, &appearances] {
        if (auto* provider = self.Get()) appearances.push_back(provider->PlayAccuracyGameAppearAnimation());
    };
    auto prestige = PlayPrestigeRewardsAnimation(showParams, counts, startAppearance, token);
    co_await prestige;
    if (!self) co_return;

    // Leaves the fireworks on screen a little longer before they are hidden; a slide-in already
    // started goes on meanwhile.
    auto tail = WinWindowTweens::Wait(HeaderAnimationBlockDelaySec, token);
    co_await tail;
    if (!self) co_return;
    if (auto* fire = FireworksAnimation.Get())
        if (fire->Object()) fire->Object()->SetActive(false);
    // The show counts as finished once the block has arrived too.
    for (auto& appearance : appearances) co_await appearance;
}

// Completes when the fireworks have been started, not when they have ended, so the header follows
// right after them.
engine::Task<> WinWindowAnimationsProvider::PlayFireworksEffects(engine::CancellationToken token) {
    const auto self = HandleAs<WinWindowAnimationsProvider>();
    if (auto* confetti = Confetti.Get()) {
        // Stopping first makes the confetti start anew if it is still running.
        confetti->Stop();
        confetti->Play();
    }
    auto wait = WinWindowTweens::Wait(FireworksAnimationDelaySec, token);
    co_await wait;
    if (!self) co_return;
    if (auto* fireworks = FireworksAnimation.Get()) {
        if (fireworks->Object()) fireworks->Object()->SetActive(true);
        fireworks->SetTimeScale(1);
        fireworks->PlayFirstAnimation(false, 0);
    }
}

// Starts the header and its sound at once, then fades the title in after a delay. Without a title
// the task ends after the delay.
engine::Task<> WinWindowAnimationsProvider::PlayHeaderViewAnimation(engine::CancellationToken token) {
    const auto self = HandleAs<WinWindowAnimationsProvider>();
    if (auto* header = HeaderAnimationBlock.Get()) {
        header->ResetAnimation();
        header->PlayAppearAnimation();
    }
    SoundHelper::PlaySound(Sound(WinSound));
    auto wait = WinWindowTweens::Wait(HeaderTextAppearingDelaySec, token);
    co_await wait;
    if (!self) co_return;
    auto* title = TitleCanvasGroup.Get();
    if (!title) co_return;
    auto fade = WinWindowTweens::Await(engine::tween::OfMember<float, engine::ui::CanvasGroup>(
        *title, &engine::ui::CanvasGroup::Alpha, &engine::ui::CanvasGroup::SetAlpha, 1.0f,
        HeaderTextAppearingDurationSec), token);
    co_await fade;
}

engine::Task<> WinWindowAnimationsProvider::PlayEventItemsAppearAnimations(Counts counts, engine::CancellationToken token) {
    // Leaves before the money counter is moved, so that counter keeps its place when there are no
    // event items to show.
    if (counts.LEvent == 0 || !CascadeActive()) co_return;
    const auto self = HandleAs<WinWindowAnimationsProvider>();
    MoveMoneyAside();
    auto wait = WinWindowTweens::Wait(0.2f, token);
    co_await wait;
    auto* view = self ? EventItemView.Get() : nullptr;
    if (!view) co_return;
    // When tournament items appear as well, the event counter takes x = 0 for this appearance. The
    // stored position is put back afterwards, so a later show without tournament items is not
    // affected.
    const engine::Vector3 stored = view->DefaultPosition;
    if (counts.LTour > 0 && TournamentActive()) view->DefaultPosition.x = 0;
    if (auto* icon = EventItemIconView.Get()) icon->SetupEventItemSprite();
    const auto viewHandle = view->HandleAs<WinWindowRewardItemView>();
    auto appear = view->PlayAppearingAnimationAsync(counts.LEvent);
    co_await appear;
    // Reached through a handle, because the view may be gone by the time its animation ends.
    if (auto* again = viewHandle.Get()) again->DefaultPosition = stored;
}

engine::Task<> WinWindowAnimationsProvider::PlayTournamentItemsAppearAnimations(Counts counts,
                                                                             engine::CancellationToken token) {
    if (counts.LTour == 0 || !TournamentActive()) co_return;
    const auto self = HandleAs<WinWindowAnimationsProvider>();
    MoveMoneyAside();
    auto wait = WinWindowTweens::Wait(0.2f, token);
    co_await wait;
    auto* view = self ? TournamentItemView.Get() : nullptr;
    if (!view) co_return;
    auto appear = view->PlayAppearingAnimationAsync(counts.LTour);
    co_await appear;
}

// Raises the counters by the first-try bonus, coins first and event items second. The reference
// stays valid because PlayShowAnimation holds the parameters while it awaits this task. Skipping
// is read again before each part, since a tap can come during any await; values left out here are
// caught up in the prestige step.
engine::Task<> WinWindowAnimationsProvider::PlayFirstTryRewardsAnimations(const ShowParams& params, Counts counts) {
    const auto self = HandleAs<WinWindowAnimationsProvider>();
    // The coins step.
    if (!_isAnimationSkippingEnabled) {
        if (auto* bonus = BonusMessageAnimationProvider.Get()) {
            auto message = bonus->PlayTextAnimation(QF::Utils::Format("+{0}", counts.FCoins), FirstTryPopupTextId,
                                                    "WinWindow_CoinsAddText", true);
            co_await message;
        }
        if (!self) co_return;
    }
    if (!_isAnimationSkippingEnabled) {
        if (auto* money = MoneyIncomeItemView.Get()) {
            // The new value is the sum, not the addition: with 100 level coins and 50 for the
            // first try, the message says +50 and the counter goes from 100 to 150.
            auto rise = money->PlaySetNewValueAnimation(counts.LCoins + counts.FCoins);
            co_await rise;
        }
        if (!self) co_return;
    }
    // The event items step.
    if ((counts.FEvent < 1 && counts.FTour < 1) || _isAnimationSkippingEnabled) co_return;
    if (auto* bonus = BonusMessageAnimationProvider.Get()) {
        auto message = bonus->PlayTextAnimation(QF::Utils::Format("x{0}!", params.DifficultyMultiplierForEventItems),
                                                FirstTryPopupTextId, "WinWindow_RewardMultText", false);
        co_await message;
    }
    if (!self || _isAnimationSkippingEnabled) co_return;
    // Both rises are started before the first await, so the two counters climb together. A task
    // stays invalid if its count is below 1 or its view is missing.
    engine::Task<> eventRise;
    engine::Task<> tourRise;
    if (counts.FEvent >= 1)
        if (auto* view = EventItemView.Get()) eventRise = view->PlaySetNewValueAnimation(counts.LEvent + counts.FEvent);
    if (counts.FTour >= 1)
        if (auto* view = TournamentItemView.Get()) tourRise = view->PlaySetNewValueAnimation(counts.LTour + counts.FTour);
    if (eventRise.IsValid()) co_await eventRise;
    if (tourRise.IsValid()) co_await tourRise;
}

// Brings the coin counter up to the level and first-try sum after a skip. If the counter already
// stands at that sum, as it may when the first-try animation was played, nothing happens. The task
// is let go, so the caller goes on at once.
void WinWindowAnimationsProvider::InstantAddLevelCoins(const ShowParams& params, Counts counts) {
    auto* money = MoneyIncomeItemView.Get();
    const int32_t value = counts.LCoins + counts.FCoins;
    if (!money || value == money->CurrentValue() || params.FirstTryRewards.empty()) return;
    std::move(money->PlaySetNewValueAnimation(value)).Forget();
}

// The target comes from TotalRewards(), not from LEvent + FEvent as in the first-try step. The
// counter is left alone when there are neither first-try event items nor prestige rewards, or when
// it already shows the target.
void WinWindowAnimationsProvider::InstantAddLevelEventItems(const ShowParams& params, Counts counts) {
    auto* view = EventItemView.Get();
    const int32_t value = ShowParams::GetItemsValue(params.TotalRewards(), RewardItemType::CascadeEvent);
    if (!view || value == view->CurrentValue() || !(counts.FEvent > 0 || !params.PrestigeRewards.empty())) return;
    std::move(view->PlaySetNewValueAnimation(value)).Forget();
}

// The same catch-up for the tournament counter, with FTour as its first-try condition.
void WinWindowAnimationsProvider::InstantAddLevelTournamentItems(const ShowParams& params, Counts counts) {
    auto* view = TournamentItemView.Get();
    const int32_t value = ShowParams::GetItemsValue(params.TotalRewards(), RewardItemType::Tournament);
    if (!view || value == view->CurrentValue() || !(counts.FTour > 0 || !params.PrestigeRewards.empty())) return;
    std::move(view->PlaySetNewValueAnimation(value)).Forget();
}

// Shows the cups and then the raised event amounts. Each path that runs to the end gives the
// callback a chance to bring in the accuracy block: at once without prestige rewards, along with
// the message when there are prestige event items, and after the cups otherwise.
engine::Task<> WinWindowAnimationsProvider::PlayPrestigeRewardsAnimation(const ShowParams& params, Counts counts,
                                                                        std::function<void()> callback,
                                                                        engine::CancellationToken token) {
    const auto self = HandleAs<WinWindowAnimationsProvider>();
    // A template without cups is treated like a level without prestige rewards: the counters jump
    // to their values and the accuracy block comes in directly.
    if (params.PrestigeRewards.empty() || CupsAnimations.empty()) {
        InstantAddLevelCoins(params, counts);
        InstantAddLevelEventItems(params, counts);
        InstantAddLevelTournamentItems(params, counts);
        callback();
        co_return;
    }
    // More trophies than cups is a fault of the template: the cups there are show.
    const int32_t trophies = std::min<int32_t>(counts.Trophies, static_cast<int32_t>(CupsAnimations.size()));
    // All the cups needed are prepared and activated up front, but just the first one plays here;
    // PlayCupsAnimations plays the others.
    for (int32_t i = 0; i < trophies; ++i)
        if (auto* cup = CupsAnimations[static_cast<size_t>(i)].Get()) {
            if (auto* animation = cup->Animation.Get()) animation->Initialize(true);
            if (cup->Object()) cup->Object()->SetActive(true);
        }
    if (trophies > 0) {
        if (auto* first = CupsAnimations.front().Get()) first->PlayAppearAnimation();
        SoundHelper::PlaySound(Sound(PrestigeCupSound));
    }
    // With skipping on, the first-try step may have left the counters behind, so they are caught
    // up now. Otherwise the first cup gets 0.6 s to itself.
    if (_isAnimationSkippingEnabled) {
        InstantAddLevelCoins(params, counts);
        InstantAddLevelEventItems(params, counts);
        InstantAddLevelTournamentItems(params, counts);
    } else {
        auto wait = WinWindowTweens::Wait(0.6f, token);
        co_await wait;
        if (!self) co_return;
    }
    if (counts.PEvent != 0) {
        SoundHelper::PlaySound(Sound(PrestigeMultSound));
        if (!_isAnimationSkippingEnabled) PlayExplosion();
        engine::Task<> message;
        if (auto* prestige = PrestigeBonusMessageAnimationProvider.Get())
            message = prestige->PlayTextAnimation(trophies, params.PrestigeEventItemsIncreasePercent, callback);
        // Started before the message is awaited, so the remaining cups appear while the text
        // plays.
        auto cups = PlayCupsAnimations(trophies, token);
        if (message.IsValid()) co_await message;
        co_await cups;
        if (!self) co_return;
        if (_isAnimationSkippingEnabled) callback();
        // The event counters rise after the message that explains the increase. If they were
        // already caught up above, these calls find the target reached and do nothing.
        InstantAddLevelEventItems(params, counts);
        InstantAddLevelTournamentItems(params, counts);
        co_return;
    }
    auto cups = PlayCupsAnimations(trophies, token);
    co_await cups;
    if (!self) co_return;
    callback();
}

// Plays the cups after the first, which the caller has already started. The count must not exceed
// the size of CupsAnimations. With three trophies, the second cup comes 0.6 s after the call and
// the third 0.1 s later; with none or one, just the first wait remains.
engine::Task<> WinWindowAnimationsProvider::PlayCupsAnimations(int32_t trophies, engine::CancellationToken token) {
    const auto self = HandleAs<WinWindowAnimationsProvider>();
    auto first = WinWindowTweens::Wait(0.6f, token);
    co_await first;
    for (int32_t i = 1; i < trophies; ++i) {
        // The list belongs to the component, so the check must come before each access to it.
        if (!self) co_return;
        if (auto* cup = CupsAnimations[static_cast<size_t>(i)].Get()) cup->PlayAppearAnimation();
        SoundHelper::PlaySound(Sound(PrestigeCupSound));
        auto gap = WinWindowTweens::Wait(0.1f, token);
        co_await gap;
    }
}

engine::Task<> WinWindowAnimationsProvider::PlayAccuracyGameAppearAnimation() {
    auto* block = AccuracyGameBlock.Get();
    // When no game can be offered, the buttons are shown in its place, so the player still has a
    // way to close the window.
    if (!block || !block->CanShowAccuracyGameBlock()) {
        ForceDisableAccuracyGame();
        co_return;
    }
    if (block->Object()) block->Object()->SetActive(true);
    SoundHelper::PlaySound(Sound(GetRewardShowSound));
    // The sequence's callback can run after the block is destroyed, so it holds a handle instead
    // of the pointer.
    const auto blockHandle = block->HandleAs<WinWindowAccuracyGameBlock>();
    auto move = engine::tween::DOLocalMove(block->GetTransform(), AccuracyGameBlockPosition, 0.5f);
    move->SetEase(engine::tween::Ease::OutCubic);
    auto slide = engine::tween::CreateSequence();
    // The game starts once the slide has ended, so the player does not have to aim at a moving
    // block.
    slide->Append(move).AppendCallback([blockHandle] {
        if (auto* b = blockHandle.Get()) b->StartAccuracyGameAnimation();
    });
    auto moved = WinWindowTweens::Await(slide);
    co_await moved;
}

// Shows the result of the accuracy game: the game gives way to the buttons, then come the
// multiplier message and the rise of the coin counter. totalCoins is the complete new amount, so
// 100 level coins with 200 extra are passed as 300.
engine::Task<> WinWindowAnimationsProvider::PlayAfterAccuracyGameButtonAnimation(float multiplier, int32_t totalCoins,
                                                                                engine::CancellationToken token) {
    const auto self = HandleAs<WinWindowAnimationsProvider>();
    ForceDisableAccuracyGame();
    // ForceDisableAccuracyGame has just shown the buttons. The collect button is locked during the
    // delay, so that a tap does not close the window before the bonus starts.
    if (auto* button = GetIncomeButton.Get())
        if (auto* b = button->Button()) b->SetInteractable(false);
    // The delay is in milliseconds, while Wait takes seconds: 500 would become 0.5.
    auto wait = WinWindowTweens::Wait(AfterAccuracyGameAnimationDelay / 1000.0f, token);
    co_await wait;
    if (!self) co_return;
    // Unlocked before the message and the count, so the player can collect without waiting for
    // them.
    if (auto* button = GetIncomeButton.Get())
        if (auto* b = button->Button()) b->SetInteractable(true);
    PlayExplosion();
    if (auto* bonus = BonusMessageAnimationProvider.Get()) {
        auto message = bonus->PlayTextAnimation(QF::Utils::Format("x{0}!", multiplier), AccuracyGamePopupTextId,
                                                "WinWindow_SkillCheckBonus", false);
        co_await message;
        if (!self) co_return;
    }
    if (auto* money = MoneyIncomeItemView.Get()) {
        auto rise = money->PlaySetNewValueAnimation(totalCoins);
        co_await rise;
    }
}

}  // namespace Dozered::Kitchen::Windows
