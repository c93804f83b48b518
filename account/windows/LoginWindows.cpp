/*
 * Builds the account windows from code: the login window, the start-up login screen, the sign-out
 * and deletion dialogs and the platform instructions. Each window creates its object tree once in
 * Build, which both Awake and the Init methods call, so whichever comes first does the work and
 * later calls return at once. Init then only swaps text ids, shows or hides parts and binds the
 * buttons again. The login window and the login screen share one column of provider buttons and
 * hand it callbacks that close the window or leave for the entry point. Callbacks hold handles to
 * their window, not pointers, and look it up again when they run.
 */
#include "account/windows/LoginWindows.h"

#include "account/windows/FixedWidthCard.h"
#include "account/windows/WindowTexts.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "content/loading/LoadingService.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/util/CompositeFormat.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/BuiltInWindowType.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowParts.h"
#include "util/controller/LocaleController.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Account::Windows {

namespace Parts = Common::UI::Parts;
using platform::backend::AuthenticationType;

namespace {

// The palette shared by the windows below. Logout and Secondary have equal values but are separate
// entries, so the sign-out rows and the Cancel button can be recoloured independently.
struct LoginLook {
    static constexpr engine::Color Card{0.99f, 0.95f, 0.88f, 1};
    static constexpr engine::Color Header{0.36f, 0.55f, 0.82f, 1};
    static constexpr engine::Color Facebook{0.23f, 0.35f, 0.60f, 1};
    static constexpr engine::Color Google{0.86f, 0.27f, 0.22f, 1};
    static constexpr engine::Color Apple{0.12f, 0.12f, 0.13f, 1};
    static constexpr engine::Color GameCenter{0.26f, 0.62f, 0.36f, 1};
    static constexpr engine::Color Universal{0.50f, 0.36f, 0.70f, 1};
    static constexpr engine::Color Logout{0.55f, 0.50f, 0.62f, 1};
    static constexpr engine::Color Delete{0.78f, 0.20f, 0.18f, 1};
    static constexpr engine::Color Continue{0.30f, 0.72f, 0.30f, 1};
    static constexpr engine::Color Reward{0.98f, 0.76f, 0.10f, 1};
    // Black at 45 percent opacity, so the buttons stay visible, though dimmed, under the loading
    // cover.
    static constexpr engine::Color Busy{0, 0, 0, 0.45f};
    static constexpr engine::Color Sky{0.70f, 0.85f, 0.97f, 1};
    static constexpr engine::Color Secondary{0.55f, 0.50f, 0.62f, 1};
};

// Height of one button row in canvas units. A freshly built column shows five logins and Continue:
// 6 x 210, plus 5 gaps of 30, plus 20 of padding above and below, makes 1450 units.
constexpr float ButtonHeight = 210;
// The cards' width: about 630 px on a 720 px high screen.
constexpr float CardWidth = 2900;
// The caption of a login button keeps to the left of its reward marker.
constexpr engine::Vector2 MarkedCaptionMin{0.04f, 0.1f}, MarkedCaptionMax{0.75f, 0.9f};
// Fractions of the button. The marker starts at 0.77 where the caption ends at 0.75, so the two
// keep a gap of 2 percent of the button's width; move both pairs together.
constexpr engine::Vector2 MarkerMin{0.77f, 0.16f}, MarkerMax{0.97f, 0.84f};
constexpr const char* EmptyTextId = "";

// An empty handle is skipped, so callers need not check that the part exists.
void SetLoginPartShown(const ObjectHandle& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Takes a text id, not finished words. Does nothing when the handle is empty.
void SetText(const TextHandle& text, const std::string& id) {
    if (auto* t = text.Get()) t->SetText(id);
}

// Makes hiding the window the button's one action. Earlier listeners are removed first, so an Init
// that runs again on the same window doesn't stack a second close on the button.
void CloseOnClick(const ButtonHandle& button, const engine::Handle<Common::UI::BaseWindow>& window) {
    if (auto* wrapper = button.Get())
        wrapper->RemoveAllAndAddListener([window] {
            // Both lookups happen at click time: the window may be gone by then, or may have no
            // controller, and the click then does nothing.
            if (auto* w = window.Get())
                if (auto* controller = w->Controller()) controller->Hide();
        });
}

// A row of the button column: a fixed height in the column's layout.
engine::GameObject& Row(engine::GameObject& column, const std::string& name, float height) {
    // Both anchors lie on the parent's top edge, which gives the row no height of its own; the
    // height comes from the layout element below.
    auto& row = Parts::Child(column, name, {0, 1}, {1, 1});
    auto& element = row.AddComponent<engine::ui::LayoutElement>();
    element.SetPreferredSize(1, height);
    // A minimum equal to the preferred height leaves the column nothing to squeeze when space runs
    // short.
    element.SetMinSize(1, height);
    return row;
}

// The provider buttons of the panel, one per row, drawn with the provider's colour.
ButtonHandle ProviderButton(engine::GameObject& column, const std::string& name, engine::Color color,
                            const std::string& textId) {
    // The button is the column's row, so a hidden one takes no room.
    auto button = Texts::LocalizedButton(column, name, {0, 1}, {1, 1}, color, textId);
    // The layout element goes on the button's own object, not on a wrapper row, so deactivating
    // the button also removes its space from the column.
    auto& element = button.Get()->Object()->AddComponent<engine::ui::LayoutElement>();
    element.SetPreferredSize(1, ButtonHeight);
    element.SetMinSize(1, ButtonHeight);
    return button;
}

}  // namespace

// Builds the account buttons into `parent`: a column of rows, each row one
// button; the hidden rows take no room.
static AuthenticationButtonsContainer& BuildAuthenticationButtons(engine::GameObject& parent, engine::Vector2 min,
                                                          engine::Vector2 max) {
    // The root plays three parts: it is the rectangle inside the parent, the layout group of the
    // rows, and the owner of the container component whose handles are filled below. The container
    // is only populated here; callbacks and the choice of visible rows come with its Init.
    auto& root = Parts::Child(parent, "Authentication Buttons", min, max);
    auto& column = root;
    auto& layout = root.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetChildControlHeight(true);
    // Rows keep their own height instead of sharing out the spare space, while the width settings
    // below stretch them across the column.
    layout.SetChildForceExpandHeight(false);
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandWidth(true);
    layout.SetSpacing(30);
    layout.SetPadding({80, 80, 20, 20});
    layout.SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    auto& panel = root.AddComponent<AuthenticationButtonsContainer>();
    // Pointers to members let one loop fill the matching login and logout handles of the container
    // for each provider.
    struct Provider {
        const char* name;
        engine::Color color;
        ButtonHandle AuthenticationButtonsContainer::*login;
        ButtonHandle AuthenticationButtonsContainer::*logout;
    };
    // The table's order is the order of the rows from top to bottom, and also that of
    // LoginRewardIndicators.
    const Provider providers[] = {
        {"Facebook", LoginLook::Facebook, &AuthenticationButtonsContainer::FacebookLoginButton,
         &AuthenticationButtonsContainer::FacebookLogoutButton},
        {"Google", LoginLook::Google, &AuthenticationButtonsContainer::GoogleLoginButton,
         &AuthenticationButtonsContainer::GoogleLogoutButton},
        {"Apple", LoginLook::Apple, &AuthenticationButtonsContainer::AppleLoginButton,
         &AuthenticationButtonsContainer::AppleLogoutButton},
        {"GameCenter", LoginLook::GameCenter, &AuthenticationButtonsContainer::GameCenterLoginButton,
         &AuthenticationButtonsContainer::GameCenterLogoutButton},
        {"Universal", LoginLook::Universal, &AuthenticationButtonsContainer::UniversalLoginButton,
         &AuthenticationButtonsContainer::UniversalLogoutButton},
    };
    for (const auto& p : providers) {
        // The name feeds both object names and text ids: "Google" gives the object "Google Login"
        // and the id "Windows.AuthenticationButtons.Login.Google". Renaming an entry therefore
        // needs matching localization ids.
        const std::string name = p.name;
        panel.*p.login = ProviderButton(column, name + " Login", p.color, "Windows.AuthenticationButtons.Login." + name);
        // The reward marker stands at the login button's right end, its caption left of it.
        auto& login = *(panel.*p.login).Get()->Object();
        // The caption is looked up before the marker is added, because the marker brings a text of
        // its own that a search through the children could find instead.
        if (auto* caption = login.GetComponentInChildren<engine::ui::Text>(true))
            if (auto* rect = caption->Object()->GetComponent<engine::RectTransform>()) {
                rect->SetAnchorMin(MarkedCaptionMin);
                rect->SetAnchorMax(MarkedCaptionMax);
            }
        auto& marker = Parts::Panel(login, name + " Reward", MarkerMin, MarkerMax, LoginLook::Reward);
        Texts::Localized(*marker.Object(), name + " Reward Text", {0.05f, 0.05f}, {0.95f, 0.95f}, 96,
                         "Windows.AuthenticationButtons.RewardMarker");
        // One indicator is added per provider in table order, so index 0 is Facebook and index 4
        // is Universal. An entry inserted in the middle of the table shifts the later indices.
        panel.LoginRewardIndicators.push_back(marker.Object()->GetHandle());
        panel.*p.logout = ProviderButton(column, name + " Logout", LoginLook::Logout, "Windows.AuthenticationButtons.Logout." + name);
        // Signed out until the panel knows better: a provider shows its login or its logout, never both.
        (panel.*p.logout).Get()->Object()->SetActive(false);
    }
    panel.DeleteUserButton = ProviderButton(column, "Delete User", LoginLook::Delete, "Windows.AuthenticationButtons.DeleteUser");
    // Deletion starts hidden and Continue starts visible; the flags given to the container's Init
    // carry each mode's choice.
    panel.DeleteUserButton.Get()->Object()->SetActive(false);
    panel.ContinueButton = ProviderButton(column, "Continue", LoginLook::Continue, "Windows.AuthenticationButtons.Continue");
    // The loading cover over the whole column, outside its layout.
    auto& cover = Parts::Panel(root, "Authentication Loading", {0, 0}, {1, 1}, LoginLook::Busy);
    // The cover takes the pointer itself, so the buttons under it can't be pressed while it is
    // shown. It is created after the rows so that it lies on top of them.
    cover.SetRaycastTarget(true);
    // Without this the group would stack the cover as one more row instead of letting it span the
    // whole column.
    cover.Object()->AddComponent<engine::ui::LayoutElement>().SetIgnoreLayout(true);
    Texts::Localized(*cover.Object(), "Authentication Loading Text", {0.2f, 0.4f}, {0.8f, 0.6f}, 110,
                     "Windows.AuthenticationButtons.Loading", {1, 1, 1, 1});
    panel.LoadingAnimationRoot = cover.Object()->GetHandle();
    cover.Object()->SetActive(false);
    return panel;
}

// ---- login window

void LoginWindow::Awake() {
    // The base class is set up first, then the tree is built, so the parts exist even before Init
    // is called.
    BaseWindow::Awake();
    Build();
}

void LoginWindow::Build() {
    // The container's handle is assigned at the very end of this method and serves as the mark
    // that the tree is already built.
    if (AuthenticationButtonsContainer) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = FixedWidthCard(self, "Login Card", CardWidth, 0.03f, 0.97f, LoginLook::Card);
    auto& header = *Parts::TitleBar(card, "Login Header", {0, 0.9f}, {1, 1}, LoginLook::Header).Object();
    TitleText = Texts::Localized(header, "Login Title", {0.05f, 0.05f}, {0.84f, 0.95f}, 110, SettingsTitleTextId,
                                 {1, 1, 1, 1});
    // Every look of the window may be left without signing in.
    auto& close = Parts::CloseButton(header, "Login Close", {0.86f, 0.08f}, {0.98f, 0.92f});
    // This closes the window directly, without passing through the callbacks given to the button
    // container.
    CloseOnClick(close.HandleAs<Utils::ComponentWrappers::ButtonWrapper>(), HandleAs<Common::UI::BaseWindow>());
    auto& body = Parts::Child(card, "Login Body", {0, 0}, {1, 0.9f});
    auto& layout = body.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetChildControlHeight(true);
    // The image row keeps its 520 units; the spare height goes to the buttons, which ask for it
    // through their flexible size.
    layout.SetChildForceExpandHeight(false);
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandWidth(true);
    layout.SetSpacing(30);
    // The message's look until Init sets the mode's: the buttons under the message.
    layout.SetPadding({0, 0, MessageTopPadding, 0});
    LayoutGroup = layout.HandleAs<engine::ui::VerticalLayoutGroup>();
    // The message sits in the room the top padding leaves, outside the layout.
    auto& message = Parts::Child(body, "Login Message", {0.06f, 0.8f}, {0.94f, 0.99f});
    // As a layout child the message would be pushed below the padding that is reserved for it.
    message.AddComponent<engine::ui::LayoutElement>().SetIgnoreLayout(true);
    Texts::Localized(message, "Login Message Text", {0, 0}, {1, 1}, 92, "Windows.LoginWindow.Message");
    // The handle is for the object, not its text: the words stay the same in each mode that shows
    // the message, and Init only switches the object on or off.
    MessageRoot = message.GetHandle();
    // The picture of the reminder: the progress kept safe in a cloud.
    auto& image = Row(body, "Login Image", 520);
    // The drawn cloud with its check, the words under it (a light panel its stand-in).
    auto& cloud = Parts::Panel(image, "Login Image Cloud", {0.25f, 0.36f}, {0.75f, 1}, LoginLook::Sky);
    Common::UI::UiArtImage::Add(*cloud.Object(), "Login_Cloud");
    Texts::Localized(image, "Login Image Text", {0.06f, 0}, {0.94f, 0.34f}, 92, "Windows.LoginWindow.Reminder.Message");
    ImageRoot = image.GetHandle();
    // Hidden to agree with the message padding set above. Image and padding belong together, and
    // Init changes them as a pair.
    image.SetActive(false);
    auto& buttons = BuildAuthenticationButtons(body, {0, 0}, {1, 1});
    auto& element = buttons.Object()->AddComponent<engine::ui::LayoutElement>();
    // Claims the height left under the padding and, when it is shown, the image row.
    element.SetFlexibleSize(1, 1);
    // The member has the same name as its type and hides it inside the class, hence the Windows::
    // qualifier.
    AuthenticationButtonsContainer = buttons.HandleAs<Windows::AuthenticationButtonsContainer>();
}

// Turns the mode into a look and two flags, then passes these to the button container with the
// callbacks. Reminder, for instance, shows the picture with a top padding of 155 and offers
// Continue but no deletion; Settings shows the message with a padding of 600 and offers deletion
// but no Continue.
void LoginWindow::Init(Mode mode) {
    Build();
    bool showDeleteUser = false;
    bool showContinue = false;
    // Sets everything that differs between the looks in one place. The picture and the message are
    // opposites, so exactly one of them is asked to show.
    const auto look = [this](const char* title, float padding, bool image) {
        SetText(TitleText, title);
        if (auto* layout = LayoutGroup.Get()) {
            // The padding is read, changed at the top and written back, which keeps the other
            // three sides as Build set them.
            auto offset = layout->Padding();
            offset.top = padding;
            layout->SetPadding(offset);
        }
        SetLoginPartShown(ImageRoot, image);
        SetLoginPartShown(MessageRoot, !image);
    };
    switch (mode) {
        case Mode::AreYouSure:
            look(AreYouSureTitleTextId, MessageTopPadding, false);
            showContinue = true;
            break;
        case Mode::Reminder:
            look(ReminderTitleTextId, ImageTopPadding, true);
            showContinue = true;
            break;
        case Mode::Settings:
            look(SettingsTitleTextId, MessageTopPadding, false);
            showDeleteUser = true;
            break;
        // A mode without a case, such as Launch, keeps the look the window already has and leaves
        // both flags false.
        default: break;
    }
    // The container keeps these callbacks beyond this call, so they carry a handle to the window.
    // The first closes the window whatever flag it receives; the second hides all windows and
    // returns to the entry point.
    const auto self = HandleAs<LoginWindow>();
    if (auto* panel = AuthenticationButtonsContainer.Get())
        panel->Init(
            [self](bool) {
                if (auto* window = self.Get())
                    if (auto* controller = window->Controller()) controller->Hide();
            },
            [self] {
                if (auto* window = self.Get()) window->HideAllWindowsAndGoToEntryPoint();
            },
            mode, showDeleteUser, showContinue);
}

// Passes the release on to the container; the window's own tree stays built and can be used by
// another Init.
void LoginWindow::DeInit() {
    if (auto* panel = AuthenticationButtonsContainer.Get()) panel->DeInit();
}

// Leaves the current session's windows for the entry point. The order matters: windows are asked
// to hide, the button container is released, and only then is loading started. A missing context
// or service skips just its own step.
void LoginWindow::HideAllWindowsAndGoToEntryPoint() {
    auto* context = Context::HearthmereContext::TryInstance();
    if (context && context->Get<::Dozered::Common::UI::WindowManager>()) context->Get<::Dozered::Common::UI::WindowManager>()->TryToHideAllWindows();
    // Stands outside the context checks, so the container is released even when there is no
    // context.
    DeInit();
    if (context && context->Get<::Dozered::Manager::LoadingService>()) context->Get<::Dozered::Manager::LoadingService>()->GoEntryPoint(false);
}

// ---- login screen

void LoginScreen::Awake() {
    BaseWindow::Awake();
    Build();
}

void LoginScreen::Build() {
    // Same build-once mark as in LoginWindow: the container's handle is the last thing assigned.
    if (AuthenticationButtonsContainer) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = FixedWidthCard(self, "LoginScreen Card", CardWidth, 0.03f, 0.97f, LoginLook::Card);
    auto& header = *Parts::TitleBar(card, "LoginScreen Header", {0, 0.9f}, {1, 1}, LoginLook::Header).Object();
    // No close button is drawn in this header, so the title may run to 0.95 of the width, where
    // LoginWindow stops at 0.84.
    Texts::Localized(header, "LoginScreen Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 110, "Windows.LoginScreen.Title",
                     {1, 1, 1, 1});
    Texts::Localized(card, "LoginScreen Message", {0.06f, 0.72f}, {0.94f, 0.88f}, 96, "Windows.LoginScreen.Message");
    // The card has no layout group here, so the column is placed by anchors: it ends at 0.7 of the
    // card's height, just under the message that starts at 0.72.
    AuthenticationButtonsContainer =
        BuildAuthenticationButtons(card, {0, 0.02f}, {1, 0.7f}).HandleAs<Windows::AuthenticationButtonsContainer>();
}

// Starts the container in Launch mode with Continue and without deletion. The two callbacks differ
// in one point: the first records its flag through OnContinue before closing, while the second
// closes and leaves NoLoginErrorFlag untouched.
void LoginScreen::Init() {
    Build();
    const auto self = HandleAs<LoginScreen>();
    const auto hide = [self] {
        if (auto* screen = self.Get())
            if (auto* controller = screen->Controller()) controller->Hide();
    };
    if (auto* panel = AuthenticationButtonsContainer.Get())
        panel->Init(
            [self](bool noLoginError) {
                if (auto* screen = self.Get()) screen->OnContinue(noLoginError);
            },
            hide, Common::UI::LoginWindowMode::Launch, false, true);
}

void LoginScreen::OnContinue(bool noLoginError) {
    // Stored before hiding, because the opener reads the flag once the screen has closed.
    NoLoginErrorFlag = noLoginError;
    if (auto* controller = Controller()) controller->Hide();
}

void LoginScreen::DeInit() {
    if (auto* panel = AuthenticationButtonsContainer.Get()) panel->DeInit();
}

// ---- sign-out and deletion dialogs

void LoginInformationWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void LoginInformationWindow::Build() {
    // ConfirmButton stands for the whole tree: once it is set, the parts are not created again.
    if (ConfirmButton) return;
    auto& self = Parts::PrepareWindow(*this);
    // Anchored to half of the screen's width, so unlike the login cards this one grows and shrinks
    // with the screen's shape.
    auto& card = *Parts::Card(self, "LoginInformation Card", {0.25f, 0.2f}, {0.75f, 0.8f}, LoginLook::Card).Object();
    auto& header = *Parts::TitleBar(card, "LoginInformation Header", {0, 0.82f}, {1, 1}, LoginLook::Header).Object();
    // The title and both messages start with the empty id; the Init methods supply the real ones.
    TitleText = Texts::Localized(header, "LoginInformation Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 100, EmptyTextId,
                                 {1, 1, 1, 1});
    MessageText = Texts::Localized(card, "LoginInformation Message", {0.06f, 0.5f}, {0.94f, 0.8f}, 96, EmptyTextId);
    auto& add = Parts::Child(card, "LoginInformation AddMessage", {0.06f, 0.3f}, {0.94f, 0.5f});
    AddMessageText = Texts::Localized(add, "LoginInformation AddMessage Text", {0, 0}, {1, 1}, 92, EmptyTextId,
                                      {0.55f, 0.2f, 0.16f, 1});
    // The extra message is shown and hidden through its parent object, so its text component needs
    // no separate switch.
    AddMessageTextRoot = add.GetHandle();
    auto& choice = Parts::Child(card, "LoginInformation Choice", {0, 0.04f}, {1, 0.26f});
    ConfirmButton = Texts::LocalizedButton(choice, "LoginInformation Confirm", {0.06f, 0}, {0.47f, 1}, LoginLook::Delete,
                                           "Windows.LoginInformationWindow.Confirm");
    CancelButton = Texts::LocalizedButton(choice, "LoginInformation Cancel", {0.53f, 0}, {0.94f, 1}, LoginLook::Secondary,
                                          "Windows.LoginInformationWindow.Cancel");
    ChoiceRoot = choice.GetHandle();
    // Fills the same strip as the choice row, from 0.04 to 0.26 of the card's height. The two
    // would overlap if both were active, which is why each layout method switches them in opposite
    // directions.
    auto& next = Parts::Child(card, "LoginInformation Continue", {0.25f, 0.04f}, {0.75f, 0.26f});
    ContinueButton = Texts::LocalizedButton(next, "LoginInformation Ok", {0, 0}, {1, 1}, LoginLook::Continue,
                                            "Windows.LoginInformationWindow.Ok");
    ContinueRoot = next.GetHandle();
    // One row of buttons at a time: the single OK until a choice is asked for.
    SetLoginPartShown(AddMessageTextRoot, false);
    SetLoginPartShown(ChoiceRoot, false);
}

// Shared by both layouts. It binds Cancel and OK alike, although only one of them is on show;
// Confirm is bound separately because it has an action to run first.
void LoginInformationWindow::BindClose() {
    const auto self = HandleAs<Common::UI::BaseWindow>();
    CloseOnClick(CancelButton, self);
    CloseOnClick(ContinueButton, self);
}

std::string LoginInformationWindow::AuthenticationTypeName(const std::string& authenticationTypeName) {
    // The name fills the {0} of the template: "Google" becomes
    // "Windows.LoginInformationWindow.AuthenticationTypes.Google", which is then translated.
    const std::string id = QF::Utils::FormatComposite(AuthenticationTypeNameIdTemplate, {authenticationTypeName});
    auto* locale = Core::State::GameState::TryGet<Core::Controller::LocaleController>();
    // Without a locale controller in the game state, the lookup falls back to the window parts'
    // own translation.
    return locale ? locale->Translate(id) : Parts::Translate(id);
}

void LoginInformationWindow::InitLogoutChoice(std::function<void()> confirmAction,
                                              const std::string& authenticationTypeName) {
    // The translated provider name is the message's argument. Passing it selects the InitChoice
    // overload with four strings, which formats the message.
    InitChoice(std::move(confirmAction), LogoutAreYouSureTitleTextId, LogoutAreYouSureMessageTextId,
               AuthenticationTypeName(authenticationTypeName), LogoutAreYouSureAddMessageTextId);
}

void LoginInformationWindow::InitLogoutInformation(const std::string& authenticationTypeName) {
    InitInformation(LogoutInformationTitleTextId, LogoutInformationMessageTextId,
                    AuthenticationTypeName(authenticationTypeName));
}

void LoginInformationWindow::InitDeleteUserChoice(std::function<void()> confirmAction) {
    // Three strings select the overload without an argument, so the message is set as it stands.
    InitChoice(std::move(confirmAction), DeleteUserAreYouSureTitleTextId, DeleteUserAreYouSureMessageTextId,
               DeleteUserAreYouSureAddMessageTextId);
}

void LoginInformationWindow::InitDeleteUserInformation() {
    InitInformation(DeleteUserInformationTitleTextId, DeleteUserInformationMessageTextId);
}

void LoginInformationWindow::InitChoice(std::function<void()> confirmAction, const std::string& titleTextId,
                                        const std::string& messageTextId, const std::string& messageArg,
                                        const std::string& addMessageTextId) {
    // The layout comes first because it builds the tree when needed; before that, MessageText is
    // empty and setting the message would have no effect.
    ShowChoiceLayout(std::move(confirmAction), titleTextId, addMessageTextId);
    if (auto* text = MessageText.Get()) text->SetTextFormat(messageTextId, {messageArg});
}

void LoginInformationWindow::InitChoice(std::function<void()> confirmAction, const std::string& titleTextId,
                                        const std::string& messageTextId, const std::string& addMessageTextId) {
    ShowChoiceLayout(std::move(confirmAction), titleTextId, addMessageTextId);
    SetText(MessageText, messageTextId);
}

// The common part of both InitChoice overloads: everything but the main message. It sets each
// part's visibility outright, so a window last used for a notice switches over completely.
void LoginInformationWindow::ShowChoiceLayout(std::function<void()> confirmAction, const std::string& titleTextId,
                                              const std::string& addMessageTextId) {
    Build();
    // Replaces whatever action an earlier use of the window left behind.
    _confirmAction = std::move(confirmAction);
    SetText(TitleText, titleTextId);
    SetLoginPartShown(AddMessageTextRoot, true);
    SetText(AddMessageText, addMessageTextId);
    SetLoginPartShown(ChoiceRoot, true);
    SetLoginPartShown(ContinueRoot, false);
    const auto self = HandleAs<LoginInformationWindow>();
    if (auto* button = ConfirmButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->OnConfirmClick();
        });
    BindClose();
}

