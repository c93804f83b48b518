/*
 * Runs the reward window from granting the pending rewards to the moment their icons have flown
 * off and the window hides. Init grants the track's rewards, builds the views and puts everything
 * into a hidden starting pose; OnShow then starts a coroutine that opens the tray, brings in the
 * title and plays the views in one after another. The last step of that sequence arms the collect
 * button, which starts the hide flow. Both flows take their token from one cancellation source, so
 * starting either cancels the other. The resting positions recorded by PrepareRewards are what the
 * show and idle animations aim at, so it has to run before them.
 */
#include "economy/ui/rewards/RewardWindow.h"
#include "economy/ui/rewards/RewardItemShown.h"

#include <algorithm>
#include <cmath>

#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/events/EconomyEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/CurrencyManager.h"
#include "economy/rewards/RewardCountView.h"
#include "economy/ui/flying/FlyingRewardsHelper.h"
#include "economy/ui/rewards/RewardItemViewsHolder.h"
#include "economy/ui/rewards/RewardTweens.h"
#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "economy/ui/rewards/RewardWindowsPort.h"
#include "economy/ui/rewards/RewardsEventsPort.h"
#include "economy/ui/rewards/RewardsStartingPoints.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowManager.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"
#include "util/extensions/ComponentExtensions.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/sound/SoundHelper.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Economy::UI::Rewards {

namespace Parts = Common::UI::Parts;
namespace Tw = engine::tween;
using Common::UI::CommonWindowsHelper;
using Core::Config::RewardItemType;
using Core::State::GameState;
using QF::Utils::Logger::Log;
using Utils::TweenHelper;

namespace {

std::shared_ptr<::Dozered::Manager::CurrencyManager> Currencies() {
    return GameState::TryGetManager<::Dozered::Manager::CurrencyManager>(false);
}

Core::Controller::RewardsController* PendingRewards() {
    return GameState::TryGet<Core::Controller::RewardsController>();
}

bool EndlessNoAdsActive() { return RewardWindowsPort::Current().IsEndlessNoAdsActive(); }


// A missing image is ignored, so callers can hand in a handle's Get() without checking it.
void SetImageAlpha(engine::ui::Image* image, float alpha) {
    if (image) image->SetColor(image->GetColor().WithAlpha(alpha));
}

void SetTextAlpha(engine::ui::Text* text, float alpha) {
    if (text) text->SetAlpha(alpha);
}

// A flow of the window nobody awaits: it ends quietly when the window is released.
engine::Task<void> Quietly(engine::Task<void> flow) {
    // Catches the cancellation only: any other exception still leaves through the returned task.
    try {
        co_await flow;
    } catch (const engine::OperationCanceledException&) {
    }
}

// Built on the first call and shared by every window after that, hence const: a window that wants
// other pictures copies it, as PrepareTray does. The order of the skins matters, because
// PrepareTray picks one by the number of the tray type.
std::shared_ptr<const engine::anim::SkeletonData> TrayData() {
    static const auto data = [] {
        auto tray = std::make_shared<engine::anim::SkeletonData>();
        tray->name = "RewardTray";
        tray->animations = {{"show", 0.25f, {}}, {"open", 0.35f, {}}, {"idle", 1.5f, {}}, {"hide", 0.3f, {}}};
        tray->skins = {"default", "purple", "pink", "gold"};
        return std::shared_ptr<const engine::anim::SkeletonData>(tray);
    }();
    return data;
}

// The item burst: sparks that keep the particle system's time. Sizes are in
// the burst's own units; the window scales it up where it plays.
constexpr int ItemSparks = 6;
constexpr float ItemSparkSize = 0.55f, ItemSparkReach = 1.8f, ItemBurstSeconds = 0.6f;

// Builds the template for PlayRewardItemParticle and leaves it inactive. The sparks are ordinary
// images and have to stay direct children of the particle object, because BurstSparks looks for
// them there and moves them itself.
engine::anim::ParticleSystem& BuildItemParticle(engine::GameObject& parent) {
    auto& object = Parts::Child(parent, "Reward Item Particle", {0.5f, 0.5f}, {0.5f, 0.5f});
    auto& particles = object.AddComponent<engine::anim::ParticleSystem>();
    particles.SetSize({0, 0});
    particles.SetDuration(ItemBurstSeconds);
    for (int i = 0; i < ItemSparks; ++i) {
        auto& spark = Parts::Child(object, "Spark " + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f});
        spark.GetComponent<engine::RectTransform>()->SetSizeDelta({ItemSparkSize, ItemSparkSize});
        auto& image = spark.AddComponent<engine::ui::Image>();
        image.SetColor({1, 0.72f, 0.18f, 1});
        image.SetRaycastTarget(false);
        spark.AddComponent<Common::UI::UiArtImage>().Picture = "CakeSeries_Spark";
    }
    object.SetActive(false);
    return particles;
}

// Sends the sparks out from the middle, fading, over the burst's time.
TweenHelper::SequencePtr BurstSparks(engine::anim::ParticleSystem& particles, const engine::Component& owner) {
    auto burst = TweenHelper::CreateSequence(&owner);
    int index = 0;
    for (const auto& spark : particles.Object()->Children()) {
        auto* image = spark->GetComponent<engine::ui::Image>();
        if (!image) continue;
        // A full turn divided by ItemSparks. The quarter step turns the whole ring: with six
        // sparks the first flies at 15 degrees, the second at 75, and so on in steps of 60. The
        // index counts only children that have an image, so a skipped child leaves no gap.
        const float angle = 6.2831853f * (static_cast<float>(index++) + 0.25f) / ItemSparks;
        auto& transform = spark->GetTransform();
        // A reused burst still has its sparks spread out and transparent from its last run, so
        // place and alpha are put back before the new tweens start.
        transform.SetLocalPosition({0, 0, 0});
        SetImageAlpha(image, 1);
        auto move = Tw::DOLocalMove(transform, {std::cos(angle) * ItemSparkReach, std::sin(angle) * ItemSparkReach, 0},
                                    ItemBurstSeconds);
        move->SetEase(Tw::Ease::OutCubic);
        // Everything is inserted at second 0, so the burst lasts ItemBurstSeconds however many
        // sparks there are.
        burst->Insert(0, move);
        burst->Insert(0, RewardTweens::FadeImage(*image, 0, ItemBurstSeconds));
    }
    return burst;
}

}  // namespace

// ---- title ------------------------------------------------------------------------

bool RewardWindowTitle::IsActive() const {
    auto* root = Root.Get();
    return root && root->ActiveSelf();
}

