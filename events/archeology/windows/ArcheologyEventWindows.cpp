/*
 * Builds and runs the event's three windows: start, end warning and end. Each creates its controls
 * in code on Awake, and its set-up builds them again if needed, fills in the texts and wires the
 * button. The start window has the most involved path: play, hide and an outside close all meet in
 * RunPlayFlow, which closes the window, grants the free pickaxes, may load the event scene and
 * then calls the finish callback. The start and warning windows also refresh a countdown and close
 * themselves when the event concludes, so their subscriptions must be dropped in DeInit.
 */
#include "events/archeology/windows/ArcheologyEventWindows.h"

#include <nlohmann/json.hpp>

#include "content/loading/LoadingService.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Windows::Archeology {

namespace Parts = Common::UI::Parts;
using FinishReason = QF::Archeology::Core::ArcheologyEventFinishReason;
using Core::Rewards::RewardsTrack;

namespace {

constexpr engine::Color Sand{0.96f, 0.88f, 0.70f, 1};
constexpr engine::Color Earth{0.55f, 0.36f, 0.20f, 1};
constexpr engine::Color Play{0.30f, 0.72f, 0.30f, 1};
// The start window's picture of the free pickaxes (common windows' bundle) and the size of their count.
constexpr const char* StartPickaxesPicture = "Archeology_StartPickaxes";
constexpr float PickaxeCountSize = 150;

// Looked up afresh on each call instead of being stored, so the windows hold no pointer to a
// controller that may go away; null when there is no controller.
QF::Archeology::Core::ArcheologyActiveEventManager* Active() {
    auto* controller = Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
    return controller ? &controller->ArcheologyActiveEventManager() : nullptr;
}

bool IsRunning() {
    auto* active = Active();
    return active && active->HasActiveEvent() && !active->IsActiveEventConcluded();
}

void SetText(const TextHandle& handle, const std::string& text) {
    if (auto* label = handle.Get()) label->SetText(text);
}

// Replaces the earlier listeners, so setting up a reused window again does not make one tap act
// twice.
void Listen(const ButtonHandle& button, std::function<void()> action) {
    if (auto* b = button.Get()) b->RemoveAllAndAddListener(std::move(action));
}

// The window's card with its earth-coloured header and title.
engine::GameObject& Card(Common::UI::BaseWindow& window, const std::string& name, const std::string& title,
                         TextHandle* titleText = nullptr) {
    auto& self = Parts::PrepareWindow(window);
    // The card's contents share the heights below the header, which starts at 0.82. In the start
    // window the description takes 0.58 to 0.8, the pickaxes 0.35 to 0.58, the timer 0.22 to 0.35
    // and the button 0.04 to 0.2, so a new row needs one of these ranges changed.
    auto& card = *Parts::Card(self, name + " Card", {0.1f, 0.26f}, {0.9f, 0.74f}, Sand).Object();
    auto& header = *Parts::TitleBar(card, name + " Header", {0, 0.82f}, {1, 1}, Earth).Object();
    auto& label = Parts::Label(header, name + " Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 110, title, {1, 1, 1, 1});
    if (titleText) *titleText = label.HandleAs<engine::ui::Text>();
    return card;
}

template <class W>
void RegisterWindow(engine::ComponentRegistry& registry, const char* name) {
    // Makes Register repeatable: a name already in the registry is left as it is.
    if (registry.Has(name)) return;
    registry.Register<W>(name);
    // The reader takes no fields from the asset, because Build fills the windows' handles in code.
    engine::AssetReaders::Instance().RegisterFields<W>(name, [](W&, const nlohmann::json&, engine::AssetReadContext&) {});
}

// Queues the free pickaxes and shows them in the reward window, which hands them out.
engine::Task<> GrantStartPickaxes() {
    auto* active = Active();
    if (!active) co_return;
    auto info = std::make_shared<Core::Config::RewardItemInfo>();
    info->Type = Core::Config::RewardItemType::ArcheologyPickaxe;
    info->Value = active->ActiveEventInitialPickaxeCount();
    const Core::Config::RewardItemInfoList rewards{info};
    {
        auto* state = Core::State::GameState::Instance();
        // The group lives until the closing brace, so the queued reward and the awarded flag are
        // changed under one group save, and it ends before the wait on the reward window.
        auto group = state ? state->BeginGroupSave() : Core::State::UnsaveGroup();
        if (auto* controller = Core::State::GameState::TryGet<Core::Controller::RewardsController>())
            controller->AddPendingRewards(rewards, "archeology_event_start", RewardsTrack::ArcheologyEvent);
        active->SetIsInitialPickaxesAwarded(true);
    }
    // Names the same track as AddPendingRewards above; the two must match for this window to hand
    // out the queued pickaxes.
    auto window = Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken::None(), {},
                                                                             RewardsTrack::ArcheologyEvent);
    co_await window;
}

}  // namespace

