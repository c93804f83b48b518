/*
 * Gives a reward its own look around a general RewardItemView, and runs the coin reward's pile and
 * flight. The two-argument Init makes the wrapped view if there is none, then the one-argument
 * Init fills it; until then the forwarding calls do nothing or return null. The coin view adds two
 * piles, and _double decides which of them its Init, ShowCoins and flight work on. The flight
 * nests a sequence of staggered coins inside the one the wrapped view prepares. Its callbacks hold
 * handles, since a view, coin or target can be gone when they run.
 */
#include "economy/ui/rewards/CustomRewardItemView.h"

#include <stdexcept>

#include "core/state/GameState.h"
#include "core/view/AssetHolders.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardCountView.h"
#include "economy/ui/flying/FlyingRewardBehaviour.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/FlyingRewardsHelper.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/logging/Log.h"
#include "ui/windows/WindowParts.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Economy::UI::Rewards {

namespace Tw = engine::tween;
namespace Parts = Common::UI::Parts;
using QF::Utils::Logger::Log;
using Utils::TweenHelper;

// ---- custom view

engine::ui::Canvas* CustomRewardItemView::Canvas() {
    // Only a found canvas is kept, so an object without one is searched again on the next call.
    if (!_canvas && Object())
        if (auto* canvas = Object()->GetComponent<engine::ui::Canvas>()) _canvas = canvas->HandleAs<engine::ui::Canvas>();
    return _canvas.Get();
}

// Null clears the stored handle, and the next Canvas() call then searches the object again.
void CustomRewardItemView::SetCanvas(engine::ui::Canvas* canvas) {
    _canvas = canvas ? canvas->HandleAs<engine::ui::Canvas>() : engine::Handle<engine::ui::Canvas>{};
}

Economy::Rewards::RewardCountView* CustomRewardItemView::ActiveCountView() const {
    auto* view = BaseRewardView.Get();
    return view ? view->ActiveCountView() : nullptr;
}

// The wrapped view is made at most once while it lives; later calls refill it and ignore the
// template. With neither a view nor a template the error is logged and the call still goes on to
// the one-argument Init.
void CustomRewardItemView::Init(const Core::Rewards::RewardItem& rewardItem, const RewardItemView* rewardTemplate) {
    Canvas();
    if (!BaseRewardView) {
        if (rewardTemplate && Object()) {
            // The wrapped view takes the template's settings and draws the default look.
            auto& object = engine::Engine::Current().GetWorld().CreateObject(Object()->Name() + " View", Object()->GetScene());
            object.SetParent(Object());
            object.SetLayer(Object()->Layer());
            auto& view = object.AddComponent<RewardItemView>();
            view.ShowGlowForAllTypes = rewardTemplate->ShowGlowForAllTypes;
            view.Build();
            BaseRewardView = view.HandleAs<RewardItemView>();
        } else {
            Log::TraceException(std::make_exception_ptr(std::runtime_error(
                                    "CustomRewardItemView.Init: the reward template is null, no view to wrap")),
                                false);
        }
    }
    Init(rewardItem);
}

void CustomRewardItemView::Init(const Core::Rewards::RewardItem& rewardItem) {
    if (auto* view = BaseRewardView.Get()) {
        // The fly settings are settled before the view is filled, and again on each Init, so a
        // change to OverrideSettings counts from the next reward on.
        OverrideViewSettings();
        view->Init(rewardItem);
        // Both views share one info object from here on; GetFlyingAnimation of the coin view needs
        // it to find a target.
        SetRewardItemInfo(view->RewardItemInfo());
        if (auto* canvas = view->Canvas()) canvas->SetOverrideSorting(false);
        view->Object()->GetTransform().SetLocalPosition({0, 0, 0});
    }
    // Runs without a wrapped view too, so the object shows even when there was no template to
    // build one from.
    Show();
}