void LoginInformationWindow::InitInformation(const std::string& titleTextId, const std::string& messageTextId,
                                             const std::string& messageArg) {
    ShowInformationLayout(titleTextId);
    if (auto* text = MessageText.Get()) text->SetTextFormat(messageTextId, {messageArg});
}

void LoginInformationWindow::InitInformation(const std::string& titleTextId, const std::string& messageTextId) {
    // As with the choices, the layout must come before the message so that the text exists.
    ShowInformationLayout(titleTextId);
    SetText(MessageText, messageTextId);
}

// The counterpart of ShowChoiceLayout: hides the extra message and the choice row that a previous
// use may have left visible, and shows the single OK.
void LoginInformationWindow::ShowInformationLayout(const std::string& titleTextId) {
    Build();
    SetText(TitleText, titleTextId);
    SetLoginPartShown(AddMessageTextRoot, false);
    SetLoginPartShown(ChoiceRoot, false);
    SetLoginPartShown(ContinueRoot, true);
    BindClose();
}

// Runs the action, if there is one, and then closes the window. With the action first, a DeInit
// that follows from closing can't clear it before it has run.
void LoginInformationWindow::OnConfirmClick() {
    if (_confirmAction) _confirmAction();
    if (auto* controller = Controller()) controller->Hide();
}

