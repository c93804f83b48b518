/*
 * Builds and runs the settings window, its privacy panel and the language window, all laid out in
 * code from anchor fractions. Awake builds a window's parts once, and Init, run on each opening,
 * fills them from the state controllers and binds the buttons. While the settings are open,
 * subscriptions to login, connection, focus and language events call the small Update methods that
 * redraw single parts; DeInit and OnDestroy both end them. In the language window a tap only marks
 * a row, and the language changes when the choice is applied. Controllers are looked up again at
 * each use and may be absent.
 */
#include "account/windows/SettingsWindows.h"

#include "account/controller/CloudController.h"
#include "account/controller/HelpshiftController.h"
#include "account/privacy/PrivacyFlow.h"
#include "account/support/SystemBrowser.h"
#include "account/windows/FacebookButton.h"
#include "account/windows/FixedWidthCard.h"
#include "account/windows/WindowTexts.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/PlatformDetector.h"
#include "platform/device/SystemShell.h"
#include "ui/common/widgets/ToggleSwitch.h"
#include "ui/windows/BuiltInWindowType.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"
#include "ui/windows/WindowShowHideAnimation.h"
#include "util/controller/LocaleController.h"
#include "util/controller/SoundController.h"
#include "util/localization/LocaleUtils.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Common::UI::CommonWindows {

namespace Texts = Account::Windows::Texts;
using Account::OpenInBrowser;
using Core::State::GameState;
using Manager::Room::PrivacyFlow;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Localization::GameLanguage;

namespace {

struct SettingsLook {
    static constexpr engine::Color Card{0.99f, 0.95f, 0.88f, 1};
    static constexpr engine::Color Header{0.36f, 0.55f, 0.82f, 1};
    static constexpr engine::Color Row{0.93f, 0.88f, 0.80f, 1};
    static constexpr engine::Color On{0.30f, 0.72f, 0.30f, 1};
    static constexpr engine::Color Off{0.62f, 0.58f, 0.56f, 1};
    static constexpr engine::Color Entry{0.36f, 0.55f, 0.82f, 1};
    static constexpr engine::Color Secondary{0.55f, 0.50f, 0.62f, 1};
    static constexpr engine::Color Account{0.98f, 0.70f, 0.12f, 1};
    static constexpr engine::Color Dim{0, 0, 0, 0.35f};
};

// Replaces the listeners instead of adding one, so running a window's Init again does not make one
// tap act twice. An empty handle is skipped, which lets a window lack a button.
void ListenToSetting(const ButtonHandle& button, std::function<void()> action) {
    if (auto* wrapper = button.Get()) wrapper->RemoveAllAndAddListener(std::move(action));
}

void SetSettingPartShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

void SetText(const TextHandle& text, const std::string& id) {
    if (auto* t = text.Get()) t->SetText(id);
}

// Can return null when the state or the controller is not there, so each caller tests the result
// and picks its own fallback.
template <class T>
T* StateController() {
    return GameState::TryGet<T>();
}

std::string LanguageName(GameLanguage language) { return QF::Localization::GameLanguageFactory::ConvertToString(language); }

std::string LanguageTextId(GameLanguage language) {
    return QF::Utils::FormatComposite(SettingsWindow::CurrentLocaleTextIdFormat, {LanguageName(language)});
}

// A switch drawn as two panels, an "on" and an "off" one, under one button.
SceneObjectToggleSwitch& Switch(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                engine::Vector2 max, const std::string& onTextId, const std::string& offTextId,
                                TextHandle* onText = nullptr, TextHandle* offText = nullptr) {
    auto& object = Parts::Child(parent, name, min, max);
    // The panel has an alpha of 0: it is invisible and exists only to catch taps for the whole
    // area of the switch.
    auto& hit = Parts::Panel(object, name + " Hit", {0, 0}, {1, 1}, {1, 1, 1, 0});
    hit.SetRaycastTarget(true);
    auto& button = hit.Object()->AddComponent<engine::ui::Button>();
    auto& onImage = Parts::Panel(object, name + " On", {0, 0}, {1, 1}, SettingsLook::On);
    Parts::Dress(onImage, Common::UI::UiLook::ButtonFor(SettingsLook::On), Common::UI::UiLook::ButtonBorder);
    auto& on = *onImage.Object();
    auto onLabel = Texts::Localized(on, name + " On Text", {0.05f, 0.1f}, {0.95f, 0.9f}, 96, onTextId, {1, 1, 1, 1});
    auto& offImage = Parts::Panel(object, name + " Off", {0, 0}, {1, 1}, SettingsLook::Off);
    Parts::Dress(offImage, Common::UI::UiLook::ButtonFor(SettingsLook::Off), Common::UI::UiLook::ButtonBorder);
    auto& off = *offImage.Object();
    // Dark on the grey "off" face, where white could hardly be read.
    auto offLabel = Texts::Localized(off, name + " Off Text", {0.05f, 0.1f}, {0.95f, 0.9f}, 96, offTextId, Parts::Ink);
    // The hit area on top, so a tap on either look reaches the button.
    hit.Object()->SetSiblingIndex(static_cast<int>(object.Children().size()));
    auto& toggle = object.AddComponent<SceneObjectToggleSwitch>();
    toggle.Button = button.HandleAs<engine::ui::Button>();
    toggle.OnState = on.GetHandle();
    toggle.OffState = off.GetHandle();
    // The caption handles are passed out only on request: the language rows need them to write
    // their names later, while the settings rows keep the fixed captions given here.
    if (onText) *onText = onLabel;
    if (offText) *offText = offLabel;
    return toggle;
}

ToggledSetting& Row(engine::GameObject& parent, const std::string& name, float top, const std::string& nameId) {
    // A row hangs down from its top edge and is 0.075 of the card high. Sound at 0.88 thus ends at
    // 0.805, and Music starts at 0.795, a gap of 0.01; Notifications follows at 0.71 with the same
    // gap. Changing the height means moving all three tops.
    auto& row = *Parts::Inset(parent, name, {0.06f, top - 0.075f}, {0.94f, top}, SettingsLook::Row).Object();
    auto& setting = row.AddComponent<ToggledSetting>();
    // The id is stored as well as shown, because ToggledSetting::Init writes the caption from it
    // again.
    setting.SettingNameId = nameId;
    setting.SettingNameText = Texts::Localized(row, name + " Name", {0.04f, 0.1f}, {0.6f, 0.9f}, 96, nameId);
    setting.Toggle = Switch(row, name + " Switch", {0.66f, 0.12f}, {0.96f, 0.88f}, "Windows.SettingsWindow.On",
                            "Windows.SettingsWindow.Off")
                         .HandleAs<SceneObjectToggleSwitch>();
    return setting;
}

}  // namespace