void CustomRewardItemView::OverrideViewSettings() {
    auto* view = BaseRewardView.Get();
    if (!view) return;
    // Settings go one way or the other. With the override on and FlySettings set, they are copied
    // into the wrapped view's behaviour. Otherwise FlySettings is pointed at that behaviour
    // itself, so both names then mean the same component and an edit through one is seen through
    // the other.
    if (OverrideSettings && FlySettings) ExportSettingsIntoView(*view);
    else if (view->RewardBehaviour) FlySettings = view->RewardBehaviour;
}

void CustomRewardItemView::ExportSettingsIntoView(RewardItemView& view) {
    auto* settings = FlySettings.Get();
    auto* behaviour = view.RewardBehaviour.Get();
    // After OverrideViewSettings has adopted the wrapped behaviour the two pointers are equal, and
    // there is nothing to copy.
    if (settings && behaviour && settings != behaviour) behaviour->ImportSettings(*settings);
}

// The reverse of ExportSettingsIntoView: the wrapped view's values overwrite those in FlySettings,
// under the same checks.
void CustomRewardItemView::ImportSettingsFromView(const RewardItemView& view) {
    auto* settings = FlySettings.Get();
    auto* behaviour = view.RewardBehaviour.Get();
    if (settings && behaviour && settings != behaviour) settings->ImportSettings(*behaviour);
}

void CustomRewardItemView::ShowGlow() {
    if (auto* view = BaseRewardView.Get()) view->ShowGlow();
}

void CustomRewardItemView::HideGlow() {
    if (auto* view = BaseRewardView.Get()) view->HideGlow();
}

BaseRewardItemView::SequencePtr CustomRewardItemView::GetFlyingAnimation(float startDelay, bool autoHideTarget) {
    auto* view = BaseRewardView.Get();
    return view ? view->GetFlyingAnimation(startDelay, autoHideTarget) : nullptr;
}

BaseRewardEffect* CustomRewardItemView::GetRewardEffect() {
    auto* view = BaseRewardView.Get();
    return view ? view->GetRewardEffect() : nullptr;
}

ShowRewardAnimation* CustomRewardItemView::GetShowRewardAnimation() {
    auto* view = BaseRewardView.Get();
    return view ? view->GetShowRewardAnimation() : nullptr;
}

void CustomRewardItemView::HideWrappedImage() {
    if (auto* view = BaseRewardView.Get())
        if (auto* image = view->RewardImage.Get()) image->Object()->SetActive(false);
}

// ---- currency view

void CurrencyRewardItemView::Init(const Core::Rewards::RewardItem& rewardItem, const RewardItemView* rewardTemplate) {
    // The base call comes first because it may create the wrapped view whose image is hidden next.
    CustomRewardItemView::Init(rewardItem, rewardTemplate);
    HideWrappedImage();
}

// ---- coins

void SoftCurrencyCoinView::TakeInitialPlace() {
    // The first call wins. Start and Init both come here, and a coin that has flown is moved,
    // turned and scaled, so taking the place again would store the end of a flight as the coin's
    // home.
    if (_taken || !Object()) return;
    const auto& transform = Object()->GetTransform();
    _position = transform.LocalPosition();
    _rotation = transform.LocalRotationZ();
    _scale = transform.LocalScale();
    _taken = true;
}

// Undoes a flight: the coin gets back its stored place, tilt and scale, and is shown again after
// the landing hid it.
void SoftCurrencyCoinView::Init() {
    TakeInitialPlace();
    if (!Object()) return;
    auto& transform = Object()->GetTransform();
    transform.SetLocalPosition(_position);
    transform.SetLocalRotationZ(_rotation);
    transform.SetLocalScale(_scale);
    Show();
}

namespace {

// One skeleton serves all piles and is made on first use. Its animation name must match the
// "appear" that Init and SetupDoubleCoins ask for.
std::shared_ptr<const engine::anim::SkeletonData> CoinPileData() {
    static const auto data = [] {
        auto pile = std::make_shared<engine::anim::SkeletonData>();
        pile->name = "RewardCoins";
        pile->animations = {{"appear", 0.4f, {}}};
        return std::shared_ptr<const engine::anim::SkeletonData>(pile);
    }();
    return data;
}

// Where each coin of a pile lies, in the pile's own space, and its tilt.
struct CoinPlace {
    float x, y, degrees;
};
// The order of entries is the order of take-off: entry i leaves i * DelayBetweenFlyingCoins after
// the first.
constexpr CoinPlace SinglePile[] = {{-62, -40, -14}, {62, -40, 12}, {0, -52, 4}, {-30, 8, -6}, {34, 10, 18}};
constexpr CoinPlace DoublePile[] = {{-80, -44, -14}, {80, -44, 12}, {-26, -56, 4}, {28, -54, -8},
                                    {-52, 4, -6},    {54, 6, 18},   {0, 0, 2},     {0, 52, -10}};

}  // namespace

