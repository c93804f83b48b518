/*
 * Shows a cross promotion in two places, a button with its state watcher and a window that starts
 * the promo. The watcher derives one state from the promo controller and fires an event when it
 * changes; the button redraws itself from that event and either opens the window or collects a
 * pending reward. The window is built once and refilled by its set-up call, which picks one of two
 * reward layouts. Callbacks capture handles and check them before use, so one that outlives its
 * button or window does nothing.
 */
#include "events/ui/CrossPromoViews.h"

#include <algorithm>
#include <chrono>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/controller/CrossPromoController.h"
#include "events/ui/EventViewParts.h"
#include "foundation/logging/Log.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/WindowParts.h"
#include "util/extensions/RewardItemInfoUtils.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"
#include "values/RewardsTrack.h"

namespace Dozered::Events::UI {

namespace {

namespace Parts = Common::UI::Parts;
using DrawnParts = Common::UI::DrawnViewParts;
using Core::Config::RewardItemType;
using Core::State::GameState;
using ViewParts::SetShown;
using ViewParts::SetText;

// Looked up on every call instead of being kept, and null while the game state has no such
// controller, so callers test the result.
Core::Controller::CrossPromoController* Promo() { return GameState::TryGet<Core::Controller::CrossPromoController>(); }

constexpr engine::Color Rose{0.90f, 0.56f, 0.66f, 1};
constexpr const char* FacePicture = "EventButton_Promo";
constexpr engine::Color Card{0.97f, 0.91f, 0.79f, 1};
constexpr engine::Color Chip{1.0f, 0.96f, 0.88f, 1};
constexpr engine::Color Play{0.30f, 0.72f, 0.30f, 1};
constexpr engine::Color Close{0.86f, 0.30f, 0.30f, 1};

// A null sprite disables the image, so a missing picture leaves nothing drawn in its place; a
// later call with a sprite enables it again.
void ShowSprite(const engine::Handle<engine::ui::Image>& image, std::shared_ptr<const engine::Sprite> sprite) {
    auto* found = image.Get();
    if (!found) return;
    found->SetSprite(sprite);
    // The window's picture and the chip icons are created with a clear colour, so without this
    // white tint their sprites would stay invisible.
    found->SetColor(engine::Color::White());
    found->SetPreserveAspect(true);
    found->SetEnabled(sprite != nullptr);
}

void LogError(const char* text) { QF::Utils::Logger::Log::TraceError(DarividIvuDov::CrossPromo, text); }

// A reward chip: a picture and its amount below it.
CrossPromoBoostersView::Chip BuildChip(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                       engine::Vector2 max) {
    // The rectangles are fractions of the parent: the amount takes the lower 30% and the icon sits
    // above it. The chip starts hidden and appears once a reward is assigned to it.
    auto& root = *Parts::Panel(parent, name, min, max, Chip).Object();
    auto& icon = Parts::Panel(root, name + " Icon", {0.15f, 0.3f}, {0.85f, 0.95f}, engine::Color::Clear());
    auto& amount = Parts::Label(root, name + " Amount", {0, 0}, {1, 0.3f}, 56);
    root.SetActive(false);
    return {root.GetHandle(), icon.HandleAs<engine::ui::Image>(), amount.HandleAs<engine::ui::Text>()};
}

// The one maker shared by all windows, returned by reference so that it can be replaced. As a
// function-local static it is constructed on first use, whatever the order of static
// initialisation.
CrossPromoRewardLayoutMaker& LayoutMaker() {
    static CrossPromoRewardLayoutMaker maker;
    return maker;
}

// Splits the parent's width into equal columns with a 0.02 margin on both sides of a chip. With
// two chips the width is 0.5, so the second spans 0.52 to 0.98. The count must be above zero
// because it divides the width.
CrossPromoBoostersView& BuildChips(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                   engine::Vector2 max, int chips) {
    auto& root = Parts::Child(parent, name, min, max);
    auto& view = root.AddComponent<CrossPromoBoostersView>();
    const float width = 1.0f / static_cast<float>(chips);
    for (int i = 0; i < chips; ++i) {
        const float left = width * static_cast<float>(i);
        view.Chips.push_back(BuildChip(root, name + " Reward " + std::to_string(i), {left + 0.02f, 0}, {left + width - 0.02f, 1}));
    }
    return view;
}

// An installed maker takes over completely; otherwise the drawn chips are used, two for the small
// layout and three for the big one.
CrossPromoRewardLayout BuildLayout(engine::GameObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max,
                                   bool small) {
    if (const auto& maker = LayoutMaker()) return maker(parent, name, min, max, small);
    return CrossPromoRewardLayout::Of(BuildChips(parent, name, min, max, small ? 2 : 3));
}

}  // namespace

// ---- watcher

void CrossPromoWatcher::SetActiveState(CrossPromoButtonState state) {
    // Listeners hear changes only, so setting the same state twice does not redraw the button. The
    // new state is stored before the event fires, because the button's Update reads it back during
    // that call.
    if (state == _activeState) return;
    _activeState = state;
    OnStateChanged.Fire(state);
}

CrossPromoButtonState CrossPromoWatcher::ComputeState() {
    auto* promo = Promo();
    if (!promo) return CrossPromoButtonState::Disabled;
    // A pending reward outranks an active promo: with both present the button offers the reward
    // first.
    if (promo->HasPendingRewards()) return CrossPromoButtonState::Reward;
    if (promo->HasActivePromo()) return CrossPromoButtonState::Promo;
    return CrossPromoButtonState::Disabled;
}

// Works before or after the button's Init: an earlier result is read there through ActiveState, a
// later one arrives by the event.
void CrossPromoWatcher::Init() { SetActiveState(ComputeState()); }

// ---- rewards

std::string CrossPromoBoostersView::PictureOf(const Core::Config::RewardItemInfo& reward) {
    // Both booster kinds take their picture from the booster's name, and both energy kinds share
    // the heart. Other types get an empty name.
    switch (reward.Type) {
        case RewardItemType::Currency: return "Coin";
        case RewardItemType::Booster:
        case RewardItemType::EndlessBooster: return Common::UI::UiArt::BoosterPicture(reward.Name);
        case RewardItemType::Energy:
        case RewardItemType::EndlessEnergy: return "Heart";
        default: return {};
    }
}

// Fills the chips from the left. Null rewards use up no chip, rewards beyond the last chip are
// dropped, and spare chips are hidden, which also clears leftovers of an earlier call. With three
// chips, coins 500, null, booster 2 gives "500", "x2" and a hidden third chip.
void CrossPromoBoostersView::Init(const Core::Config::RewardItemInfoList& rewards) {
    size_t next = 0;
    for (const auto& reward : rewards) {
        if (!reward || next >= Chips.size()) continue;
        const auto& chip = Chips[next++];
        SetShown(chip.Root, true);
        ShowSprite(chip.Icon, Common::UI::UiArt::Find(PictureOf(*reward)));
        SetText(chip.Amount, (reward->Type == RewardItemType::Currency ? "" : "x") + std::to_string(reward->Value));
    }
    for (; next < Chips.size(); ++next) SetShown(Chips[next].Root, false);
}

// ---- button

CrossPromoButton& CrossPromoButton::Build(engine::GameObject& parent) {
    // The root carries the watcher and the button component, while everything drawn hangs under
    // the face. Hiding the face therefore leaves the root active and able to react to the next
    // state.
    auto& root = DrawnParts::Box(parent, "CrossPromoButton", {0, 0}, {120, 96});
    auto& watcher = root.AddComponent<CrossPromoWatcher>();
    auto& button = root.AddComponent<CrossPromoButton>();
    button.Watcher = watcher.HandleAs<CrossPromoWatcher>();
    auto& face = DrawnParts::Box(root, "Face", {0, 0}, {120, 96});
    DrawnParts::Panel(face, Rose, true);
    // A rose card like the live events' buttons beside it (26-pixel corners shown at 0.6).
    Common::UI::UiArtImage::Add(face, FacePicture, 26, 0.6f);
    face.AddComponent<engine::ui::Button>();
    button.Button = face.AddComponent<Utils::ComponentWrappers::ButtonWrapper>().HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    button.Face = face.GetHandle();
    auto& picture = DrawnParts::Box(face, "Picture", {0, 10}, {64, 64});
    auto& image = picture.AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    image.SetEnabled(false);
    button.PromoImage = image.HandleAs<engine::ui::Image>();
    // The reward label and the timer occupy the same rectangle, so the state set-up must show one
    // and hide the other.
    auto& reward = DrawnParts::Label(face, "Reward", {0, -32}, {116, 26}, 16);
    reward.SetText(Parts::Translate(RewardTextId));
    button.RewardText = reward.HandleAs<engine::ui::Text>();
    button.TimerText = DrawnParts::Label(face, "Timer", {0, -32}, {116, 26}, 16).HandleAs<engine::ui::Text>();
    return button;
}

void CrossPromoButton::Init() {
    auto* watcher = Watcher.Get();
    if (!watcher) return;
    // The flag keeps a repeated Init from subscribing twice, which would run the handler twice per
    // change.
    if (!_subscribed) {
        const auto self = HandleAs<CrossPromoButton>();
        _onStateChanged = QF::Events::Action<CrossPromoButtonState>([self](CrossPromoButtonState state) {
            if (auto* button = self.Get()) button->OnStateChanged(state);
        });
        watcher->OnStateChanged.Subscribe(this, _onStateChanged);
        _subscribed = true;
    }
    // The event reports later changes only, so the state the watcher already holds has to be
    // applied here.
    OnStateChanged(watcher->ActiveState());
}

void CrossPromoButton::OnDestroy() {
    if (auto* watcher = Watcher.Get(); watcher && _subscribed) watcher->OnStateChanged.Unsubscribe(_onStateChanged);
    _subscribed = false;
}

void CrossPromoButton::OnStateChanged(CrossPromoButtonState state) {
    // Must come before the set-up calls below: when their promo info is invalid they call back
    // with Disabled to hide the face, and showing it afterwards would undo that. The nested call
    // ends there, since Disabled starts neither set-up.
    SetShown(Face, state != CrossPromoButtonState::Disabled);
    if (state == CrossPromoButtonState::Reward) InitAsRewardButton();
    else if (state == CrossPromoButtonState::Promo) InitAsPromoButton();
    ::Dozered::Analytics::GameAnalytics::Instance().SetUserProperty("promo_enabled", state != CrossPromoButtonState::Disabled);
}

// Looks the art up by the stored promo id, not by the current promo, so a pending reward shows the
// picture of the promo it came from. Without a controller, an id or art the image is disabled.
void CrossPromoButton::ShowPromoPicture() {
    auto* promo = Promo();
    const auto art = promo && _publicPromoInfo.PromoId ? promo->GetResources(*_publicPromoInfo.PromoId) : nullptr;
    ShowSprite(PromoImage, art ? art->PromoButton : nullptr);
}

void CrossPromoButton::InitAsPromoButton() {
    auto* promo = Promo();
    _publicPromoInfo = promo ? promo->CurrentPromo() : QF::CrossPromoSystem::PublicPromoInfo{};
    if (!_publicPromoInfo.IsPromoValid) {
        LogError("CrossPromoButton.InitAsPromoButton: trying to init invalid promo");
        OnStateChanged(CrossPromoButtonState::Disabled);
        return;
    }
    // A label that no longer resolves is replaced by an empty handle, so its object is not reached
    // through a dead one.
    SetShown(RewardText.Get() ? RewardText->Object()->GetHandle() : engine::Handle<engine::GameObject>{}, false);
    SetShown(TimerText.Get() ? TimerText->Object()->GetHandle() : engine::Handle<engine::GameObject>{}, true);
    ShowPromoPicture();
    // The same button serves both states, so the old listener has to go; otherwise a click could
    // also run the action of the previous state.
    if (auto* button = Button.Get()) button->RemoveAllAndAddListener([] { CrossPromoWindow::Open("player"); });
    // Writes the remaining time at once, so the label does not show old text until the next frame.
    Update();
}

void CrossPromoButton::InitAsRewardButton() {
    auto* promo = Promo();
    // Stores the info of the promo that earned the reward; ShowPromoPicture and the analytics
    // event in CollectReward read it from this member.
    _publicPromoInfo = promo ? promo->PendingRewardPromoInfo() : QF::CrossPromoSystem::PublicPromoInfo{};
    if (!_publicPromoInfo.IsPromoValid) {
        LogError("CrossPromoButton.InitAsRewardButton: trying to init invalid promo");
        OnStateChanged(CrossPromoButtonState::Disabled);
        return;
    }
    SetShown(RewardText.Get() ? RewardText->Object()->GetHandle() : engine::Handle<engine::GameObject>{}, true);
    SetShown(TimerText.Get() ? TimerText->Object()->GetHandle() : engine::Handle<engine::GameObject>{}, false);
    ShowPromoPicture();
    const auto self = HandleAs<CrossPromoButton>();
    if (auto* button = Button.Get()) button->RemoveAllAndAddListener([self] {
            if (auto* b = self.Get()) b->CollectReward();
        });
}

void CrossPromoButton::CollectReward() {
    auto* promo = Promo();
    if (!promo) return;
    // With nothing to collect the click ends here, without a window or an analytics event.
    const auto rewards = promo->GetPendingReward();
    if (!rewards) return;
    // Rewards are queued before the window is requested, and both calls name the same track, so
    // the window can find what was just added.
    if (auto* queue = GameState::TryGet<Core::Controller::RewardsController>())
        queue->AddPendingRewards(*rewards, RewardSource, Core::Rewards::RewardsTrack::General);
    Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow({}, Core::Rewards::RewardsTrack::General);
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(::Dozered::Analytics::PromoRewardReceived(
        _publicPromoInfo.PromoId.value_or(""), _publicPromoInfo.PromoProject.value_or("")));
}

void CrossPromoButton::Update() {
    auto* watcher = Watcher.Get();
    auto* text = TimerText.Get();
    // The countdown belongs to the Promo state; in the others the label is hidden and formatting
    // is skipped.
    if (!watcher || !text || watcher->ActiveState() != CrossPromoButtonState::Promo) return;
    auto* time = GameState::TryGet<Core::Controller::TimeController>();
    // Uses the game's interpolated clock, or the device's UTC time when there is no time
    // controller.
    const auto now = time ? time->InterpolatedTime() : Core::Controller::TimeController::DeviceUtcNow();
    // Clamped at zero for a promo past its end: an end of 12:00:00 read at 12:00:05 gives minus
    // five seconds, shown as zero.
    const auto left = std::max(_publicPromoInfo.EndDate - now, std::chrono::system_clock::duration::zero());
    text->SetText(QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(
        std::chrono::duration_cast<QF::Utils::TimeSpan>(left)));
}

// ---- window

void CrossPromoWindow::Register() { ViewParts::RegisterDrawnWindow<CrossPromoWindow>(ComponentName); }

void CrossPromoWindow::Open(const std::string& source) {
    // The window may open later from the queue, so the set-up captures the source by value.
    Common::UI::CommonWindowsHelper::ShowOrEnqueueSingleWindow(
        Common::UI::WindowType{ComponentName},
        Common::UI::SetUpOrTitle<CrossPromoWindow>([source](CrossPromoWindow& window) { window.Init(source); }, ComponentName));
}

// True only for coins together with a booster of either kind. Coins with energy, two boosters, or
// an empty list all use the small layout; null entries are ignored.
bool CrossPromoWindow::UsesBigLayout(const Core::Config::RewardItemInfoList& rewards) {
    bool coins = false;
    bool booster = false;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        coins = coins || reward->Type == RewardItemType::Currency;
        booster = booster || reward->Type == RewardItemType::Booster || reward->Type == RewardItemType::EndlessBooster;
    }
    return coins && booster;
}