SettingsWindowServices& SettingsWindowServices::Current() {
    // One shared instance, created at the first call and returned by mutable reference. Its
    // callbacks can be empty, so the code below tests each of them before the call; calling an
    // empty std::function throws.
    static SettingsWindowServices services;
    return services;
}

// ---- rows and the privacy panel

void ToggledSetting::Init(bool initialState, std::function<void(bool)> onChange) {
    // The wrapper around the callback lets a row be set up with no callback at all: the switch
    // still works and the change goes nowhere.
    if (auto* toggle = Toggle.Get())
        toggle->Setup(initialState, [onChange = std::move(onChange)](bool state) {
            if (onChange) onChange(state);
        });
    if (auto* text = SettingNameText.Get()) text->SetText(SettingNameId);
}

void SettingWindowGdrpView::Init() {
    // The listeners capture a handle rather than this, and look the view up at each tap, so a tap
    // that comes after the view is gone does nothing.
    const auto self = HandleAs<SettingWindowGdrpView>();
    for (const auto& button : HideButtons)
        ListenToSetting(button, [self] {
            if (auto* view = self.Get()) view->Hide();
        });
    // The address is read from the configuration at the tap and not captured here, so a
    // configuration replaced in the meantime is followed.
    ListenToSetting(TermsOfServiceButton, [] { OpenInBrowser(Context::Configs::Current().PrivacyPolicyUrl); });
    ListenToSetting(PrivacyOptionsButton, [] {
        auto request = PrivacyFlow::RequestAdditionalPrivacyForm();
        // Nothing here waits for the form. Forget lets the request run on after this listener has
        // returned.
        std::move(request).Forget();
    });
    Object()->SetActive(false);
    if (auto* animation = ShowHideAnimation.Get()) {
        animation->StartAnim = StartAnimType::FadeUp;
        animation->EndAnim = EndAnimType::FadeDown;
        animation->Init();
    }
}