void RewardWindowTitle::Setup(const Core::Rewards::RewardTitleInfo& titleInfo) {
    // Init offers the same info to each title, and a title shows itself only when its type
    // matches. A type that no title has leaves the window without one, which the users of
    // FirstActiveTitle allow for.
    const bool active = TitleType == titleInfo.TitleType;
    if (auto* root = Root.Get()) root->SetActive(active);
    if (!active) return;
    if (auto* title = Title.Get()) title->SetText(Parts::Translate(titleInfo.TextId));
    SetupBack(titleInfo.Background);
}

void RewardWindowTitle::SetupBack(const std::shared_ptr<const engine::Sprite>& sprite) {
    auto* back = TitleBack.Get();
    if (!back) return;
    if (sprite) {
        // The type is set each time, since the same image may have carried the drawn band for an
        // earlier reward.
        back->SetType(engine::ui::Image::Type::Simple);
        back->SetSprite(sprite);
        back->SetEnabled(true);
        return;
    }
    // A title without a picture of its own shows on the drawn title band.
    back->SetEnabled(Common::UI::UiArt::Frame(*back, Common::UI::UiLook::TitleBar, Common::UI::UiLook::TitleBarBorder,
                                              Common::UI::UiLook::WindowCorners));
}

// Lets go of the sprite, so that a window that is done with its rewards no longer holds on to
// their picture. The next Setup assigns one again.
void RewardWindowTitle::Deinit() {
    if (auto* back = TitleBack.Get()) back->SetSprite(nullptr);
}

// ---- base ---------------------------------------------------------------------------

RewardItemViewsHolder* BaseRewardWindow::RewardHolder() {
    // Searched for once and then kept; an empty handle, also that of a destroyed holder, brings on
    // a new search. RewardWindow fills the handle in Build and so normally skips the search. The
    // result can still be null, and callers check it.
    if (!_holder && Object())
        if (auto* found = Object()->GetComponentInChildren<RewardItemViewsHolder>(true))
            _holder = found->HandleAs<RewardItemViewsHolder>();
    return _holder.Get();
}

// Reads the pending rewards, decides which of them to show, grants them all and builds the views.
// The list is a copy taken before the grant, so it can be trimmed freely. Without a holder the
// method returns before the grant, and the rewards stay pending.
void BaseRewardWindow::BaseInit(Core::Rewards::RewardsTrack track) {
    if (auto* block = TapBlock.Get()) block->SetActive(false);
    if (auto* controller = Controller()) {
        const auto self = HandleAs<BaseRewardWindow>();
        // The window may be gone by the time the controller reports back, so the callbacks hold a
        // handle and do nothing once it is empty.
        controller->Shown().Then([self] {
            if (auto* window = self.Get()) window->OnShow();
        });
        controller->Hidden().Then([self] {
            if (auto* window = self.Get()) window->OnHidden();
        });
    }
    _track = track;
    auto* holder = RewardHolder();
    if (!holder) return;
    InitGetButton(true);
    auto* rewards = PendingRewards();
    if (!rewards) return;
    auto shown = rewards->GetAllPendingRewards(track);
    const auto any = [&](RewardItemType type) {
        return std::any_of(shown.begin(), shown.end(), [type](const auto& item) { return item->RewardItemType() == type; });
    };
    const auto drop = [&](RewardItemType type) {
        std::erase_if(shown, [type](const auto& item) { return item->RewardItemType() == type; });
    };
    // Only the list to display is trimmed. With endless no-ads active, for example, pending coins
    // and NoAds give a single coin view, yet both are granted below.
    if (any(RewardItemType::NoAds) && EndlessNoAdsActive()) drop(RewardItemType::NoAds);
    if (any(RewardItemType::CascadeEvent) && !RewardsEventsPort::Current().IsCascadeEventActive())
        drop(RewardItemType::CascadeEvent);
    // Granted now, the hidden ones too: closing or losing the window never loses them.
    rewards->CollectAllPendingRewards(track);
    holder->Init(shown);
    for (auto* view : holder->ActiveItems()) {
        // A view may come out of the holder's pool as the last hide left it, scaled down to 0, so
        // size, glow and appear animation start afresh here.
        view->HideGlow();
        if (view->Object()) view->Object()->GetTransform().SetLocalScale({1, 1, 1});
        if (auto* appear = view->GetShowRewardAnimation()) appear->Hide();
    }
}

void BaseRewardWindow::InitGetButton(bool isVisible) {
    auto* group = GetButtonCanvasGroup.Get();
    if (!group) return;
    // Alpha and active state go together, so a hidden button is not drawn and cannot be tapped
    // either.
    group->SetAlpha(isVisible ? 1.0f : 0.0f);
    group->Object()->SetActive(isVisible);
}

void BaseRewardWindow::ShowRewardsAnimation(bool getButtonVisibleOnStart) {
    RewardsSequence = TweenHelper::ReplaceSequence(this, RewardsSequence, true, false);
    QF::Events::EventManager::Fire(Events::ShowRewardsAnimationStarted{});
    // Copied into the callback, which then does not need the window when it runs. It is appended
    // first and so plays at the very start of the sequence.
    const auto sound = ShowRewardsSound;
    RewardsSequence->AppendCallback([sound] {
        if (sound && sound->IsValid()) Utils::Sound::SoundHelper::PlaySound(*sound);
    });
    // Views are inserted at their own start times, not appended, so their animations may overlap:
    // with a delay of d, three views start at 0, d and 2d. A view that has no sequence takes no
    // slot, and the next one moves up.
    float delay = 0;
    if (auto* holder = RewardHolder())
        for (auto* view : holder->ActiveItems()) {
            if (auto sequence = GetItemShowAnimation(*view)) {
                RewardsSequence->Insert(delay, sequence);
                delay += DelayBetweenShowRewards;
            }
        }
    if (getButtonVisibleOnStart) InitGetButton(true);
}

void BaseRewardWindow::DeInit() {
    // The sequence goes first, because its tweens and callbacks work on the views that the holder
    // takes back in the next step.
    RewardsSequence = TweenHelper::ResetSequence(RewardsSequence, true, false);
    if (auto* holder = RewardHolder()) holder->ResetHolderItems();
}

// Collects the images that have to be faded to hide or show a view: one for each live coin,
// otherwise the inner view's picture at most. The list may be empty but never contains null, so
// callers loop over it without checks.
std::vector<engine::ui::Image*> BaseRewardWindow::PicturesOf(BaseRewardItemView& view) {
    std::vector<engine::ui::Image*> pictures;
    // The coins stand in for a coin reward's picture.
    if (auto* coins = dynamic_cast<SoftCurrencyRewardItemView*>(&view)) {
        for (const auto& coin : coins->CurrentCoins())
            if (auto* c = coin.Get())
                if (auto* image = c->Object()->GetComponent<engine::ui::Image>()) pictures.push_back(image);
        return pictures;
    }
    if (auto* inner = view.BaseView())
        if (auto* image = inner->RewardImage.Get()) pictures.push_back(image);
    return pictures;
}

// ---- reward window ------------------------------------------------------------------