// ---- instructions

void InstructionWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void InstructionWindow::Build() {
    // CloseButton is the last part created, so a set handle means the tree is complete.
    if (CloseButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Instruction Card", {0.25f, 0.2f}, {0.75f, 0.8f}, LoginLook::Card).Object();
    auto& header = *Parts::TitleBar(card, "Instruction Header", {0, 0.82f}, {1, 1}, LoginLook::Header).Object();
    // The sign-in header is only a starting value; both Init methods set the header again.
    Header = Texts::Localized(header, "Instruction Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 100, LoginHeader, {1, 1, 1, 1});
    Text = Texts::Localized(card, "Instruction Text", {0.06f, 0.3f}, {0.94f, 0.8f}, 96, EmptyTextId);
    CloseButton = Texts::LocalizedButton(card, "Instruction Close", {0.3f, 0.04f}, {0.7f, 0.24f}, LoginLook::Continue,
                                         "Windows.InstructionWindow.Close");
}

void InstructionWindow::InitLoginMessage(AuthenticationType authenticationType) {
    Build();
    SetText(Header, LoginHeader);
    // Only GameCenter has a sign-in instruction. Any other type gets the empty id, which also
    // replaces a text left from an earlier use.
    SetText(Text, authenticationType == AuthenticationType::GameCenter ? GameCenterLoginInstruction : EmptyTextId);
    CloseOnClick(CloseButton, HandleAs<Common::UI::BaseWindow>());
}

void InstructionWindow::InitLogoutMessage(AuthenticationType authenticationType) {
    Build();
    SetText(Header, LogoutHeader);
    // Google and GameCenter each have their own sign-out instruction; the remaining types fall
    // through to the empty id under the same header.
    const char* text = authenticationType == AuthenticationType::Google       ? GpgsLogoutInstruction
                       : authenticationType == AuthenticationType::GameCenter ? GameCenterLogoutInstruction
                                                                              : EmptyTextId;
    SetText(Text, text);
    CloseOnClick(CloseButton, HandleAs<Common::UI::BaseWindow>());
}

// Registers all four window types of this group, not just LoginWindow, each under its own
// ComponentName. A window added here needs its own line.
void LoginWindow::Register() {
    Common::UI::RegisterBuiltInWindowType<LoginWindow>(LoginWindow::ComponentName);
    Common::UI::RegisterBuiltInWindowType<LoginScreen>(LoginScreen::ComponentName);
    Common::UI::RegisterBuiltInWindowType<LoginInformationWindow>(LoginInformationWindow::ComponentName);
    Common::UI::RegisterBuiltInWindowType<InstructionWindow>(InstructionWindow::ComponentName);
}

}  // namespace Dozered::Account::Windows