void SettingWindowGdrpView::Show() {
    // The object is switched on before the sequence is requested, so the fade plays on a visible
    // panel. Without an animation the panel simply appears.
    Object()->SetActive(true);
    if (auto* animation = ShowHideAnimation.Get()) animation->GetShowSequence();
}

void SettingWindowGdrpView::Hide() {
    auto* animation = ShowHideAnimation.Get();
    auto sequence = animation ? animation->GetHideSequence() : nullptr;
    // With no animation, or none that yields a hide sequence, there is nothing to wait for and the
    // panel goes off at once.
    if (!sequence) {
        Object()->SetActive(false);
        return;
    }
    const auto self = HandleAs<SettingWindowGdrpView>();
    // Switching the object off now would cut the fade short, so it is left to the end of the
    // sequence. By then the view may be gone, hence the handle.
    sequence->AppendCallback([self] {
        if (auto* view = self.Get()) view->Object()->SetActive(false);
    });
}

// ---- the settings window

void SettingsWindow::Awake() {
    BaseWindow::Awake();
    // The actions are made once and kept as members because Unsubscribe must hand back the same
    // ones that Init subscribed. They capture this directly, so they must not stay subscribed
    // beyond the window's life.
    _onBrainCloudChanged = QF::Events::Action<>([this] { UpdateBrainCloudView(); });
    _onInternet = QF::Events::Action<Events::InternetConnectionStatusChanged>(
        [this](const Events::InternetConnectionStatusChanged& e) { OnInternetConnectionStatusChanged(e); });
    // The player may have changed the permission in the system's settings while the game was in
    // the background, so the row is read again. The event's content is ignored: gaining and losing
    // focus are treated alike. A window that is not interactable is left alone.
    _onFocus = QF::Events::Action<Events::AppFocusChanged>([this](const Events::AppFocusChanged&) {
        if (auto* controller = Controller(); controller && controller->IsInteractable()) UpdateNotificationsState();
    });
    // The language button names the language in use, also after the language window switched it.
    _onLanguage = QF::Events::Action<QF::Localization::Events::SettingsLanguageChanged>(
        [this](const QF::Localization::Events::SettingsLanguageChanged&) { UpdateLanguageButtonText(); });
    Build();
}

void SettingsWindow::OnDestroy() {
    // Comes before the base class's teardown and covers a window destroyed without DeInit;
    // otherwise the next event would call into a dead object.
    Unsubscribe();
    BaseWindow::OnDestroy();
}