// ---- shared

void ArcheologyWindowTypes::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    RegisterWindow<ArcheologyEventStartWindow>(registry, StartWindow);
    RegisterWindow<ArcheologyEventEndWarningWindow>(registry, EndWarningWindow);
    RegisterWindow<ArcheologyEventEndWindow>(registry, EndWindow);
}

std::string ArcheologyWindowTypes::TimerText() {
    // IsRunning proves Active() is not null here; without a running event a default TimeDelta is
    // formatted instead.
    const QF::Utils::TimeDelta left = IsRunning() ? Active()->ActiveEventTimeLeft() : QF::Utils::TimeDelta();
    return QF::Utils::Format(Parts::Translate(TimerTextId),
                             QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(left));
}

// Does not look at the event itself: the windows here test IsRunning before calling it. Without a
// context or loading service nothing happens.
void ArcheologyWindowTypes::LoadEventScene() {
    auto* context = Context::HearthmereContext::TryInstance();
    if (auto* loading = context ? context->Get<::Dozered::Manager::LoadingService>().get() : nullptr)
        loading->LoadScene(EventSceneName, std::make_shared<Manager::CustomLoadingData>());
}

// ---- start window

void ArcheologyEventStartWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void ArcheologyEventStartWindow::Build() {
    // PlayButton is the last control created, so a set handle means the card is complete. Awake
    // and Init both call Build, and whichever comes first does the work.
    if (PlayButton) return;
    auto& card = Card(*this, "ArcheologyStart", Parts::Translate("Windows.ArcheologyEventStartWindow.Title"));
    Parts::Label(card, "ArcheologyStart Description", {0.05f, 0.58f}, {0.95f, 0.8f}, 96,
                 Parts::Translate("Windows.ArcheologyEventStartWindow.Description"));
    // The free pickaxes: their drawing on a light panel, and how many beside it.
    auto& pickaxes = *Parts::Inset(card, "ArcheologyStart Pickaxes", {0.3f, 0.35f}, {0.7f, 0.58f}, Sand).Object();
    auto& picture = Parts::Panel(pickaxes, "ArcheologyStart PickaxesPicture", {0.06f, 0.06f}, {0.54f, 0.94f}, Earth);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(*picture.Object(), StartPickaxesPicture);
    // Created empty; Init writes the count, which depends on the active event.
    FreePickaxesCountText = Parts::Label(pickaxes, "ArcheologyStart PickaxeCount", {0.54f, 0.08f}, {0.96f, 0.92f},
                                         PickaxeCountSize, {}, Earth)
                                .HandleAs<engine::ui::Text>();
    TimerText = Parts::Label(card, "ArcheologyStart Timer", {0.1f, 0.22f}, {0.9f, 0.35f}, 96).HandleAs<engine::ui::Text>();
    PlayButton = Parts::Button(card, "ArcheologyStart Play", {0.3f, 0.04f}, {0.7f, 0.2f}, Play,
                               Parts::Translate("Windows.StartLevelWindow.PlayText"))
                     .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
}

void ArcheologyEventStartWindow::Init(std::function<void()> onTrueFinish) {
    Build();
    _finish = std::move(onTrueFinish);
    // Reset for a reused window, since a finished flow leaves it true and RunPlayFlow would then
    // return at once.
    _closing = false;
    auto* active = Active();
    // A manager without an event is treated like no manager: the count below falls back to 0 and
    // no subscription is made.
    if (active && !active->HasActiveEvent()) active = nullptr;
    // Five free pickaxes read "x5"; without an active event the text is "x0".
    SetText(FreePickaxesCountText, QF::Utils::Format("x{0}", active ? active->ActiveEventInitialPickaxeCount() : 0));
    // The listener holds a handle and not this, so a tap that arrives after the window is
    // destroyed finds null and does nothing.
    const auto self = HandleAs<ArcheologyEventStartWindow>();
    Listen(PlayButton, [self] {
        if (auto* window = self.Get()) window->OnPlayClick();
    });
    UpdateTimer();
    // Created once and kept over later showings; DeInit stops it and the next Init starts it
    // again.
    if (!_updater)
        _updater = std::make_shared<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
            QF::Events::Action<>::Bind(this, &ArcheologyEventStartWindow::UpdateTimer), 1.0f, 0.0f);
    _updater->Start();
    if (active) {
        _onConcluded = QF::Events::Action<FinishReason>::Bind(this, &ArcheologyEventStartWindow::OnEventConcluded);
        active->OnEventConcluded.Subscribe(this, _onConcluded);
    }
}