const std::vector<engine::Color>& RewardWindow::TrayColors() {
    // Runs parallel to the skins in TrayData, as PrepareTray uses one index for both; a new skin
    // wants its colour at the same place. If there are fewer colours than skins, the index wraps
    // round instead of running past the end.
    static const std::vector<engine::Color> colors{
        {0.93f, 0.80f, 0.55f, 1}, {0.62f, 0.45f, 0.86f, 1}, {0.95f, 0.55f, 0.72f, 1}, {0.98f, 0.80f, 0.25f, 1}};
    return colors;
}

void RewardWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void RewardWindow::OnDestroy() {
    // The token fires before the tasks are let go, so pending waits are told to stop while their
    // tasks still exist.
    _flows.Cancellation.Cancel();
    _flows.Running.clear();
    BaseWindow::OnDestroy();
}

// Makes the whole hierarchy once, with the tray's handle as the sign that it exists. Awake and
// Init both call it, so an Init that comes before Awake still finds its widgets.
void RewardWindow::Build() {
    if (Tray) return;
    auto& self = Parts::PrepareWindow(*this);
    // The shade's depth sits in a group of its own, so that the window can show the
    // image itself at full alpha and fade it out when the rewards fly.
    auto& background = Parts::Panel(self, "Reward Background", {0, 0}, {1, 1}, {0.06f, 0.05f, 0.16f, 1});
    background.SetRaycastTarget(false);
    background.Object()->AddComponent<engine::ui::CanvasGroup>().SetAlpha(BackgroundShade);
    Background = background.HandleAs<engine::ui::Image>();

    // Anchors are fractions of the parent, with y going up. The tray takes 20 to 80 percent of the
    // width and 30 to 64 percent of the height; the titles begin just above it at 65.5 percent and
    // the button ends just below it at 27.
    auto& tray = Parts::Card(self, "Reward Tray", {0.2f, 0.3f}, {0.8f, 0.64f}, TrayColors().front());
    Tray = tray.Object()->GetHandle();
    TrayImage = tray.HandleAs<engine::ui::Image>();
    auto& band = Parts::Child(*tray.Object(), "Reward Tray Animation", {0, 0}, {1, 0.1f});
    band.AddComponent<engine::anim::SkeletonGraphic>().SetData(TrayData());
    TrayAnim = band.AddComponent<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>()
                   .HandleAs<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>();
    AnimationSkins = TrayData()->skins;

    auto& holderObject = Parts::Child(*tray.Object(), "Reward Items", {0.5f, 0.55f}, {0.5f, 0.55f});
    auto& holder = holderObject.AddComponent<RewardItemViewsHolder>();
    // The holder copies its views from these templates, so they have to exist before BaseInit
    // hands it the first rewards.
    holder.CreateDefaultTemplates(true);
    holder.RewardsOrder = {RewardItemType::Currency,      RewardItemType::Energy,     RewardItemType::EndlessEnergy,
                           RewardItemType::Booster,       RewardItemType::EndlessBooster, RewardItemType::NoAds,
                           RewardItemType::CascadeEvent,  RewardItemType::Tournament, RewardItemType::ArcheologyPickaxe};
    _holder = holder.HandleAs<RewardItemViewsHolder>();

    struct TitleLook {
        Core::Rewards::RewardTitleType type;
        const char* name;
        engine::Color color;
    };
    // The titles all lie on the same rectangle, which works because Setup switches off those whose
    // type does not match.
    const TitleLook titles[] = {{Core::Rewards::RewardTitleType::Default, "Default", {0.86f, 0.36f, 0.24f, 1}},
                                {Core::Rewards::RewardTitleType::CascadeEvent, "CascadeEvent", {0.26f, 0.58f, 0.84f, 1}},
                                {Core::Rewards::RewardTitleType::Tournament, "Tournament", {0.32f, 0.66f, 0.36f, 1}}};
    for (const auto& [type, name, color] : titles) {
        auto& root = Parts::Child(self, std::string("Reward Title ") + name, {0.3f, 0.655f}, {0.7f, 0.735f});
        RewardWindowTitle title;
        title.TitleType = type;
        title.Root = root.GetHandle();
        title.TitleBack = Parts::Panel(root, "Reward Title Back", {0, 0}, {1, 1}, color).HandleAs<engine::ui::Image>();
        title.Title = Parts::Label(root, "Reward Title Text", {0.04f, 0.08f}, {0.96f, 0.92f}, 130, {}, {1, 1, 1, 1})
                          .HandleAs<engine::ui::Text>();
        Titles.push_back(title);
    }

    auto& button = Parts::Button(self, "Reward Collect", {0.4f, 0.19f}, {0.6f, 0.27f}, {0.30f, 0.66f, 0.32f, 1},
                                 Parts::Translate("Windows.WinWindow.Collect"));
    CollectRewardButton = button.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    GetButtonCanvasGroup = button.Object()->AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
    ContinueText = Parts::Label(self, "Reward Continue", {0.1f, 0.12f}, {0.9f, 0.17f}, 90,
                                Parts::Translate("Windows.BaseRewardWindow.TapToCollect"),
                                {1, 1, 1, 1})
                       .HandleAs<engine::ui::Text>();

    RewardItemParticleTemplate = BuildItemParticle(self).HandleAs<engine::anim::ParticleSystem>();

    // This one never flies: TakeCollectionAnimator builds the working animators and copies the
    // settings from here. The 10 is the number of icons, which is read back through Views.size()
    // and is also the upper limit that GetMaxViewsCount gives.
    auto& animator = RewardsCollectionAnimator::Build(self, "Reward Collection Template", 10, 150, 110);
    RewardsCollectionAnimatorTemplate = animator.HandleAs<RewardsCollectionAnimator>();
    animator.Object()->SetActive(false);

    // Added after the other widgets, so that it lies over them while it is active. BaseInit
    // switches it off again at every Init.
    auto& block = Parts::Panel(self, "Reward Tap Block", {0, 0}, {1, 1}, {0, 0, 0, 0});
    TapBlock = block.Object()->GetHandle();
    block.Object()->SetActive(false);
    // The way out is the collect button, whose flow lets the counters go again before it hides the
    // window.
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(false);
}

bool RewardWindow::IsKitchenScene() const {
    // Without the manager the scene counts as not being the kitchen, and StartHideRewardsAnimation
    // then also updates the UI state and fades an open shop window.
    auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
    return holder && holder->IsKitchen();
}

// A source that has fired stays fired, so a new one takes its place before the token is handed
// out. A flow that still holds the old token ends at its wait, which is how a new flow takes over
// from the one before it.
engine::CancellationToken RewardWindow::ReplaceCancellation() {
    _flows.Cancellation.Cancel();
    _flows.Cancellation = engine::CancellationTokenSource();
    return _flows.Cancellation.Token();
}