void SettingsWindow::Build() {
    // Awake and Init both call Build, and the first part made serves as the mark that it has run.
    // Without this check a second set of controls would be laid over the first.
    if (Sound) return;
    auto& self = Parts::PrepareWindow(*this);
    // About 760 px wide on a 720 px high screen, so the three small buttons' captions are whole.
    auto& card = Account::Windows::FixedWidthCard(self, "Settings Card", 3500, 0.04f, 0.96f, SettingsLook::Card);
    auto& header = *Parts::TitleBar(card, "Settings Header", {0, 0.9f}, {1, 1}, SettingsLook::Header).Object();
    Texts::Localized(header, "Settings Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 110, "Windows.SettingsWindow.Title",
                     {1, 1, 1, 1});
    Sound = Row(card, "Sound", 0.88f, "Windows.SettingsWindow.Sound").HandleAs<ToggledSetting>();
    Music = Row(card, "Music", 0.795f, "Windows.SettingsWindow.Music").HandleAs<ToggledSetting>();
    Notifications = Row(card, "Notifications", 0.71f, "Windows.SettingsWindow.Notifications").HandleAs<ToggledSetting>();

    LanguageWindowButton = Texts::LocalizedButton(card, "Settings Language", {0.06f, 0.535f}, {0.94f, 0.615f},
                                                  SettingsLook::Entry, "Windows.SettingsWindow.Language");
    // Keeps the caption apart from the button, since UpdateLanguageButtonText rewrites it while
    // the window is open.
    LanguageButtonText = Texts::CaptionOf(LanguageWindowButton);
    RateGameButton = Texts::LocalizedButton(card, "Settings Rate", {0.06f, 0.44f}, {0.34f, 0.52f}, SettingsLook::Secondary,
                                            "Windows.SettingsWindow.RateGame");
    HelpButton = Texts::LocalizedButton(card, "Settings Help", {0.36f, 0.44f}, {0.64f, 0.52f}, SettingsLook::Secondary,
                                        "Windows.SettingsWindow.Help");
    TermsAndPrivacyButton = Texts::LocalizedButton(card, "Settings Terms", {0.66f, 0.44f}, {0.94f, 0.52f},
                                                   SettingsLook::Secondary, TermsOfServiceTextId);
    TermsAndPrivacyButtonText = Texts::CaptionOf(TermsAndPrivacyButton);
    // The row's longest caption in some languages ("Bedingungen und Datenschutz") goes onto two
    // lines at the smallest size read: the whole height of the face, the lines a little closer.
    if (auto* caption = TermsAndPrivacyButton->Object()->GetComponentInChildren<engine::ui::Text>(true)) {
        auto* box = caption->Object()->GetComponent<engine::RectTransform>();
        box->SetAnchorMin({0.04f, 0.02f});
        box->SetAnchorMax({0.96f, 0.98f});
        caption->Label().EditSettings().lineSpacing = -10;
    }

    auto& account = Parts::Child(card, "Settings Account", {0.06f, 0.17f}, {0.94f, 0.42f});
    // The login button and the id row are both children of this block. Init hides the block when
    // no login is enabled, and the id then stays hidden too, even if UpdateIdText switches its own
    // row on.
    SaveProgressButtonContainerRoot = account.GetHandle();
    SaveProgressButton = Texts::LocalizedButton(account, "Settings SaveProgress", {0, 0.55f}, {1, 1}, SettingsLook::Account,
                                                SaveProgressButtonAnonymousLoginTextId);
    SaveProgressButtonText = Texts::CaptionOf(SaveProgressButton);
    auto& idRoot = Parts::Child(account, "Settings Id", {0, 0}, {1, 0.45f});
    IdTextRoot = idRoot.GetHandle();
    IdText = Texts::Localized(idRoot, "Settings Id Text", {0, 0}, {0.7f, 1}, 92, IdTextTemplateId);
    CopyIdButton = Texts::LocalizedButton(idRoot, "Settings CopyId", {0.72f, 0.1f}, {1, 0.9f}, SettingsLook::Entry,
                                          "Windows.SettingsWindow.CopyId");

    FacebookButton = Account::Windows::FacebookButton::Build(card, {0.06f, 0.105f}, {0.94f, 0.165f})
                         .HandleAs<Account::Windows::FacebookButton>();
    VersionLabel = Texts::Localized(card, "Settings Version", {0.04f, 0.02f}, {0.5f, 0.1f}, 92,
                                    "Windows.SettingsWindow.Version");
    ConfigsLabel = Texts::Localized(card, "Settings Configs", {0.5f, 0.02f}, {0.96f, 0.1f}, 92,
                                    "Windows.SettingsWindow.ConfigsVersion");

    // The privacy panel covers the card while it is open.
    auto& panel = *Parts::Panel(card, "Settings Privacy", {0, 0}, {1, 1}, SettingsLook::Dim).Object();
    // The dimmed panel takes the taps itself, so the buttons of the card beneath cannot be pressed
    // while it is open.
    panel.GetComponent<engine::ui::Image>()->SetRaycastTarget(true);
    auto& box = *Parts::Card(panel, "Settings Privacy Box", {0.08f, 0.3f}, {0.92f, 0.75f}, SettingsLook::Card).Object();
    Texts::Localized(box, "Settings Privacy Title", {0.05f, 0.78f}, {0.95f, 0.97f}, 100,
                     "Windows.SettingsWindow.Privacy.Title");
    // The component sits on the panel and not on the box, so Show and Hide switch the dimming and
    // the box together. The type needs its namespace because the window's member of the same name
    // hides it.
    auto& view = panel.AddComponent<CommonWindows::SettingWindowGdrpView>();
    view.TermsOfServiceButton = Texts::LocalizedButton(box, "Settings Privacy Policy", {0.08f, 0.52f}, {0.92f, 0.72f},
                                                       SettingsLook::Entry, "Windows.SettingsWindow.Privacy.PrivacyPolicy");
    view.PrivacyOptionsButton = Texts::LocalizedButton(box, "Settings Privacy Options", {0.08f, 0.28f}, {0.92f, 0.48f},
                                                       SettingsLook::Entry, "Windows.SettingsWindow.Privacy.PrivacyOptions");
    view.HideButtons.push_back(Texts::LocalizedButton(box, "Settings Privacy Close", {0.3f, 0.04f}, {0.7f, 0.22f},
                                                      SettingsLook::Secondary, "Windows.SettingsWindow.Privacy.Close"));
    SettingWindowGdrpView = view.HandleAs<CommonWindows::SettingWindowGdrpView>();
    // Closed until the terms button opens it.
    panel.SetActive(false);
}