// Affects windows built from now on, since a built window keeps its layouts. Passing an empty
// maker brings back the drawn chips.
void CrossPromoWindow::SetRewardLayoutMaker(CrossPromoRewardLayoutMaker maker) { LayoutMaker() = std::move(maker); }

bool CrossPromoWindow::HasRewardLayoutMaker() { return static_cast<bool>(LayoutMaker()); }

void CrossPromoWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void CrossPromoWindow::Build() {
    // Awake and Init both call Build, and whichever runs first does the work. The play button is
    // assigned last, so its handle marks a finished build; parts added after it would not be
    // covered by that mark.
    if (StartPromoButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& cardImage = Parts::Card(self, "Promo Card", {0.22f, 0.1f}, {0.78f, 0.9f}, Card);
    auto& card = *cardImage.Object();
    auto& header = *Parts::TitleBar(card, "Promo Header", {0, 0.86f}, {1, 1}, Rose).Object();
    Parts::Label(header, "Promo Title", {0.1f, 0.05f}, {0.9f, 0.95f}, 90, Parts::Translate(TitleTextId), {1, 1, 1, 1});
    CloseButton = Parts::CloseButton(header, "Promo Close", {0.9f, 0.12f}, {0.98f, 0.88f})
                      .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    auto& picture = Parts::Panel(card, "Promo Picture", {0.08f, 0.46f}, {0.92f, 0.84f}, engine::Color::Clear());
    picture.SetEnabled(false);
    PromoImage = picture.HandleAs<engine::ui::Image>();
    DescriptionText = Parts::Label(card, "Promo Description", {0.06f, 0.36f}, {0.94f, 0.46f}, 56).HandleAs<engine::ui::Text>();
    // Both layouts are built up front in the same band of the card, and ShowRewards leaves one of
    // them visible.
    BigTemplate = BuildLayout(card, "Promo Big Rewards", {0.12f, 0.15f}, {0.88f, 0.35f}, false);
    SmallTemplate = BuildLayout(card, "Promo Small Rewards", {0.3f, 0.15f}, {0.7f, 0.35f}, true);
    StartPromoButton = Parts::Button(card, "Promo Play", {0.3f, 0.02f}, {0.7f, 0.13f}, Play, Parts::Translate(PlayTextId))
                           .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
}

// Refills the window for the current promo and may run repeatedly, as the listeners are replaced
// and not added. Without a controller the picture is disabled, the text is empty and the small
// layout gets an empty list.
void CrossPromoWindow::Init(const std::string& source) {
    Build();
    auto* promo = Promo();
    const auto art = promo ? promo->GetCurrentPromoResources() : nullptr;
    const auto info = promo ? promo->CurrentPromo() : QF::CrossPromoSystem::PublicPromoInfo{};
    const auto entry = promo ? promo->GetCurrentPromoConfig() : nullptr;
    // Kept as members so that StartPromo logs the same promo this window was filled with, even if
    // the controller has moved on by the click.
    _promoId = info.PromoId.value_or("");
    _promoProject = info.PromoProject.value_or("");
    ShowSprite(PromoImage, art ? art->PromoWindow : nullptr);
    const auto self = HandleAs<CrossPromoWindow>();
    if (auto* button = StartPromoButton.Get()) button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->StartPromo();
        });
    if (auto* close = CloseButton.Get()) close->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->Hide();
        });
    // Without the game's entry for the promo there is no type to describe: the text stays empty.
    std::string description;
    if (entry)
        description = Parts::Translate(entry->PromoType == QF::CrossPromoSystem::Config::PromoType::Click ? DescriptionClickText
                                                                                                     : DescriptionInstallText);
    SetText(DescriptionText, description);
    const auto rewards = promo ? promo->GetCurrentPromoReward().value_or(Core::Config::RewardItemInfoList{})
                               : Core::Config::RewardItemInfoList{};
    ShowRewards(rewards);
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(
        ::Dozered::Analytics::CrossPromoWindowsOpened(_promoId, _promoProject, source));
}