void SoftCurrencyRewardItemView::Build() {
    // CoinsRoot doubles as the mark that the look is built, which lets Init call Build each time
    // without adding a second pile.
    if (CoinsRoot || !Object()) return;
    auto& self = *Object();
    auto* rect = self.GetComponent<engine::RectTransform>();
    if (!rect) rect = &self.AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({RewardItemView::Size, RewardItemView::Size});

    // The controller or its assets may be absent; the coins are then built without a sprite and
    // get a plain colour instead of white.
    auto* rewards = Core::State::GameState::TryGet<Core::Controller::RewardsController>();
    const auto* assets = rewards ? rewards->RewardAssetsHolder.get() : nullptr;
    auto& root = Parts::Child(self, self.Name() + " Coins", {0.5f, 0.62f}, {0.5f, 0.62f});
    CoinsRoot = root.GetHandle();
    const auto pile = [&](const CoinPlace* places, size_t count, const std::string& name) {
        std::vector<engine::Handle<SoftCurrencyCoinView>> coins;
        for (size_t i = 0; i < count; ++i) {
            auto& coin = Parts::Child(root, name + " " + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f});
            coin.GetComponent<engine::RectTransform>()->SetSizeDelta({112, 112});
            auto& image = coin.AddComponent<engine::ui::Image>();
            image.SetSprite(assets ? assets->Coin : nullptr);
            image.SetColor(assets && assets->Coin ? engine::Color{1, 1, 1, 1} : RewardItemView::ColorOf({}));
            image.SetRaycastTarget(false);
            // Place and tilt are set before the coin view is added below, so whichever of Start or
            // Init runs first stores the values from the table.
            coin.GetTransform().SetLocalPosition({places[i].x, places[i].y, 0});
            coin.GetTransform().SetLocalRotationZ(places[i].degrees);
            coins.push_back(coin.AddComponent<SoftCurrencyCoinView>().HandleAs<SoftCurrencyCoinView>());
        }
        return coins;
    };
    // Both piles are built up front and overlap under one root; Init and SetupDoubleCoins hide the
    // one not in use.
    Coins = pile(SinglePile, std::size(SinglePile), "Coin");
    DoubleCoins = pile(DoublePile, std::size(DoublePile), "Double Coin");

    // The pile's appear animation runs unseen over the coins: its pictures are the coins themselves.
    auto& animation = Parts::Child(self, self.Name() + " Coins Animation", {0.5f, 0.5f}, {0.5f, 0.5f});
    auto& graphic = animation.AddComponent<engine::anim::SkeletonGraphic>();
    graphic.SetColor({1, 1, 1, 0});
    graphic.SetData(CoinPileData());
    Animation = animation.AddComponent<Wrapper>().HandleAs<Wrapper>();
}

void SoftCurrencyRewardItemView::Init(const Core::Rewards::RewardItem& rewardItem, const RewardItemView* rewardTemplate) {
    Build();
    CustomRewardItemView::Init(rewardItem, rewardTemplate);
    HideWrappedImage();
    // All coins of both piles are first put back and shown, since the last use may have flown
    // either pile. The unused pile is hidden only afterwards, because a coin's Init shows it.
    for (auto& coin : Coins)
        if (auto* view = coin.Get()) view->Init();
    for (auto& coin : DoubleCoins)
        if (auto* view = coin.Get()) view->Init();
    _double = DoubleCoinsByDefault;
    // Only the pile in use shows.
    for (auto& coin : _double ? Coins : DoubleCoins)
        if (auto* view = coin.Get()) view->Hide();
    if (auto* animation = Animation.Get()) {
        animation->SetupAnimation("appear", false, 0);
        // The double pile starts as already appeared, on the animation's last frame, while the
        // single pile waits on the first. Time scale 0 holds either one there.
        if (_double) {
            animation->Initialize(false);
            animation->RewindToEndFrame(0);
        } else {
            animation->RewindToStartFrame(0);
        }
        animation->SetupTimeScale(0);
        // GetFlyingAnimation switches this object off, so a view used again needs it back on.
        animation->Object()->SetActive(true);
    }
}