// Can run again on the same window: Build returns early, listeners are replaced and the
// subscriptions are guarded by a flag. The helper is kept as a raw pointer that this window does
// not own; it may be null, but otherwise must stay alive for as long as the language button can be
// tapped.
void SettingsWindow::Init(::Dozered::Meta::MetaWindowsHelper* windowsHelper) {
    Build();
    _windowsHelper = windowsHelper;
    // 1. Sound and music.
    auto* sound = StateController<Core::Controller::SoundController>();
    // Without a sound controller both rows start as off. The callbacks capture nothing and fetch
    // the controller at each change, so no pointer from this moment is kept.
    if (auto* row = Sound.Get())
        row->Init(sound && sound->SoundsEnabled(), [](bool on) {
            if (auto* s = GameState::TryGet<Core::Controller::SoundController>()) s->SetSoundsEnabled(on);
        });
    if (auto* row = Music.Get())
        row->Init(sound && sound->MusicEnabled(), [](bool on) {
            if (auto* s = GameState::TryGet<Core::Controller::SoundController>()) s->SetMusicEnabled(on);
        });
    // 2. Notifications, where the platform has them.
    if (auto* row = Notifications.Get()) row->Object()->SetActive(!QF::Utils::PlatformDetector::IsDesktopRuntimePlatform());
    // Must follow the line above: UpdateNotificationsState skips an inactive row, so on a desktop
    // platform the hidden row is neither filled nor bound.
    UpdateNotificationsState();
    // 3. The language window.
    const auto self = HandleAs<SettingsWindow>();
    ListenToSetting(LanguageWindowButton, [self] {
        if (auto* window = self.Get())
            if (window->_windowsHelper) window->_windowsHelper->ShowLanguageSelectionWindow();
    });
    UpdateLanguageButtonText();
    // 4. Versions and the privacy panel.
    if (const auto version = Context::HearthmereContext::Version())
        if (auto* label = VersionLabel.Get()) label->SetTextFormat("Windows.SettingsWindow.Version", {version->ClientVerString()});
    if (auto* label = ConfigsLabel.Get()) {
        // A missing version controller leaves the version in this label empty. The client label
        // above differs: without a version it keeps the text it already has.
        auto* configs = StateController<Core::Controller::VersionController>();
        label->SetTextFormat("Windows.SettingsWindow.ConfigsVersion", {configs ? configs->Version() : std::string()});
    }
    if (auto* view = SettingWindowGdrpView.Get()) view->Init();
    // 5. Terms and privacy.
    SetText(TermsAndPrivacyButtonText,
            PrivacyFlow::NeedAdditionalPrivacyOptionsButton() ? TermsAndPrivacyTextId : TermsOfServiceTextId);
    ListenToSetting(TermsAndPrivacyButton, [self] {
        auto* window = self.Get();
        if (!window) return;
        // Asked again at the tap rather than remembered from Init, so the tap follows the privacy
        // state of that moment. With further options to offer the panel opens; otherwise the
        // policy goes straight to the browser.
        if (PrivacyFlow::NeedAdditionalPrivacyOptionsButton()) {
            if (auto* view = window->SettingWindowGdrpView.Get()) view->Show();
        } else {
            OpenInBrowser(Context::Configs::Current().PrivacyPolicyUrl);
        }
    });
    // 6. Rate: the settings close, then the scene's rate dialog.
    ListenToSetting(RateGameButton, [self] {
        if (auto* window = self.Get())
            if (auto* controller = window->Controller()) controller->Hide();
        // Does not depend on the window: the dialog is requested even when the window or its
        // controller is already gone. With no callback installed the settings just close.
        if (const auto& rate = SettingsWindowServices::Current().showRateDialogFromSettings) rate();
    });
    // 7. Help.
    ListenToSetting(HelpButton, [] {
        if (auto* support = GameState::TryGet<Core::Controller::HelpshiftController>()) support->ShowFaq();
    });
    // 8. The account block.
    auto* cloud = StateController<Core::Controller::CloudController>();
    // The whole block shows only when a cloud controller exists and at least one login is enabled;
    // a missing controller counts as none.
    SetSettingPartShown(SaveProgressButtonContainerRoot, cloud && cloud->IsAnyAuthenticatedLoginEnabled());
    // Sets the starting state by asking directly, because the connection event subscribed below
    // reports only later changes.
    SetSaveProgressInteractable();
    ListenToSetting(SaveProgressButton, [] {
        auto login = CommonWindowsHelper::TryShowLoginWindow(LoginWindowMode::Settings);
        std::move(login).Forget();
    });
    // The social page, with its one-time reward.
    if (auto* facebook = FacebookButton.Get()) facebook->Setup();
    // 9. Copy the id.
    ListenToSetting(CopyIdButton, [] {
        // With no profile id an empty text is copied. UpdateIdText hides the row holding this
        // button in that case, so the player does not normally reach it.
        platform::device::SystemShell::Instance().SetClipboardText(BrainCloudAuthService::ProfileId().value_or(""));
    });
    // 10.
    UpdateSaveProgressButtonText();
    UpdateIdText();
    // 11. Account and connectivity changes while open.
    if (!_subscribed) {
        BrainCloudAuthService::OnLoggedIn().Subscribe(this, _onBrainCloudChanged);
        BrainCloudAuthService::OnLoggedOut().Subscribe(this, _onBrainCloudChanged);
        BrainCloudAuthService::OnCachedAuthTypesChanged().Subscribe(this, _onBrainCloudChanged);
        QF::Events::EventManager::Subscribe<Events::InternetConnectionStatusChanged>(this, _onInternet);
        QF::Events::EventManager::Subscribe<Events::AppFocusChanged>(this, _onFocus);
        QF::Events::EventManager::Subscribe<QF::Localization::Events::SettingsLanguageChanged>(this, _onLanguage);
        _subscribed = true;
    }
}