void ArcheologyEventStartWindow::UpdateTimer() { SetText(TimerText, ArcheologyWindowTypes::TimerText()); }

void ArcheologyEventStartWindow::OnEventConcluded(const FinishReason&) {
    // Nothing is granted once the event is over: the window only closes.
    Unsubscribe();
    _finish = nullptr;
    // With _closing set and _finish cleared before the hide, a DeInit that follows does not start
    // RunPlayFlow. The base's Hide is named because this class's own Hide would start that flow.
    _closing = true;
    BaseWindow::Hide();
}

void ArcheologyEventStartWindow::Unsubscribe() {
    if (auto* active = Active(); active && _onConcluded) active->OnEventConcluded.Unsubscribe(_onConcluded);
    // An empty action marks that there is no subscription, so calling this twice does no harm;
    // RunPlayFlow and DeInit may both do so.
    _onConcluded = {};
}

void ArcheologyEventStartWindow::OnPlayClick() { RunPlayFlow(true).Forget(); }
// Closing without playing still grants the start pickaxes; just the scene load is left out. The
// call returns without waiting for the grant.
void ArcheologyEventStartWindow::Hide() { RunPlayFlow(false).Forget(); }

engine::Task<> ArcheologyEventStartWindow::RunPlayFlow(bool enterScene) {
    // The flow runs once per showing: a second tap, or a hide after a tap, ends here, so the
    // pickaxes are not granted twice.
    if (_closing) co_return;
    _closing = true;
    // Taken into the coroutine's frame so that it outlives the window. The member is then cleared
    // by hand, since a moved-from std::function has no specified content and DeInit tests it.
    auto finish = std::move(_finish);
    _finish = nullptr;
    // Calling this class's own Hide here would re-enter the flow, stop at _closing and leave the
    // window open.
    BaseWindow::Hide();
    // The window may be gone after the first wait: nothing of it is touched below.
    if (IsRunning()) {
        // Done before the wait, while the window still exists; an event that concludes during the
        // grant then no longer calls OnEventConcluded.
        Unsubscribe();
        auto grant = GrantStartPickaxes();
        co_await grant;
        // The scene loads after the wait on the reward window, so the pickaxes are handed out
        // first.
        if (enterScene) ArcheologyWindowTypes::LoadEventScene();
    }
    // Also called when the event was no longer running and nothing was granted, so the waiting
    // caller can go on.
    if (finish) finish();
}

engine::Task<> ArcheologyEventStartWindow::ApplyEventStartReward() {
    Unsubscribe();
    auto grant = GrantStartPickaxes();
    co_await grant;
}

void ArcheologyEventStartWindow::DeInit() {
    if (_updater) _updater->Stop();
    // Closed from outside (the window manager's own hide): the player still gets
    // the start pickaxes and whoever waits for the window is told it finished.
    if (!_closing && _finish) RunPlayFlow(false).Forget();
    // Stays after the test above, which needs _finish to tell an unfinished showing from one that
    // is done.
    _finish = nullptr;
    Unsubscribe();
}

// ---- end-warning window

void ArcheologyEventEndWarningWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void ArcheologyEventEndWarningWindow::Build() {
    if (PlayButton) return;
    auto& card = Card(*this, "ArcheologyEndWarning", Parts::Translate("Windows.ArcheologyEventEndWarningWindow.Title"));
    Parts::Label(card, "ArcheologyEndWarning Message", {0.05f, 0.45f}, {0.95f, 0.78f}, 96,
                 Parts::Translate("Windows.ArcheologyEventEndWarningWindow.Message"));
    TimerText = Parts::Label(card, "ArcheologyEndWarning Timer", {0.1f, 0.26f}, {0.9f, 0.4f}, 96)
                    .HandleAs<engine::ui::Text>();
    PlayButton = Parts::Button(card, "ArcheologyEndWarning Play", {0.3f, 0.04f}, {0.7f, 0.2f}, Play,
                               Parts::Translate("Windows.StartLevelWindow.PlayText"))
                     .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
}