ShowRewardAnimation* SoftCurrencyRewardItemView::GetShowRewardAnimation() {
    auto* animation = CustomRewardItemView::GetShowRewardAnimation();
    // The wrapped picture is hidden, so an appear left on it would not be seen; the coins' root is
    // animated instead.
    if (animation && CoinsRoot) animation->RewardImageTransform = CoinsRoot;
    return animation;
}

// Swaps the single pile for the double one. _double has to change first, because ShowCoins picks
// its pile through it. The time scale of 1 lets the animation that Init held at 0 run.
void SoftCurrencyRewardItemView::SetupDoubleCoins() {
    _double = true;
    ShowCoins(true);
    for (auto& coin : Coins)
        if (auto* view = coin.Get()) view->Hide();
    if (auto* animation = Animation.Get()) {
        animation->SetupAnimation("appear", false, 0);
        animation->SetupTimeScale(1);
    }
    if (_doubleRewardSound && _doubleRewardSound->IsValid()) Utils::Sound::SoundHelper::PlaySound(*_doubleRewardSound);
}

void SoftCurrencyRewardItemView::ShowCoins(bool shown) {
    for (auto& coin : CurrentCoins())
        if (auto* view = coin.Get()) shown ? view->Show() : view->Hide();
}

// Returns null without a wrapped view, a reward info or an active target. These checks stand
// before the first change, so a refused flight leaves the pile and its animation as they were.
BaseRewardItemView::SequencePtr SoftCurrencyRewardItemView::GetFlyingAnimation(float startDelay, bool autoHideTarget) {
    auto* view = BaseRewardView.Get();
    if (!view || !RewardItemInfo()) return nullptr;
    auto* target = Flying::FlyingRewardsHelper::GetRewardTarget(*RewardItemInfo());
    if (!target) return nullptr;
    if (auto* animation = Animation.Get()) animation->Object()->SetActive(false);
    ShowCoins(true);
    _flyingSeq = view->PrepareFlyingAnimation(startDelay);
    auto* settings = FlySettings.Get();
    // Without fly settings the path is empty: the view still grows and the counter still reacts,
    // but no coin takes off.
    const auto path = settings ? settings->ConstructPath(*target) : std::vector<engine::Vector3>{};
    const float duration = settings ? settings->RewardMoveDuration : 0.5f;
    const auto scaleEase = settings ? settings->ScaleEase : Tw::Ease::Linear;
    const auto self = HandleAs<SoftCurrencyRewardItemView>();
    const auto viewHandle = view->HandleAs<RewardItemView>();
    const auto targetHandle = target->HandleAs<Flying::FlyingRewardTarget>();
    _flyingSeq->AppendCallback([self, viewHandle] {
        auto* me = self.Get();
        auto* wrapped = viewHandle.Get();
        if (!me || !wrapped) return;
        // This object grows from zero in the next step and takes the wrapped view under it along,
        // so the wrapped one is set to full size to avoid being shrunk twice.
        wrapped->Object()->GetTransform().SetLocalScale({1, 1, 1});
        me->Object()->GetTransform().SetLocalScale({0, 0, 0});
        if (auto* canvas = wrapped->Canvas()) canvas->SetSortingOrder(99);
    });
    // The coins set off half a second into the whole flight, while the view still fades.
    constexpr float coinsAt = 0.5f;
    auto grow = Tw::DOScale(Object()->GetTransform(), 1.0f, duration);
    grow->SetEase(scaleEase);
    _flyingSeq->Append(grow);
    _flyingSeq->AppendCallback([viewHandle, targetHandle] {
        auto* wrapped = viewHandle.Get();
        auto* arrived = targetHandle.Get();
        if (!wrapped) return;
        wrapped->Hide();
        // The counter reacts when the grow ends, not when the last coin lands, and is left out if
        // the target has gone.
        if (arrived) wrapped->DoRewardCounterAction(*arrived);
    });
    // With a duration of 0.5 and the default delay of 0.06, the fifth coin lands at 0.5 + 4 * 0.06
    // + 0.5 = 1.24 seconds, and the eighth of a double pile at 1.42.
    _flyingSeq->Insert(coinsAt, MakeFlyingCoinsSeq(path, *target));
    _flyingSeq->AppendInterval(0.5f);
    _flyingSeq->AppendCallback([self, targetHandle, autoHideTarget] {
        if (auto* me = self.Get()) me->ShowCoins(false);
        if (autoHideTarget)
            if (auto* arrived = targetHandle.Get()) arrived->Hide(false);
    });
    return _flyingSeq;
}