void SettingsWindow::DeInit() { Unsubscribe(); }

void SettingsWindow::Unsubscribe() {
    // DeInit and OnDestroy both end up here, usually one after the other; the flag turns the
    // second call into a no-op.
    if (!_subscribed) return;
    BrainCloudAuthService::OnLoggedIn().Unsubscribe(_onBrainCloudChanged);
    BrainCloudAuthService::OnLoggedOut().Unsubscribe(_onBrainCloudChanged);
    BrainCloudAuthService::OnCachedAuthTypesChanged().Unsubscribe(_onBrainCloudChanged);
    QF::Events::EventManager::Unsubscribe<Events::InternetConnectionStatusChanged>(_onInternet);
    QF::Events::EventManager::Unsubscribe<Events::AppFocusChanged>(_onFocus);
    QF::Events::EventManager::Unsubscribe<QF::Localization::Events::SettingsLanguageChanged>(_onLanguage);
    _subscribed = false;
}

void SettingsWindow::UpdateNotificationsState() {
    auto* row = Notifications.Get();
    // An inactive row is one the platform does not offer, so it is left unbound. The focus
    // listener relies on this check too.
    if (!row || !row->Object()->ActiveSelf()) return;
    const auto& services = SettingsWindowServices::Current();
    // Runs the row's whole Init again, since that is how the switch takes a new state from
    // outside; the listener is bound anew with it. A missing query callback reads as off.
    row->Init(services.isNotificationsLocallyEnabled && services.isNotificationsLocallyEnabled(), [](bool on) {
        if (const auto& set = SettingsWindowServices::Current().setNotificationsState) set(on);
    });
}

void SettingsWindow::UpdateLanguageButtonText() {
    auto* locale = StateController<Core::Controller::LocaleController>();
    // Falls back to English when there is no locale controller, so the button never stays without
    // a language name.
    SetText(LanguageButtonText, LanguageTextId(locale ? locale->CurrentLocale() : GameLanguage::English));
}

void SettingsWindow::UpdateBrainCloudView() {
    UpdateSaveProgressButtonText();
    UpdateIdText();
}