// This window has no caller-supplied data, so it sets itself up when first shown. _setUp keeps
// repeated calls during one showing from subscribing again, and DeInit clears it for the next.
void ArcheologyEventEndWarningWindow::UpdateUiState(bool isShown) {
    if (isShown && !_setUp) Init();
    BaseWindow::UpdateUiState(isShown);
}

void ArcheologyEventEndWarningWindow::Init() {
    Build();
    _setUp = true;
    const auto self = HandleAs<ArcheologyEventEndWarningWindow>();
    Listen(PlayButton, [self] {
        if (auto* window = self.Get()) window->OnPlayClick();
    });
    UpdateTimer();
    if (!_updater)
        _updater = std::make_shared<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
            QF::Events::Action<>::Bind(this, &ArcheologyEventEndWarningWindow::UpdateTimer), 1.0f, 0.0f);
    _updater->Start();
    if (auto* active = Active()) {
        _onConcluded = QF::Events::Action<FinishReason>::Bind(this, &ArcheologyEventEndWarningWindow::OnEventConcluded);
        active->OnEventConcluded.Subscribe(this, _onConcluded);
    }
}

void ArcheologyEventEndWarningWindow::UpdateTimer() { SetText(TimerText, ArcheologyWindowTypes::TimerText()); }
void ArcheologyEventEndWarningWindow::OnEventConcluded(const FinishReason&) { Hide(); }

void ArcheologyEventEndWarningWindow::OnPlayClick() {
    Hide();
    // Checked at the tap, since the event may have ended while the window was open; then the
    // window just closes.
    if (IsRunning()) ArcheologyWindowTypes::LoadEventScene();
}

void ArcheologyEventEndWarningWindow::DeInit() {
    _setUp = false;
    if (_updater) _updater->Stop();
    if (auto* active = Active(); active && _onConcluded) active->OnEventConcluded.Unsubscribe(_onConcluded);
    _onConcluded = {};
}

// ---- end window

void ArcheologyEventEndWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void ArcheologyEventEndWindow::Build() {
    if (ContinueButton) return;
    // The title is left empty and its label handed back through TitleText, because the event's
    // name is known only in Init.
    auto& card = Card(*this, "ArcheologyEnd", {}, &TitleText);
    MessageText = Parts::Label(card, "ArcheologyEnd Message", {0.05f, 0.42f}, {0.95f, 0.78f}, 96)
                      .HandleAs<engine::ui::Text>();
    auto& timer = *Parts::Label(card, "ArcheologyEnd TimerLine", {0.1f, 0.26f}, {0.9f, 0.4f}, 96,
                                Parts::Translate("Windows.ArcheologyEventEndWindow.TimeIsUp"))
                       .Object();
    // Init needs the line's object and not its text: the wording is fixed and the line is just
    // shown or hidden.
    TimerTextRoot = timer.GetHandle();
    ContinueButton = Parts::Button(card, "ArcheologyEnd Continue", {0.3f, 0.04f}, {0.7f, 0.2f}, Play,
                                   Parts::Translate("Windows.ArcheologyEventEndWindow.Continue"))
                         .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
}

// Takes the reason as a plain integer and casts it unchecked; a value other than Victory's gets
// the time-is-up wording in Init.
void ArcheologyEventEndWindow::Setup(const std::string& eventViewId, int32_t finishReason) {
    Init(eventViewId, static_cast<FinishReason>(finishReason));
}

void ArcheologyEventEndWindow::Init(const std::string& eventViewId, FinishReason finishReason) {
    Build();
    // Two steps: the view id is put into the template to form a text id, and that id is
    // translated. The resulting name serves as the title and fills the placeholder of the message.
    const std::string name = Parts::Translate(QF::Utils::Format(EventNameIdTemplate, eventViewId));
    SetText(TitleText, name);
    const bool victory = finishReason == FinishReason::Victory;
    // Set on both paths, so a window reused after a victory shows the line again when time runs
    // out.
    if (auto* timer = TimerTextRoot.Get()) timer->SetActive(!victory);
    SetText(MessageText,
            QF::Utils::Format(Parts::Translate(victory ? MessageVictoryTextTemplateId : MessageTimeTextTemplateId), name));
    const auto self = HandleAs<ArcheologyEventEndWindow>();
    Listen(ContinueButton, [self] {
        auto* window = self.Get();
        // Closes through the window's controller, which is null-checked along with the window, as
        // either may be gone by the time of the tap.
        if (auto* controller = window ? window->Controller() : nullptr) controller->Hide();
    });
}

}  // namespace Dozered::Windows::Archeology