// The order of the steps counts. The counters are frozen before BaseInit grants the rewards, as
// the balance would otherwise change in view. BaseInit makes the views that PrepareRewards then
// poses, and Setup picks the active title that PrepareTitles looks for.
void RewardWindow::Init(const Common::UI::RewardTitleInfo& titleInfo, Core::Rewards::RewardsTrack track,
                        TrayType trayType) {
    Build();
    _collecting = false;
    if (auto* rewards = PendingRewards()) {
        const auto pending = rewards->GetAllPendingRewards(track);
        const bool coins = std::any_of(pending.begin(), pending.end(),
                                       [](const auto& item) { return item->RewardItemType() == RewardItemType::Currency; });
        // The HUD counters wait for the icons instead of jumping to the new balance.
        if (auto currency = Currencies(); currency && coins) currency->SetFreezeViews(true);
    }
    BaseInit(track);
    for (auto& title : Titles) title.Setup(titleInfo);
    // Until the show sequence has run to its end a tap must not start collecting; the callback at
    // the end of that sequence adds the listener again.
    if (auto* button = CollectRewardButton.Get()) button->RemoveAllListeners();
    // The previous hide faded this image to 0, so a reused window has to bring it back.
    SetImageAlpha(Background.Get(), 1);
    PrepareTray(trayType);
    PrepareRewards();
    PrepareTitles();
    if (auto* particles = TrayParticles.Get()) particles->Stop();
    if (auto* particle = RewardItemParticleTemplate.Get()) particle->Object()->SetActive(false);
    if (auto* animator = RewardsCollectionAnimatorTemplate.Get()) animator->Object()->SetActive(false);
}

void RewardWindow::PrepareTray(TrayType trayType) {
    const int count = static_cast<int>(AnimationSkins.size());
    // A type outside the range takes the nearest skin: with four skins, 6 becomes 3 and -1 becomes
    // 0. No skins at all is handled apart, because the upper bound would then be -1, below the
    // lower one, which std::clamp does not allow.
    const int index = count == 0 ? 0 : std::clamp(static_cast<int>(trayType), 0, count - 1);
    if (auto* image = TrayImage.Get()) image->SetColor(TrayColors()[static_cast<size_t>(index) % TrayColors().size()]);
    auto* tray = TrayAnim.Get();
    if (!tray) return;
    // The tray's rim is drawn by every animation of it (the plain stand-in names them);
    // the window may have been made before the shared pictures arrived.
    auto* graphic = tray->Object()->GetComponent<engine::anim::SkeletonGraphic>();
    // Tried again at each Init until the picture is found; after that the flag saves copying the
    // data once more.
    if (auto rim = graphic && !_trayDressed ? Common::UI::UiArt::Find("Reward_TrayBand") : nullptr) {
        // The data is copied first because TrayData is shared, and a picture set there would show
        // up in the other windows that use it.
        auto dressed = std::make_shared<engine::anim::SkeletonData>(*TrayData());
        for (auto& animation : dressed->animations) animation.picture = rim;
        graphic->SetData(std::move(dressed));
        _trayDressed = true;
    }
    tray->Initialize(false);
    if (count > 0) tray->SetupSkin(AnimationSkins[static_cast<size_t>(index)]);
    // The show animation is set, wound back to its first frame and held there by a time scale of
    // 0. The tray thus waits in its opening pose until PlayShowRewardsAnimation sets the scale
    // back to 1.
    tray->SetupAnimation(ShowAnimation, false, 0);
    tray->RewindToStartFrame(0);
    tray->SetupTimeScale(0);
}

// Lays the views out, records where each one rests, and only then gathers them at the tray, at a
// fifth of their size and transparent. Recording after the move would make the show animation end
// where it begins.
void RewardWindow::PrepareRewards() {
    _rewardLocalPositions.clear();
    auto* holder = RewardHolder();
    if (!holder) return;
    holder->LayOut();
    RewardsSequence = TweenHelper::ReplaceSequence(this, RewardsSequence, true, false);
    const engine::Vector3 trayAt = Tray ? Tray->GetTransform().Position() : engine::Vector3{};
    for (auto* view : holder->ActiveItems()) {
        engine::Transform& transform = view->Object()->GetTransform();
        const engine::Vector3 local = transform.LocalPosition();
        // The key is the address of the view, good only as long as the holder shows the same
        // views. That is why the map is cleared here on each new set of rewards and again in
        // DeInit.
        _rewardLocalPositions[view] = {local.x, local.y};
        transform.SetLocalScale({0.2f, 0.2f, 0.2f});
        // Set in world coordinates, since the tray and the views have different parents. The view
        // keeps its own z.
        transform.SetPosition({trayAt.x, trayAt.y, transform.Position().z});
        auto* inner = view->BaseView();
        if (auto* image = inner ? inner->RewardImage.Get() : nullptr) {
            const auto* modification = GetImageTransformModification(view->RewardItemInfo().get());
            // The scale is written as 1 when no modification applies, since a pooled view may
            // still carry the scale of its last reward.
            const float scale = modification ? modification->Scale : 1.0f;
            image->Object()->GetTransform().SetLocalScale({scale, scale, scale});
            if (auto* rect = image->Object()->GetComponent<engine::RectTransform>(); rect && modification)
                rect->SetAnchoredPosition(modification->LocalPosition);
        }
        // Pictures, count and kind label are hidden here, and CreateShowRewardAnimation fades the
        // same parts back in. A part added to one of the two places needs the other as well, or it
        // stays invisible or pops in without a fade.
        for (auto* image : PicturesOf(*view)) SetImageAlpha(image, 0);
        if (auto* count = view->ActiveCountView()) SetTextAlpha(count->Text.Get(), 0);
        if (inner) SetTextAlpha(inner->KindLabel.Get(), 0);
        view->HideGlow();
    }
    ResetIdleAnimations();
}