void SettingsWindow::UpdateSaveProgressButtonText() {
    // Both conditions are needed: a player can be logged in without any linked login type, and
    // such a session still gets the anonymous caption that invites them to save their progress.
    const bool authenticated = BrainCloudAuthService::IsAuthenticated() && !BrainCloudAuthService::CachedAuthTypes().empty();
    SetText(SaveProgressButtonText,
            authenticated ? SaveProgressButtonAuthenticatedLoginTextId : SaveProgressButtonAnonymousLoginTextId);
}

void SettingsWindow::UpdateIdText() {
    const auto id = BrainCloudAuthService::ProfileId();
    // A missing id and an empty one are treated alike and hide the row. The old text stays in the
    // hidden label and is overwritten before the row is of use again.
    const bool shown = id && !id->empty();
    SetSettingPartShown(IdTextRoot, shown);
    if (shown)
        if (auto* text = IdText.Get()) text->SetTextFormat(IdTextTemplateId, {*id});
}

void SettingsWindow::SetSaveProgressInteractable() {
    // Logging in needs a connection, so the button is greyed out without one rather than hidden,
    // and comes back with the next connection event.
    if (auto* wrapper = SaveProgressButton.Get())
        if (auto* button = wrapper->Button()) button->SetInteractable(InternetWatcher::IsInternetAvailable());
}

void SettingsWindow::OnInternetConnectionStatusChanged(const Events::InternetConnectionStatusChanged&) {
    // The event serves only as a signal. The state is asked from InternetWatcher, as in Init, so
    // both paths follow one rule.
    SetSaveProgressInteractable();
}

// ---- the language window

void LocaleToggle::Init(GameLanguage language, std::function<void(LocaleToggle&)> onSelect) {
    Language = language;
    const std::string id = LanguageTextId(language);
    // Both faces get the same name because the switch shows only one of them at a time; they
    // differ in colour, not in text.
    SetText(SelectedLocaleNameText, id);
    SetText(DeselectedLocaleNameText, id);
    auto* locale = GameState::TryGet<Core::Controller::LocaleController>();
    const bool current = locale && locale->CurrentLocale() == language;
    const auto self = HandleAs<LocaleToggle>();
    if (auto* toggle = SelectLocaleButtonToggleSwitch.Get())
        toggle->Setup(current, [self, onSelect = std::move(onSelect)](bool) {
            if (auto* row = self.Get(); row && onSelect) onSelect(*row);
        });
}

bool LocaleToggle::IsSelected() const {
    auto* toggle = SelectLocaleButtonToggleSwitch.Get();
    // A row whose switch is missing counts as not selected.
    return toggle && toggle->CurrentState();
}

void LocaleToggle::ForceSelection(bool isSelected) {
    if (auto* toggle = SelectLocaleButtonToggleSwitch.Get()) toggle->ForceState(isSelected);
}

void LanguageSelectionWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

namespace {
constexpr float LanguageNameSize = 96;
}  // namespace