// Builds the coins' part of the flight. Each coin gets a move, a turn to upright and a grow that
// start together, i * DelayBetweenFlyingCoins into this sequence.
BaseRewardItemView::SequencePtr SoftCurrencyRewardItemView::MakeFlyingCoinsSeq(const std::vector<engine::Vector3>& path,
                                                                               Flying::FlyingRewardTarget& target) {
    _flyingCoinsSeq = TweenHelper::ReplaceSequence(this, _flyingCoinsSeq, true, false);
    auto* settings = FlySettings.Get();
    const float duration = settings ? settings->RewardMoveDuration : 0.5f;
    const auto movementEase = settings ? settings->MovementEase : Tw::Ease::Linear;
    const auto targetHandle = target.HandleAs<Flying::FlyingRewardTarget>();
    // As many coins fly as the pile holds, whatever the amount.
    const auto& coins = CurrentCoins();
    for (size_t i = 0; i < coins.size(); ++i) {
        auto* coin = coins[i].Get();
        // A missing coin keeps its time slot: with coin 2 gone, coin 3 still leaves at 0.18.
        if (!coin || path.empty()) continue;
        const float at = static_cast<float>(i) * DelayBetweenFlyingCoins;
        const auto handle = coins[i];
        const engine::Vector3 start = path.front();
        // The jump to the path's start waits for the coin's own turn; done at once for all, it
        // would pull the later coins out of the pile too early.
        _flyingCoinsSeq->InsertCallback(at, [handle, start] {
            if (auto* c = handle.Get()) {
                c->Object()->GetTransform().SetPosition(start);
                c->Object()->GetTransform().SetLocalScale({0, 0, 0});
            }
        });
        auto& transform = coin->Object()->GetTransform();
        auto move = Tw::DOPath(transform, path, duration, 5);
        move->SetEase(movementEase);
        _flyingCoinsSeq->Insert(at, move);
        auto turn = Tw::DOLocalRotate(transform, 0, duration);
        turn->SetEase(CoinRotationEase);
        _flyingCoinsSeq->Insert(at, turn);
        auto grow = Tw::DOScale(transform, 1.0f, duration);
        grow->SetEase(CoinScaleEase);
        _flyingCoinsSeq->Insert(at, grow);
        // Reports one landing per coin, so a target hears five or eight of them whatever the
        // reward's amount. The coin is hidden even if the target has gone.
        _flyingCoinsSeq->InsertCallback(at + duration, [handle, targetHandle] {
            if (auto* c = handle.Get()) c->Hide();
            if (auto* arrived = targetHandle.Get()) arrived->OnFlyingItemAcquired();
        });
    }
    return _flyingCoinsSeq;
}

// Both sequences act on this view's objects, so they are reset before the view goes.
void SoftCurrencyRewardItemView::OnDestroy() {
    _flyingSeq = TweenHelper::ResetSequence(_flyingSeq, true, false);
    _flyingCoinsSeq = TweenHelper::ResetSequence(_flyingCoinsSeq, true, false);
}

}  // namespace Dozered::Economy::UI::Rewards