void CrossPromoWindow::ShowRewards(const Core::Config::RewardItemInfoList& rewards) {
    const bool big = UsesBigLayout(rewards);
    SetShown(BigTemplate.Root, big);
    SetShown(SmallTemplate.Root, !big);
    // The layout's Init is a callable that a custom maker may leave empty, and calling an empty
    // std::function would throw.
    if (const auto& layout = big ? BigTemplate : SmallTemplate; layout.Init) layout.Init(rewards);
}

bool CrossPromoWindow::IsBigLayoutShown() const {
    // Reads the layout's own active flag, so the answer does not depend on whether the window
    // around it is visible; a missing root counts as not shown.
    auto* big = BigTemplate.Root.Get();
    return big && big->ActiveSelf();
}

void CrossPromoWindow::StartPromo() {
    if (auto* promo = Promo()) promo->ApplyPromo();
    Hide();
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(
        ::Dozered::Analytics::PromoWindowButtonClickedEvent(_promoId, _promoProject));
}

// Drops the click handlers but keeps the built parts, so a later Init only has to attach them
// again.
void CrossPromoWindow::DeInit() {
    if (auto* button = StartPromoButton.Get()) button->RemoveAllListeners();
    if (auto* close = CloseButton.Get()) close->RemoveAllListeners();
}

}  // namespace Dozered::Events::UI