void LanguageSelectionWindow::Build() {
    // Tests the part that is built last. A second pass would also append to LocaleToggles and
    // double the list.
    if (ApplySelectedLanguageButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Language Card", {0.1f, 0.05f}, {0.9f, 0.95f}, SettingsLook::Card).Object();
    auto& header = *Parts::TitleBar(card, "Language Header", {0, 0.9f}, {1, 1}, SettingsLook::Header).Object();
    Texts::Localized(header, "Language Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 110,
                     "Windows.LanguageSelectionWindow.Title", {1, 1, 1, 1});
    constexpr int columns = 5;
    for (int i = 0; i < TemplateRows; ++i) {
        const int column = i % columns;
        const int line = i / columns;
        const engine::Vector2 min{0.03f + column * 0.19f, 0.74f - line * 0.13f};
        const engine::Vector2 max{min.x + 0.18f, min.y + 0.11f};
        const std::string name = "Locale " + std::to_string(i);
        auto& rowObject = Parts::Child(card, name, min, max);
        auto& row = rowObject.AddComponent<LocaleToggle>();
        // No text ids yet: which language a row stands for is settled only in Init. The two
        // caption handles are written straight into the row, where LocaleToggle::Init uses them.
        auto& toggle = Switch(rowObject, name + " Switch", {0, 0}, {1, 1}, {}, {}, &row.SelectedLocaleNameText,
                              &row.DeselectedLocaleNameText);
        // A language's name is read at a glance: larger than a setting's switch caption.
        for (const auto* name : {&row.SelectedLocaleNameText, &row.DeselectedLocaleNameText})
            if (auto* text = name->Get() ? name->Get()->Object()->GetComponent<engine::ui::Text>() : nullptr)
                text->SetFontSize(LanguageNameSize);
        row.SelectLocaleButtonToggleSwitch = toggle.HandleAs<SceneObjectToggleSwitch>();
        LocaleToggles.push_back(row.HandleAs<LocaleToggle>());
    }
    ApplySelectedLanguageButton = Texts::LocalizedButton(card, "Language Apply", {0.3f, 0.03f}, {0.7f, 0.11f}, SettingsLook::On,
                                                         "Windows.LanguageSelectionWindow.Apply");
}

void LanguageSelectionWindow::Init() {
    Build();
    // Clears a choice left from an earlier opening that was never applied. It has to come before
    // the rows are set up, because each row's Init then marks the language in use.
    SelectOnlyOneToggle(nullptr);
    const auto self = HandleAs<LanguageSelectionWindow>();
    // Only the languages the content has texts for: another would show the
    // player untranslated ids.
    auto* locale = GameState::TryGet<Core::Controller::LocaleController>();
    std::vector<GameLanguage> languages;
    // Without a locale controller nothing can be checked, so all supported languages are offered.
    for (const auto& [language, code] : QF::Localization::Utils::LocaleUtils::SupportedLanguages)
        if (!locale || locale->HasTranslations(language)) languages.push_back(language);
    // The rows the template has, each with the next language; a template with
    // fewer rows than languages leaves the last languages out, never the
    // apply button's binding.
    const size_t filled = std::min(languages.size(), LocaleToggles.size());
    for (size_t i = 0; i < filled; ++i) {
        auto* row = LocaleToggles[i].Get();
        if (!row) continue;
        // An earlier opening with fewer languages may have switched this row off, so it is turned
        // on again explicitly.
        row->Object()->SetActive(true);
        row->Init(languages[i], [self](LocaleToggle& toggle) {
            if (auto* window = self.Get()) window->OnSelectLanguage(toggle);
        });
    }
    // With 9 languages and 12 rows, rows 9 to 11 are switched off here. ApplySelectedLanguage
    // skips inactive rows, so a leftover choice in one of them cannot be applied.
    for (size_t i = filled; i < LocaleToggles.size(); ++i)
        if (auto* row = LocaleToggles[i].Get()) row->Object()->SetActive(false);
    ListenToSetting(ApplySelectedLanguageButton, [self] {
        if (auto* window = self.Get()) window->ApplySelectedLanguage();
    });
}

void LanguageSelectionWindow::OnSelectLanguage(LocaleToggle& toggle) { SelectOnlyOneToggle(&toggle); }

// Compares addresses, so exactly the given row is forced on and the others off. Null matches no
// row and clears them all, which Init uses.
void LanguageSelectionWindow::SelectOnlyOneToggle(const LocaleToggle* toggle) {
    for (const auto& handle : LocaleToggles)
        if (auto* row = handle.Get()) row->ForceSelection(row == toggle);
}

// Takes the first active, selected row and stops there. With no row selected, for instance when
// the language in use has no row, the language stays as it is. The window closes in either case.
void LanguageSelectionWindow::ApplySelectedLanguage() {
    for (const auto& handle : LocaleToggles) {
        auto* row = handle.Get();
        if (!row || !row->Object()->ActiveSelf() || !row->IsSelected()) continue;
        if (auto* locale = GameState::TryGet<Core::Controller::LocaleController>()) locale->SetCurrentLocale(row->Language);
        break;
    }
    if (auto* controller = Controller()) controller->Hide();
}

// ---- registration

void SettingsViewTypes::Register() {
    // Each window is registered under its own ComponentName constant; a further window class in
    // this file would need a line of its own here.
    RegisterBuiltInWindowType<SettingsWindow>(SettingsWindow::ComponentName);
    RegisterBuiltInWindowType<LanguageSelectionWindow>(LanguageSelectionWindow::ComponentName);
}

}  // namespace Dozered::Common::UI::CommonWindows