void RewardWindow::PrepareTitles() {
    // This is the pose from which PlayTitleAnimation(true) starts: transparent and at 80 percent
    // of the size. Setup must have chosen the active title before.
    if (auto* title = FirstActiveTitle()) {
        SetTextAlpha(title->Title.Get(), 0);
        SetImageAlpha(title->TitleBack.Get(), 0);
        if (auto* root = title->Root.Get()) root->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    SetTextAlpha(ContinueText.Get(), 0);
}

// The result points into Titles, so it holds only while that vector stays unchanged; Build fills
// it once.
RewardWindowTitle* RewardWindow::FirstActiveTitle() {
    for (auto& title : Titles)
        if (title.IsActive()) return &title;
    return nullptr;
}

std::string RewardWindow::ShownTitle() const {
    for (const auto& title : Titles)
        if (title.IsActive() && title.Title) return title.Title->GetText();
    return {};
}

// Looks at track 0, where the tray's animations are played. If the tray, its state or a current
// entry is missing the result is empty, which compares unequal to any animation name.
std::optional<std::string> RewardWindow::CurrentTrayAnimationName() {
    auto* tray = TrayAnim.Get();
    auto* state = tray ? tray->AnimationState() : nullptr;
    auto* entry = state ? state->GetCurrent(0) : nullptr;
    if (!entry) return std::nullopt;
    return entry->GetAnimation().name;
}

void RewardWindow::OnShow() {
    // No caller awaits the flow, so Running holds on to its task. Finished tasks are dropped
    // first, or the list would grow with every show.
    std::erase_if(_flows.Running, [](const engine::Task<void>& flow) { return flow.IsCompleted(); });
    _flows.Running.push_back(Quietly(PlayShowRewardsAnimation()));
}

void RewardWindow::OnHidden() { Common::InternetWatcher::TryShowPlayOnlyWithInternetSync(); }

engine::Task<void> RewardWindow::PlayShowRewardsAnimation() {
    // The window can be released during any of the waits below, so each of them is followed by a
    // check of this handle before a member is touched again.
    const auto self = HandleAs<RewardWindow>();
    if (auto* tray = TrayAnim.Get()) {
        tray->SetupTimeScale(1);
        // Show starts at once, while open and idle are queued behind it.
        tray->SetupAnimation(ShowAnimation, false, 0);
        tray->AddAnimation(OpenAnimation, false, 0, 0);
        tray->AddAnimation(IdleAnimation, false, 0, 0);
    }
    const auto token = ReplaceCancellation();
    // Waits until the open animation becomes the current one, not until it has finished, so the
    // title comes in while the tray is opening. Without a tray there would never be a current
    // animation, and the wait would last until it is cancelled.
    if (TrayAnim) {
        const std::string open = OpenAnimation;
        // Named, not a temporary of the await: the compiler mishandles those.
        const auto opened = [self, open] {
            auto* window = self.Get();
            // Also true for a released window, so that the wait ends and the check after it can
            // leave the flow.
            return !window || window->CurrentTrayAnimationName() == open;
        };
        co_await engine::WaitUntil(opened, token);
    }
    if (!self) co_return;
    PlayTitleAnimation(true);
    co_await RewardTweens::Wait(MomentRewardsAppear, token);
    if (!self) co_return;
    ShowRewardsAnimation(false);
    if (auto* particles = TrayParticles.Get()) particles->Play();
}

// Plays the title and the continue text in or out. Going in, the title waits StartShowTitleDelay,
// grows to 1.06 in 0.2 seconds while the parts fade in, and settles to 1 in another 0.3. Going
// out, it shrinks to 0.8 in 0.2 seconds while they fade out.
void RewardWindow::PlayTitleAnimation(bool show) {
    _titleAnimation = TweenHelper::ReplaceSequence(this, _titleAnimation, true, false);
    auto* title = FirstActiveTitle();
    if (!title || !title->Root) return;
    engine::Transform& transform = title->Root->GetTransform();
    const float alpha = show ? 1.0f : 0.0f;
    // Join runs a tween alongside the one appended last, so the fades have to be added after the
    // scale and before the settling step. In another order they would run next to the wrong tween.
    const auto fade = [&](std::shared_ptr<Tw::Tween> tween) {
        tween->SetEase(Tw::Ease::InOutSine);
        _titleAnimation->Join(tween);
    };
    if (show) _titleAnimation->AppendInterval(StartShowTitleDelay);
    auto scale = Tw::DOScale(transform, show ? 1.06f : 0.8f, 0.2f);
    scale->SetEase(Tw::Ease::InOutSine);
    _titleAnimation->Append(scale);
    if (auto* text = title->Title.Get()) fade(Tw::DOFade(*text, alpha, 0.2f));
    if (auto* back = title->TitleBack.Get()) fade(RewardTweens::FadeImage(*back, alpha, 0.2f));
    if (auto* text = ContinueText.Get()) fade(Tw::DOFade(*text, alpha, 0.2f));
    if (show) {
        auto settle = Tw::DOScale(transform, 1.0f, 0.3f);
        settle->SetEase(Tw::Ease::OutSine);
        _titleAnimation->Append(settle);
    }
}

void RewardWindow::ShowRewardsAnimation(bool getButtonVisibleOnStart) {
    ResetIdleAnimations();
    // The base method replaces RewardsSequence and fills it with the views, so it has to run
    // before the callback below is appended. The callback then lands behind the last view's
    // animation.
    BaseRewardWindow::ShowRewardsAnimation(getButtonVisibleOnStart);
    const auto self = HandleAs<RewardWindow>();
    RewardsSequence->AppendCallback([self] {
        auto* window = self.Get();
        auto* button = window ? window->CollectRewardButton.Get() : nullptr;
        if (!button) return;
        button->RemoveAllAndAddListener(
            [self] {
                auto* tapped = self.Get();
                // Further taps during the hide flow are ignored, since each would start another
                // one. The flag stays set until the next Init.
                if (!tapped || tapped->_collecting) return;
                tapped->_collecting = true;
                tapped->_flows.Running.push_back(Quietly(tapped->PlayHideWindowAnimation()));
            },
            true);
    });
}

// Adds to the view's entrance a last step that turns on the glow and starts the idle bob. The bob
// repeats without end, so it cannot be part of this sequence, which would then never reach the
// step that arms the button. It goes into _idleRewardAnimations instead, where ResetIdleAnimations
// finds it.
BaseRewardWindow::SequencePtr RewardWindow::GetItemShowAnimation(BaseRewardItemView& view) {
    auto sequence = CreateShowRewardAnimation(view);
    const auto self = HandleAs<RewardWindow>();
    const auto viewHandle = view.HandleAs<BaseRewardItemView>();
    sequence->AppendCallback([self, viewHandle] {
        auto* window = self.Get();
        auto* item = viewHandle.Get();
        if (!window || !item) return;
        item->ShowGlow();
        if (auto idle = window->CreateIdleRewardAnimation(*item)) window->_idleRewardAnimations.push_back(idle);
    });
    return sequence;
}

BaseRewardWindow::SequencePtr RewardWindow::CreateShowRewardAnimation(BaseRewardItemView& view) {
    auto sequence = TweenHelper::CreateSequence(this);
    // Only views posed by PrepareRewards have an entry. Any other view gets an empty sequence, not
    // null, so it still takes its time slot in the base method but does not move.
    const auto found = _rewardLocalPositions.find(&view);
    if (found == _rewardLocalPositions.end()) {
        Log::TraceError(DarividIvuDov::Ui, "RewardWindow.CreateShowRewardAnimation: local position is not found");
        return sequence;
    }
    const auto self = HandleAs<RewardWindow>();
    const auto viewHandle = view.HandleAs<BaseRewardItemView>();
    sequence->AppendCallback([self, viewHandle] {
        if (auto* window = self.Get(); window && viewHandle) window->PlayRewardItemParticle(*viewHandle);
    });
    engine::Transform& transform = view.Object()->GetTransform();
    // The move gives the entrance its 0.5 seconds. The scale and the fades joined to it are done
    // after 0.1, so the view travels most of the way from the tray at full size and fully visible.
    auto move = Tw::DOLocalMove(transform, {found->second.x, found->second.y, 0}, 0.5f);
    move->SetEase(Tw::Ease::OutCubic);
    sequence->Append(move);
    const auto join = [&](std::shared_ptr<Tw::Tween> tween) {
        tween->SetEase(Tw::Ease::InOutSine);
        sequence->Join(tween);
    };
    join(Tw::DOScale(transform, 1.0f, 0.1f));
    for (auto* image : PicturesOf(view)) join(RewardTweens::FadeImage(*image, 1, 0.1f));
    if (auto* inner = view.BaseView())
        if (auto* kind = inner->KindLabel.Get()) join(Tw::DOFade(*kind, 1, 0.1f));
    if (auto* count = view.ActiveCountView(); count && count->Text) join(Tw::DOFade(*count->Text, 1, 0.1f));
    // The view's own appear brings back what the window hid of it when it was set up.
    if (auto* appear = view.GetShowRewardAnimation()) sequence->Join(appear->CreateAnimation(this));
    return sequence;
}

// Plays a burst at a view with particles from the pool, which makes a copy of the template when it
// needs one.
void RewardWindow::PlayRewardItemParticle(BaseRewardItemView& view) {
    auto* templ = RewardItemParticleTemplate.Get();
    if (!templ) return;
    auto* particles = ComponentExtensions::GetOrInstantiate<engine::anim::ParticleSystem>(
        *templ, _rewardItemParticles, [](engine::anim::ParticleSystem& made) {
            // A burst that has run its time leaves the view until the next one.
            const auto object = made.Object()->GetHandle();
            made.Stopped.Connect([object] {
                if (auto* o = object.Get()) o->SetActive(false);
            });
        });
    if (!particles) return;
    auto& object = *particles->Object();
    // As a child of the view the burst travels with it to its resting place. Scale and position
    // are set after this step because they are relative to the new parent.
    object.SetParent(view.Object());
    // Behind the item's picture and count.
    object.SetSiblingIndex(0);
    auto& transform = object.GetTransform();
    transform.SetLocalScale({RewardItemParticleScale, RewardItemParticleScale, RewardItemParticleScale});
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(RewardItemParticleLocalPosition);
    else
        transform.SetLocalPosition({RewardItemParticleLocalPosition.x, RewardItemParticleLocalPosition.y, 0});
    object.SetActive(true);
    particles->Play();
    // Bursts that have finished or been killed are dropped, which leaves in the list those that
    // DeInit still has to reset.
    std::erase_if(_itemBursts, [](const SequencePtr& burst) { return !burst || burst->IsComplete() || !burst->IsActive(); });
    _itemBursts.push_back(BurstSparks(*particles, *this));
}

std::vector<engine::anim::ParticleSystem*> RewardWindow::RewardItemParticles() const {
    std::vector<engine::anim::ParticleSystem*> made;
    // Particles whose object is gone are left out, so the result can be shorter than the pool.
    for (const auto& handle : _rewardItemParticles)
        if (auto* particles = handle.Get()) made.push_back(particles);
    return made;
}

// Makes an endless bob around the recorded resting place: a view resting at y = 40 goes down to 30
// in one second and back to 40 in the next. Both ends come from the recorded y and not from the
// current one, so the view cannot drift over many rounds.
BaseRewardWindow::SequencePtr RewardWindow::CreateIdleRewardAnimation(BaseRewardItemView& view) {
    auto sequence = TweenHelper::CreateSequence(this);
    const auto found = _rewardLocalPositions.find(&view);
    if (found == _rewardLocalPositions.end()) {
        Log::TraceError(DarividIvuDov::Ui, "RewardWindow.CreateIdleRewardAnimation: local position is not found");
        return sequence;
    }
    const float y = found->second.y;
    // The bob runs in the holder's space: the view's local y.
    const auto handle = view.HandleAs<BaseRewardItemView>();
    const auto localY = [handle](float end, float duration) {
        return Tw::To([handle] { return handle ? handle->Object()->GetTransform().LocalPosition().y : 0.0f; },
                      [handle](float v) {
                          if (auto* item = handle.Get()) {
                              // The position is read afresh on each step and only its y is
                              // replaced, so a change of x or z made elsewhere is kept.
                              const auto p = item->Object()->GetTransform().LocalPosition();
                              item->Object()->GetTransform().SetLocalPosition({p.x, v, p.z});
                          }
                      },
                      end, duration);
    };
    auto down = localY(y - 10, 1);
    down->SetEase(Tw::Ease::InOutSine);
    sequence->Append(down);
    sequence->Append(localY(y, 1));
    sequence->SetLoops(-1);
    return sequence;
}

void RewardWindow::ResetIdleAnimations() {
    // A bob left running would go on writing the y of views that are being posed, hidden or handed
    // back to the pool.
    for (auto& idle : _idleRewardAnimations) TweenHelper::ResetSequence(idle, true, false);
    _idleRewardAnimations.clear();
}

// Runs from the tap on the collect button to the call of Hide. Tray and title begin to go out at
// once, next to the flying rewards, and what follows the await happens only after the icons, the
// views and the background are done.
engine::Task<void> RewardWindow::PlayHideWindowAnimation() {
    const auto self = HandleAs<RewardWindow>();
    Utils::Sound::SoundHelper::ChangeMusicVolumeTemporary(0.15f, 2.9f);
    if (StartRewardingSound && StartRewardingSound->IsValid()) Utils::Sound::SoundHelper::PlaySound(*StartRewardingSound);
    if (auto* tray = TrayAnim.Get()) {
        tray->SetupAnimation(HideAnimation, false, 0);
        tray->RewindToStartFrame(0);
    }
    if (auto* particles = TrayParticles.Get()) particles->Stop();
    PlayTitleAnimation(false);
    const auto token = ReplaceCancellation();
    co_await StartHideRewardsAnimation(token);
    if (!self) co_return;
    // The counters are let go here, after the flights, so that they take on the new balance when
    // the icons have arrived.
    if (auto currency = Currencies()) currency->SetFreezeViews(false);
    // The events carry plain pointers to the views, so they are sent before Hide, while the holder
    // still shows them.
    if (auto* holder = RewardHolder())
        for (auto* view : holder->ActiveItems()) QF::Events::EventManager::Fire(Events::RewardItemShown{view});
    Hide();
}

engine::Task<void> RewardWindow::StartHideRewardsAnimation(engine::CancellationToken token) {
    const bool kitchen = IsKitchenScene();
    if (!kitchen) UpdateUiState(false);
    std::vector<engine::Task<void>> parts;
    auto* holder = RewardHolder();
    // One list of the shown views serves for both the start times and the length of the
    // background's delay.
    const auto views = holder ? holder->ActiveItems() : std::vector<BaseRewardItemView*>{};
    ResetIdleAnimations();
    for (size_t i = 0; i < views.size(); ++i) {
        // Each view starts one delay after the view before it. Its shrinking and its flight get
        // the same start, so that the icons leave as their view disappears.
        const float startDelay = DelayBetweenShowRewards * static_cast<float>(i);
        parts.push_back(PlayViewHideAnimation(*views[i], startDelay, token));
        parts.push_back(PlayFlyingAnimation(views[i]->HandleAs<BaseRewardItemView>(), startDelay, token));
    }
    // The background waits twice as long as all the start delays together: with three views and a
    // delay of d it begins to fade at 6d, while the last view starts at 2d.
    parts.push_back(FadeBackground(DelayBetweenShowRewards * static_cast<float>(views.size()) * 2, token));
    auto* context = Context::HearthmereContext::TryInstance();
    const auto windows = context ? context->Get<::Dozered::Common::UI::WindowManager>() : nullptr;
    // Read once, before anything fades, so that the end of this method acts on the same answer.
    // Without a context or window manager the shop counts as closed.
    const bool shopOpen = windows && windows->HasWindow(std::string(CommonWindowsHelper::ShopWindow));
    const Common::UI::WindowType shopType{CommonWindowsHelper::ShopWindow};
    if (!kitchen && shopOpen) parts.push_back(CommonWindowsHelper::TryFadeDownWindow(shopType, token));
    // Played once here for all the views together. PlayFlyingAnimation gives each animator a
    // default SoundId in place of a sound of its own.
    if (auto* animator = RewardsCollectionAnimatorTemplate.Get();
        animator && animator->ItemAppearSound && animator->ItemAppearSound->IsValid())
        Utils::Sound::SoundHelper::PlaySound(*animator->ItemAppearSound);
    // The parts run side by side, and this wait lasts as long as the slowest of them.
    co_await engine::WhenAll(std::move(parts));
    // In the kitchen the shop was not faded down, so only the pause remains there; elsewhere the
    // shop comes back after it.
    if (shopOpen) {
        auto wait = RewardTweens::Wait(0.4f, token);
        co_await wait;
        // Bound first: an awaited temporary with a temporary argument is destroyed twice by g++ 12.
        if (!kitchen) {
            auto fadeUp = CommonWindowsHelper::TryFadeUpWindow(shopType, token);
            co_await fadeUp;
        }
    }
}

engine::Task<void> RewardWindow::PlayViewHideAnimation(BaseRewardItemView& view, float startDelay,
                                                       engine::CancellationToken token) {
    // The view is touched only before the first wait, while the tweens are built, so a reference
    // is enough here. PlayFlyingAnimation waits first and therefore takes a handle.
    engine::Transform& transform = view.Object()->GetTransform();
    auto sequence = TweenHelper::CreateSequence(this);
    // After its delay the view swells to 1.1 in 0.1 seconds and shrinks to nothing in 0.2, so it
    // is gone 0.3 seconds after its start.
    sequence->AppendInterval(startDelay);
    auto grow = Tw::DOScale(transform, 1.1f, 0.1f);
    grow->SetEase(Tw::Ease::InOutSine);
    sequence->Append(grow);
    auto shrink = Tw::DOScale(transform, 0.0f, 0.2f);
    shrink->SetEase(Tw::Ease::InOutSine);
    sequence->Append(shrink);
    co_await RewardTweens::Await(sequence, token);
}

engine::Task<void> RewardWindow::FadeBackground(float delay, engine::CancellationToken token) {
    auto* background = Background.Get();
    if (!background) co_return;
    auto sequence = TweenHelper::CreateSequence(this);
    // The delay is part of the sequence, so one await covers both, and a cancellation during the
    // delay also kills the fade.
    sequence->AppendInterval(delay);
    sequence->Append(RewardTweens::FadeImage(*background, 0, HideBackgroundDuration));
    co_await RewardTweens::Await(sequence, token);
}

engine::Task<void> RewardWindow::PlayFlyingAnimation(engine::Handle<BaseRewardItemView> view, float startDelay,
                                                     engine::CancellationToken token) {
    const auto self = HandleAs<RewardWindow>();
    co_await RewardTweens::Wait(startDelay, token);
    if (!self || !view) co_return;
    size_t index = 0;
    // The view's place among the shown ones selects its animator, so views that fly at the same
    // time do not share one. It is looked up after the wait, when the list may have changed. A
    // view no longer in it gets the index just past the last, for which TakeCollectionAnimator
    // makes a slot too.
    if (auto* holder = RewardHolder()) {
        const auto views = holder->ActiveItems();
        index = static_cast<size_t>(std::find(views.begin(), views.end(), view.Get()) - views.begin());
    }
    auto& animator = TakeCollectionAnimator(index);
    // Set before every run, because a kept animator still has the values of the view that used its
    // slot last.
    animator.AnimationStartDuration = GetAnimationStartDuration(*view);
    animator.MaxViewsCount = GetMaxViewsCount(*view);
    animator.ItemAppearSound = std::make_shared<Common::SoundId>();
    co_await animator.RunCollectionAnimation(view->RewardItemInfo(), token, nullptr);
}

// Returns the animator of a slot, making it on first use and reusing it afterwards. The list grows
// up to the index with empty handles: with two slots and index 4, three are added. Only the
// requested slot is filled.
RewardsCollectionAnimator& RewardWindow::TakeCollectionAnimator(size_t index) {
    while (_rewardsCollectionAnimators.size() <= index) _rewardsCollectionAnimators.emplace_back();
    auto& slot = _rewardsCollectionAnimators[index];
    if (auto* kept = slot.Get()) {
        // DeInit switches the animators off but keeps them, so a reused one has to be switched on
        // again.
        kept->Object()->SetActive(true);
        return *kept;
    }
    auto* settings = RewardsCollectionAnimatorTemplate.Get();
    const int icons = settings ? static_cast<int>(settings->Views.size()) : 10;
    auto& animator = RewardsCollectionAnimator::Build(*Object(), "Reward Collection " + std::to_string(index), icons, 150, 110);
    // A setting changed on the template reaches the flights only through this copy, so a new one
    // has to be added here as well. The start duration and the icon limit are absent because
    // PlayFlyingAnimation works them out for each view.
    if (settings) {
        animator.ParentMovementDistance = settings->ParentMovementDistance;
        animator.FirstRewardFlightAnimation = settings->FirstRewardFlightAnimation;
        animator.RewardFlightAnimationIncrease = settings->RewardFlightAnimationIncrease;
        animator.CounterShowDuration = settings->CounterShowDuration;
        animator.CounterHideDuration = settings->CounterHideDuration;
        animator.CounterFullDurationOffset = settings->CounterFullDurationOffset;
        animator.NoTargetMovementDistance = settings->NoTargetMovementDistance;
        animator.ItemConsumedSound = settings->ItemConsumedSound;
    }
    // The two helpers sit on the animator's own object and so live as long as it does. They get
    // handles to the holder and the window, and the animator in turn holds handles to them.
    auto& positions = animator.Object()->AddComponent<WindowRewardsStartingPositions>();
    positions.RewardItemViewsHolder = _holder;
    auto& scales = animator.Object()->AddComponent<WindowRewardsStartingScale>();
    scales.Window = HandleAs<RewardWindow>();
    animator.StartingPositions = positions.HandleAs<BaseRewardsStartingPositions>();
    animator.StartingScales = scales.HandleAs<BaseRewardsStartingScales>();
    slot = animator.HandleAs<RewardsCollectionAnimator>();
    return animator;
}

std::vector<RewardsCollectionAnimator*> RewardWindow::CollectionAnimators() const {
    std::vector<RewardsCollectionAnimator*> animators;
    for (const auto& handle : _rewardsCollectionAnimators)
        if (auto* animator = handle.Get()) animators.push_back(animator);
    return animators;
}

const RewardWindow::RewardImageTransformModification* RewardWindow::GetImageTransformModification(
    const Core::Config::RewardItemInfo* info) const {
    // The first matching entry wins, and the result points into RewardImageModifications. Boosters
    // are matched by the booster type parsed from their name, other rewards by their kind. A
    // booster without a match returns null right away, so an entry that gives only the Booster
    // kind does not apply to it.
    if (!info) return nullptr;
    if (IsBooster(info->Type)) {
        Common::Enum::BoosterType type = Common::Enum::BoosterType::None;
        // A name that does not parse counts as None, whatever the attempt may have left in the
        // variable.
        if (!Common::BoosterTypeFactory::TryParse(info->Name, type)) type = Common::Enum::BoosterType::None;
        for (const auto& modification : RewardImageModifications)
            if (modification.BoosterType == type && modification.IsActiveBoosterType()) return &modification;
        return nullptr;
    }
    for (const auto& modification : RewardImageModifications)
        if (modification.RewardItemType == info->Type) return &modification;
    return nullptr;
}

bool RewardWindow::IsBooster(RewardItemType type) {
    return type == RewardItemType::Booster || type == RewardItemType::EndlessBooster;
}

bool RewardWindow::IsEventItem(const BaseRewardItemView& view) {
    // A view without info counts as Unknown and so is not an event item.
    const auto type = view.RewardItemInfo() ? view.RewardItemInfo()->Type : RewardItemType::Unknown;
    return type == RewardItemType::CascadeEvent || type == RewardItemType::Tournament ||
           type == RewardItemType::ArcheologyPickaxe;
}

int RewardWindow::GetMaxViewsCount(const BaseRewardItemView& view) const {
    auto* settings = RewardsCollectionAnimatorTemplate.Get();
    const int all = settings ? static_cast<int>(settings->Views.size()) : 1;
    const bool currency = view.RewardItemInfo() && view.RewardItemInfo()->Type == RewardItemType::Currency;
    // The condition covers both sides of the or: event items and coins may use all the icons,
    // anything else a single one. With a template of 10 icons, coins fly as up to 10 and a booster
    // as 1.
    return IsEventItem(view) || currency ? all : 1;
}

// Staggers the flights by kind when the window shows a mix. With the fallback of 0.4 seconds, a
// window with a booster, coins and a tournament item gives 0.4, 0.8 and 1.2; without the coins the
// tournament item gets 0.8. A reward that has no target to fly to keeps the plain duration.
float RewardWindow::GetAnimationStartDuration(const BaseRewardItemView& view) const {
    auto* settings = RewardsCollectionAnimatorTemplate.Get();
    const float s = settings ? settings->AnimationStartDuration : 0.4f;
    if (!view.RewardItemInfo() || !Flying::FlyingRewardsHelper::GetRewardTarget(*view.RewardItemInfo())) return s;
    // RewardHolder is not const because it may store the holder it finds, hence the cast in this
    // otherwise reading method.
    auto* holder = const_cast<RewardWindow*>(this)->RewardHolder();
    const auto views = holder ? holder->ActiveItems() : std::vector<BaseRewardItemView*>{};
    const auto typeOf = [](const BaseRewardItemView* v) {
        return v->RewardItemInfo() ? v->RewardItemInfo()->Type : RewardItemType::Unknown;
    };
    // If all views are of one kind there is nothing to stagger. The check for an empty list is
    // needed because all_of is true for one; without views the kind of the given view decides
    // below.
    if (!views.empty() &&
        std::all_of(views.begin(), views.end(), [&](const BaseRewardItemView* v) { return typeOf(v) == typeOf(views.front()); }))
        return s;
    if (typeOf(&view) == RewardItemType::Currency) return 2 * s;
    if (!IsEventItem(view)) return s;
    const bool anyCurrency =
        std::any_of(views.begin(), views.end(), [&](const BaseRewardItemView* v) { return typeOf(v) == RewardItemType::Currency; });
    return anyCurrency ? 3 * s : 2 * s;
}

void RewardWindow::DeInit() {
    // The base part goes first: it stops the sequence that moves the views and hands them back to
    // the holder. The rest clears what this window added on top.
    BaseRewardWindow::DeInit();
    for (auto& title : Titles) title.Deinit();
    // Cancelled without a replacement, as the next flow gets a new source from
    // ReplaceCancellation.
    _flows.Cancellation.Cancel();
    _titleAnimation = TweenHelper::ResetSequence(_titleAnimation, true, false);
    _rewardLocalPositions.clear();
    // The bursts' tweens are reset before their particles go back to the cache, so no spark is
    // still being moved when its burst is used again.
    for (auto& burst : _itemBursts) burst = TweenHelper::ResetSequence(burst, true, false);
    _itemBursts.clear();
    if (auto* templ = RewardItemParticleTemplate.Get()) {
        // The particles were hung under the views, so the cache is given the template's parent, or
        // null if it has none, as the place to return them to.
        for (auto* particles : RewardItemParticles()) particles->Stop();
        ComponentExtensions::ResetCache(_rewardItemParticles, templ->Object()->Parent()
                                                                  ? &templ->Object()->Parent()->GetTransform()
                                                                  : nullptr);
    }
    // The animators are kept with their settings, and TakeCollectionAnimator switches them on
    // again for the next rewards.
    for (auto* animator : CollectionAnimators()) animator->Object()->SetActive(false);
    ResetIdleAnimations();
}

}  // namespace Dozered::Economy::UI::Rewards
