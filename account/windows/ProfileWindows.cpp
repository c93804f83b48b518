/*
 * Runs the profile window, where the player picks an avatar and edits the name, and the popup that
 * asks for a name. Build makes the controls once, Init fills them for each opening, and DeInit
 * cancels a running request and, in the profile window, empties the avatar cells. Name changes go
 * through validation, then a profanity check, then the player controller. Each window has one
 * cancellation source that doubles as its busy flag, so the profile window's name request and
 * Facebook login cannot overlap. Work that outlasts a call holds window handles and looks them up
 * again after each wait.
 */
#include "account/windows/ProfileWindows.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/controller/AvatarsController.h"
#include "account/controller/CloudController.h"
#include "account/controller/PlayerInfoController.h"
#include "account/identity/BrainCloudIdentityHelper.h"
#include "account/profile/BraincloudProfanityChecker.h"
#include "account/profile/FakeProfanityChecker.h"
#include "account/profile/PlayerNameValidator.h"
#include "account/profile/UsernameInputValidator.h"
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/controller/AchievementsController.h"
#include "analytics/client/GameAnalytics.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "content/loading/LoadingService.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "foundation/logging/Log.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Account::Windows {

namespace Parts = Common::UI::Parts;
using Common::UI::CommonWindowsHelper;
using Common::UI::ErrorWindowType;
using Common::UI::UserNamePopupCloseReason;
using Core::Controller::AvatarsController;
using Core::Controller::CloudController;
using Core::Controller::PlayerInfoController;
using Core::State::GameState;
using Profile::PlayerNameValidator;
using Profile::ProfanityCheckResult;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Utils::Logger::Log;

namespace {

// The three controllers are looked up at each use instead of being stored, and callers test the
// result for null.
PlayerInfoController* Player() { return GameState::TryGet<PlayerInfoController>(); }
AvatarsController* Avatars() { return GameState::TryGet<AvatarsController>(); }
CloudController* Cloud() { return GameState::TryGet<CloudController>(); }

void SetShown(const ObjectHandle& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Replaces whatever the button did before, so a window or cell that is set up again does not run
// its action twice.
void Listen(const ButtonHandle& button, std::function<void()> action) {
    if (auto* b = button.Get()) b->RemoveAllAndAddListener(std::move(action));
}

// Reads the cached list and sends no request. After a login FacebookFlow tests this again and asks
// for the identities if Facebook is still not listed.
bool ProfileHasFacebook() {
    const auto& types = BrainCloudAuthService::CachedAuthTypes();
    return std::find(types.begin(), types.end(), platform::backend::AuthenticationType::Facebook) != types.end();
}

void LogAvatarChosen(const std::string& avatarId) {
    // The Facebook picture is reported under number 0 and the others under their own id, so id "7"
    // becomes "avatar_7".
    const std::string productId =
        avatarId == PlayerInfoController::FacebookAvatarId ? std::string("avatar_0") : "avatar_" + avatarId;
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(::Dozered::Analytics::ProfileAvatarUpdated(productId));
}

void LogNameChosen(const std::string& name) {
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(::Dozered::Analytics::ProfileNameUpdated(name));
}

// Without a player controller the name is empty, so callers can put the result in a field without
// a test of their own.
std::string DisplayName() {
    auto* player = Player();
    return player ? player->PlayerDisplayName() : std::string();
}

void SetFieldText(const engine::Handle<engine::ui::InputField>& field, const std::string& text) {
    if (auto* f = field.Get()) f->SetText(text);
}

// The name field: a white box with the text, a placeholder and the typed-character filter.
engine::ui::InputField& NameField(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                  engine::Vector2 max, float fontSize, const std::string& placeholder) {
    auto& box = Parts::Panel(parent, name, min, max, ProfileLook::Field);
    auto& object = *box.Object();
    auto& field = object.AddComponent<engine::ui::InputField>();
    // Without a transition the box keeps its own colour while it is selected or pressed.
    field.SetTransition(engine::ui::Selectable::Transition::None);
    auto& text = Parts::Label(object, name + " Text", {0.04f, 0.05f}, {0.96f, 0.95f}, fontSize);
    // Markup typed into a name is shown as plain characters instead of styling the text.
    text.Label().EditSettings().richText = false;
    text.Label().EditSettings().wordWrap = false;
    field.TextComponent = text.HandleAs<engine::ui::Text>();
    auto& hint = Parts::Label(object, name + " Placeholder", {0.04f, 0.05f}, {0.96f, 0.95f}, fontSize, placeholder,
                              {0.6f, 0.56f, 0.54f, 1});
    field.Placeholder = hint.HandleAs<engine::ui::Text>();
    // The filter is handed the default font before it goes to the field, so it is complete when
    // the first character is typed.
    auto validator = std::make_shared<Profile::UsernameInputValidator>();
    validator->mainFontAsset = std::make_shared<Profile::EngineFontAsset>(engine::text::Fonts::Default());
    field.Validator = validator;
    return field;
}

// Makes the sheet that lies over a card while a request runs. Both Build methods add it last,
// after the controls it has to cover, and it starts hidden.
ObjectHandle BusyCover(engine::GameObject& parent, const std::string& name) {
    auto& cover = Parts::Panel(parent, name, {0, 0}, {1, 1}, ProfileLook::Busy);
    // The cover takes the clicks itself, so the controls under it cannot be used while it is
    // shown.
    cover.SetRaycastTarget(true);
    Parts::Label(*cover.Object(), name + " Text", {0.3f, 0.4f}, {0.7f, 0.6f}, 110, "...", {1, 1, 1, 1});
    cover.Object()->SetActive(false);
    return cover.Object()->GetHandle();
}

void HideBusy(const ObjectHandle& busy) { SetShown(busy, false); }

// Starts a window's one request: none while another runs (logged); else the
// busy cover shows and the request's cancellation source is the window's.
std::shared_ptr<engine::CancellationTokenSource> BeginRequest(std::shared_ptr<engine::CancellationTokenSource>& slot,
                                                              const ObjectHandle& busy, const char* busyMessage) {
    // A filled slot means that a request is running. The profile window uses the same slot for
    // names and for Facebook, so either one keeps the other from starting. The exception is made
    // for the log and is not thrown.
    if (slot) {
        Log::TraceException(std::runtime_error(busyMessage), true);
        return nullptr;
    }
    SetShown(busy, true);
    slot = std::make_shared<engine::CancellationTokenSource>();
    // The caller gets its own share of the source. It can still ask about cancellation after
    // DeInit has emptied the slot, and can later prove to EndRequest which request it was.
    return slot;
}

// Ends it: the cover hides and the source is let go (unless a closing already let it go).
void EndRequest(std::shared_ptr<engine::CancellationTokenSource>& slot,
                const std::shared_ptr<engine::CancellationTokenSource>& source, const ObjectHandle& busy) {
    HideBusy(busy);
    // Suppose request A is cancelled by a closing, the window opens again and request B fills the
    // slot. When A ends late, the slot holds B's source, the comparison fails and B keeps its
    // source.
    if (slot == source) slot.reset();
}

constexpr const char* NameRequestRunning = "Trying to set new name while previous request is in progress";

// The part both name windows share of a name request begun with BeginRequest:
// the name goes past the profanity checker; `onResult` hears the answer only
// while the window lives and the request was not cancelled; then the request
// ends on whichever window is still there.
template <class W, class OnResult>
engine::Task<> CheckNewNameAsync(engine::Handle<W> self, std::shared_ptr<engine::CancellationTokenSource> W::*slot,
                                 std::shared_ptr<engine::CancellationTokenSource> source,
                                 std::shared_ptr<Profile::IProfanityChecker> checker, std::string newName,
                                 OnResult onResult) {
    // The parameters are taken by value, so the coroutine has its own copies once the caller has
    // moved on. The shared checker likewise stays alive if the window goes away or swaps its
    // checker during the wait.
    auto check = checker->CheckString(newName, source->Token());
    const ProfanityCheckResult result = co_await check;
    // The window is looked up after the wait because it may have been destroyed meanwhile. A
    // cancelled request drops its result here, so a name checked for a closed window is not saved.
    if (auto* window = self.Get(); window && !source->IsCancellationRequested()) onResult(*window, result);
    // Looked up a second time because onResult may have closed the window. The member pointer lets
    // this one function reach the slot of either window type.
    if (auto* window = self.Get()) EndRequest(window->*slot, source, window->LoadingRoot);
}

}  // namespace

// All three must hold: a game state with feature settings, the feature switched on, and a platform
// that supports the login. Without a game state or settings the answer is false.
bool WantsBraincloudProfanityChecker() {
    auto* state = GameState::Instance();
    const auto features = state ? state->Require<Core::Controller::DefsController>().FeaturesInfo() : nullptr;
    return features && features->BraincloudProfanityCheck && CloudController::IsLoginSupportingPlatform();
}

std::shared_ptr<Profile::IProfanityChecker> CreateWantedProfanityChecker() {
    if (WantsBraincloudProfanityChecker()) return std::make_shared<Profile::BraincloudProfanityChecker>();
    return std::make_shared<Profile::FakeProfanityChecker>();
}

// ---- cell

void ProfileWindowAvatarContainer::Init(const std::string& avatarId, bool isSelected, ProfileWindow* owner) {
    const bool facebook = avatarId == PlayerInfoController::FacebookAvatarId;
    // An ordinary avatar needs a cached sprite to be shown at all. The Facebook cell skips this
    // test, because it can stand there with a placeholder and invite the player to log in.
    if (!facebook) {
        auto* avatars = Avatars();
        const auto sprite = avatars ? avatars->GetCachedAvatarSprite(avatarId) : nullptr;
        if (!sprite) {
            // InitDisabled also clears AvatarId, so a cell reused from an earlier opening is
            // passed over by later selection updates.
            InitDisabled();
            return;
        }
        if (auto* image = AvatarImage.Get()) {
            image->SetSprite(sprite);
            image->SetEnabled(true);
        }
        SetShown(FacebookAvatarPlaceholderRoot, false);
    }
    // The id and the Facebook flag must be set before UpdateIsSelectedView below: it returns at
    // once without an id and reads the flag to decide on the badge.
    AvatarId = avatarId;
    _isFacebook = facebook;
    if (facebook) UpdateFacebookAvatar();
    // The cell holds its window by handle and does not keep it alive. With a null owner the handle
    // is empty and clicks do nothing.
    _owner = owner ? owner->HandleAs<ProfileWindow>() : engine::Handle<ProfileWindow>();
    UpdateIsSelectedView(isSelected);
    // The mark is shown on the Facebook cell alone, and just as long as the profile has no
    // Facebook login.
    SetShown(LoginRewardIndicatorRoot, facebook && !ProfileHasFacebook());
    const auto self = HandleAs<ProfileWindowAvatarContainer>();
    Listen(SelectButton, [self] {
        if (auto* cell = self.Get()) cell->OnSelectClick();
    });
    SetShown(Root, true);
}

void ProfileWindowAvatarContainer::InitDisabled() {
    AvatarId.reset();
    SetShown(Root, false);
}

// Goes further than InitDisabled: it also lets go of the window and the sprite. The cell object
// stays in the grid for the next Init.
void ProfileWindowAvatarContainer::Deinit() {
    _owner = {};
    if (auto* image = AvatarImage.Get()) image->SetSprite(nullptr);
    AvatarId.reset();
    SetShown(Root, false);
}

void ProfileWindowAvatarContainer::UpdateFacebookAvatar() {
    auto* avatars = Avatars();
    const auto sprite = avatars ? avatars->CachedFacebookAvatar() : nullptr;
    // Either the picture or the placeholder is visible, not both. The image is switched off
    // without a sprite, as an enabled one would show as a plain box.
    if (auto* image = AvatarImage.Get()) {
        image->SetSprite(sprite);
        image->SetEnabled(sprite != nullptr);
    }
    SetShown(FacebookAvatarPlaceholderRoot, sprite == nullptr);
}

void ProfileWindowAvatarContainer::UpdateIsSelectedView(bool isSelected) {
    // A disabled cell has no id, and its marks are left alone.
    if (!AvatarId) return;
    // Despite the word Sprite in their names, the two values are colours and tint the frame.
    if (auto* border = AvatarBorderImage.Get())
        border->SetColor(isSelected ? SelectedAvatarBorderSprite : NormalAvatarBorderSprite);
    // The badge is hidden on the selected cell, so a selected Facebook avatar shows the checkmark
    // without it.
    SetShown(FacebookRoot, _isFacebook && !isSelected);
    SetShown(CheckmarkRoot, isSelected);
}

void ProfileWindowAvatarContainer::OnSelectClick() {
    // The cell changes nothing on itself. The window decides whether the choice counts and then
    // updates all cells, so the old checkmark goes as the new one comes.
    if (auto* owner = _owner.Get(); owner && AvatarId) owner->TrySelectAvatar(*AvatarId);
}

// One grid cell: the frame, the picture, the Facebook placeholder and badge, the
// checkmark and the login-reward mark; hidden until a cell is set up.
static ProfileWindowAvatarContainer& BuildAvatarContainer(engine::GameObject& parent) {
    auto& cellRoot = *Parts::Panel(parent, "AvatarContainer", {0, 0}, {0, 0}, ProfileLook::NormalBorder).Object();
    // The anchors are a single point, so the size comes from this delta. It equals the cell size
    // that ProfileWindow::Build gives the grid.
    cellRoot.GetComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
    auto& cell = cellRoot.AddComponent<ProfileWindowAvatarContainer>();
    cell.Root = cellRoot.GetHandle();
    cell.AvatarBorderImage = cellRoot.GetComponent<engine::ui::Image>()->HandleAs<engine::ui::Image>();
    auto& picture = Parts::Panel(cellRoot, "AvatarContainer Picture", {0.07f, 0.07f}, {0.93f, 0.93f}, {1, 1, 1, 1});
    picture.SetPreserveAspect(true);
    // The picture and the images added below take no raycasts, so a click on them still reaches
    // the frame, which carries the button.
    picture.SetRaycastTarget(false);
    cell.AvatarImage = picture.HandleAs<engine::ui::Image>();
    auto& placeholder = *Parts::Panel(cellRoot, "AvatarContainer FacebookPlaceholder", {0.07f, 0.07f}, {0.93f, 0.93f},
                                      ProfileLook::Facebook)
                             .Object();
    Parts::Label(placeholder, "AvatarContainer FacebookPlaceholder Text", {0, 0}, {1, 1}, 220, "f", {1, 1, 1, 1});
    placeholder.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    cell.FacebookAvatarPlaceholderRoot = placeholder.GetHandle();
    auto& badge = *Parts::Panel(cellRoot, "AvatarContainer Facebook", {0.68f, 0.02f}, {0.98f, 0.32f}, ProfileLook::Facebook)
                       .Object();
    Parts::Label(badge, "AvatarContainer Facebook Text", {0, 0}, {1, 1}, 90, "f", {1, 1, 1, 1});
    badge.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    cell.FacebookRoot = badge.GetHandle();
    auto& check = *Parts::Panel(cellRoot, "AvatarContainer Checkmark", {0.66f, 0.66f}, {0.98f, 0.98f}, ProfileLook::Save)
                       .Object();
    Parts::Label(check, "AvatarContainer Checkmark Text", {0, 0}, {1, 1}, 110, "\xE2\x9C\x93", {1, 1, 1, 1});
    check.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    cell.CheckmarkRoot = check.GetHandle();
    auto& reward = *Parts::Panel(cellRoot, "AvatarContainer LoginReward", {0.02f, 0.66f}, {0.3f, 0.98f},
                                 {0.86f, 0.30f, 0.30f, 1})
                        .Object();
    Parts::Label(reward, "AvatarContainer LoginReward Text", {0, 0}, {1, 1}, 110, "!", {1, 1, 1, 1});
    reward.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    cell.LoginRewardIndicatorRoot = reward.GetHandle();
    cellRoot.AddComponent<engine::ui::Button>();
    cell.SelectButton = cellRoot.AddComponent<Utils::ComponentWrappers::ButtonWrapper>().HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    cellRoot.SetActive(false);
    return cell;
}

// ---- profile window

void ProfileWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void ProfileWindow::Build() {
    // A set SaveButton marks the window as built, which lets both Awake and Init call this.
    if (SaveButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Profile Card", {0.12f, 0.1f}, {0.88f, 0.9f}, ProfileLook::Card).Object();
    auto& header = *Parts::TitleBar(card, "Profile Header", {0, 0.88f}, {1, 1}, ProfileLook::Header).Object();
    // The words are translated here, when the window is built, and Init does not set them again.
    Parts::Label(header, "Profile Title", {0.1f, 0.05f}, {0.9f, 0.95f}, 120, Parts::Translate("Windows.ProfileWindow.Title"),
                 {1, 1, 1, 1});

    auto& current = *Parts::Panel(card, "Profile CurrentAvatarFrame", {0.04f, 0.56f}, {0.24f, 0.85f},
                                  ProfileLook::SelectedBorder)
                         .Object();
    auto& currentImage = Parts::Panel(current, "Profile CurrentAvatar", {0.05f, 0.05f}, {0.95f, 0.95f}, {1, 1, 1, 1});
    currentImage.SetPreserveAspect(true);
    currentImage.SetRaycastTarget(false);
    // This frame shows the avatar now chosen, which may differ from the saved one until the player
    // presses save.
    CurrentAvatarImage = currentImage.HandleAs<engine::ui::Image>();

    auto& field = NameField(card, "Profile Name", {0.28f, 0.68f}, {0.96f, 0.82f}, 100, {});
    PlayerNameInputField = field.HandleAs<engine::ui::InputField>();
    Parts::Label(card, "Profile NameHint", {0.28f, 0.58f}, {0.96f, 0.67f}, 92,
                 Parts::Translate("Windows.ProfileWindow.NameHint"));

    // The grid: four cells a row in a vertical scroll view.
    auto& view = Parts::Child(card, "Profile Avatars", {0.04f, 0.17f}, {0.96f, 0.54f});
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    AvatarContainersScrollRect = scroll.HandleAs<engine::ui::ScrollRect>();
    // The content hangs from the top edge of the view, and its pivot is at the top as well, so its
    // height extends downwards from the first row.
    auto& content = Parts::Child(view, "Profile Avatars Content", {0, 1}, {1, 1});
    auto* contentRect = content.GetComponent<engine::RectTransform>();
    contentRect->SetPivot({0.5f, 1});
    // Two rows need 400 + 40 + 400 = 840 units, so 880 holds them with 40 to spare.
    contentRect->SetSizeDelta({0, 880});
    auto& grid = content.AddComponent<engine::ui::GridLayoutGroup>();
    grid.SetCellSize({400, 400});
    grid.SetSpacing({60, 40});
    grid.SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(4);
    grid.SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    scroll.SetContent(contentRect);
    // InitAvatarContainers looks under this object for the cells placed below, and adds further
    // cells to it.
    AvatarContainersParent = content.GetHandle();

    // Two rows of cells are placed at once; a larger grid builds more as it needs them.
    for (int i = 0; i < 8; ++i) BuildAvatarContainer(content);

    SaveButton = Parts::Button(card, "Profile Save", {0.55f, 0.03f}, {0.95f, 0.14f}, ProfileLook::Save,
                               Parts::Translate("Windows.ProfileWindow.Save"))
                     .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    AchievementButton = Parts::Button(card, "Profile Achievements", {0.05f, 0.03f}, {0.45f, 0.14f}, ProfileLook::Header,
                                      Parts::Translate("Windows.ProfileWindow.Achievements"))
                            .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    LoadingRoot = BusyCover(card, "Profile Loading");
    // The player may close the window while a request is running, which is why DeInit has to
    // cancel it.
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void ProfileWindow::Init() {
    Build();
    auto* player = Player();
    // The selection starts from the player's stored avatar. It must be set before the next two
    // calls, which read it for the checkmark and for the large picture.
    _selectedAvatarId = player ? player->PlayerAvatarId() : std::string();
    InitAvatarContainers();
    UpdateCurrentAvatar();
    ShowName();
    const auto self = HandleAs<ProfileWindow>();
    if (auto* field = PlayerNameInputField.Get()) {
        // The field's listeners are added, not replaced, so those of an earlier opening have to go
        // first.
        field->RemoveAllListeners();
        field->AddOnSelect([self] {
            if (auto* window = self.Get()) window->OnPlayerNameInputFieldSelect();
        });
        field->AddOnEndEdit([self](const std::string& text) {
            if (auto* window = self.Get()) window->OnPlayerNameEndEdit(text);
        });
    }
    Listen(SaveButton, [self] {
        if (auto* window = self.Get()) window->OnSaveClick();
    });
    auto* cloud = Cloud();
    const bool achievements = cloud && cloud->IsGameCenterLoginEnabled();
    // The button is there only when Game Center login is enabled. Without a cloud controller it is
    // hidden too.
    if (auto* button = AchievementButton.Get()) button->Object()->SetActive(achievements);
    Listen(AchievementButton, [] {
        if (auto* achievements = GameState::TryGet<Core::Controller::Achievements::AchievementsController>())
            achievements->ShowNativeAchievementsWindow();
    });
    HideBusy(LoadingRoot);
    // Position 1 is the top, so a reopened window starts at the first row and not where it was
    // left.
    if (auto* scroll = AvatarContainersScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void ProfileWindow::DeInit() {
    // Done first, so an edit that ends while the window closes does not start a name request.
    if (auto* field = PlayerNameInputField.Get()) field->RemoveEndEditListeners();
    _selectedAvatarId.clear();
    if (auto* image = CurrentAvatarImage.Get()) image->SetSprite(nullptr);
    // Cancel reaches the running flow through the source it shares, and the reset then frees the
    // slot for the next opening. With no request running both are skipped, so a second DeInit does
    // no harm.
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    // The cells are emptied but stay in the list, and the next Init fills them again.
    for (const auto& cell : _avatarContainers)
        if (auto* c = cell.Get()) c->Deinit();
}

void ProfileWindow::ShowName() { SetFieldText(PlayerNameInputField, DisplayName()); }

void ProfileWindow::InitAvatarContainers() {
    // On the first Init the list is gathered from the cells that Build placed. Later openings
    // reuse it, including the cells added since.
    if (_avatarContainers.empty())
        if (auto* parent = AvatarContainersParent.Get())
            for (const auto& child : parent->Children())
                if (auto* cell = child ? child->GetComponent<ProfileWindowAvatarContainer>() : nullptr)
                    _avatarContainers.push_back(cell->HandleAs<ProfileWindowAvatarContainer>());
    // The Facebook entry comes first when both controllers allow it, then the available avatars in
    // the order given.
    std::vector<std::string> ids;
    auto* avatars = Avatars();
    auto* cloud = Cloud();
    if (avatars && avatars->FacebookAvatarsEnabled() && cloud && cloud->IsFacebookLoginEnabled())
        ids.push_back(PlayerInfoController::FacebookAvatarId);
    if (avatars)
        for (const auto& id : avatars->GetAvailableAvatarIds()) ids.push_back(id);
    size_t next = 0;
    for (const auto& id : ids) {
        // With Facebook and nine avatars there are ten ids for the eight cells from Build, so the
        // ninth and tenth are built here and join the list.
        if (next >= _avatarContainers.size()) {
            auto* parent = AvatarContainersParent.Get();
            if (!parent) break;
            _avatarContainers.push_back(BuildAvatarContainer(*parent).HandleAs<ProfileWindowAvatarContainer>());
        }
        if (auto* cell = _avatarContainers[next].Get()) cell->Init(id, id == _selectedAvatarId, this);
        // The place counts as used even if the cell hid itself for want of a sprite, so the next
        // id goes to the next cell.
        ++next;
    }
    // Cells beyond the ids may hold avatars from an earlier opening. With three ids and eight
    // cells, the last five are cleared here.
    for (; next < _avatarContainers.size(); ++next)
        if (auto* cell = _avatarContainers[next].Get()) cell->InitDisabled();
}

void ProfileWindow::UpdateCurrentAvatar() {
    auto* avatars = Avatars();
    AvatarsController::SpriteRef sprite;
    // With no selection or no avatars controller the sprite stays null, and the picture is
    // switched off below.
    if (avatars && !_selectedAvatarId.empty())
        sprite = _selectedAvatarId == PlayerInfoController::FacebookAvatarId ? avatars->CachedFacebookAvatar()
                                                                              : avatars->GetCachedAvatarSprite(_selectedAvatarId);
    if (auto* image = CurrentAvatarImage.Get()) {
        image->SetSprite(sprite);
        image->SetEnabled(sprite != nullptr);
    }
}

void ProfileWindow::UpdateAvatarContainersIsSelectedView() {
    // Runs over all cells with an id and not just the two that changed, so the checkmark is right
    // whatever was selected before.
    for (const auto& cell : _avatarContainers)
        if (auto* c = cell.Get(); c && c->AvatarId) c->UpdateIsSelectedView(*c->AvatarId == _selectedAvatarId);
}

void ProfileWindow::UpdateFacebookAvatar() {
    for (const auto& cell : _avatarContainers)
        if (auto* c = cell.Get(); c && c->AvatarId == std::optional<std::string>(PlayerInfoController::FacebookAvatarId)) {
            c->UpdateFacebookAvatar();
            // The id list holds the Facebook entry at most once, so the search ends at the first
            // match.
            return;
        }
}

void ProfileWindow::OnSaveClick() {
    // The id is handed over before Hide, because DeInit clears _selectedAvatarId. The name is not
    // saved here: it has its own request when the edit ends.
    if (auto* player = Player()) player->SetPlayerAvatarId(_selectedAvatarId);
    Hide();
}

void ProfileWindow::TrySelectAvatar(const std::string& avatarId) {
    // A click on the avatar already chosen neither logs an event nor starts a Facebook login.
    if (avatarId == _selectedAvatarId) return;
    // Without a Facebook login the selection stays as it is for now. The flow moves it once the
    // login has worked and a picture is there.
    if (avatarId == PlayerInfoController::FacebookAvatarId && !ProfileHasFacebook()) {
        engine::Task<> flow = FacebookFlow();
        // The flow goes on by itself after this click is over. It keeps a handle to the window, so
        // the window may close before it ends.
        std::move(flow).Forget();
        return;
    }
    _selectedAvatarId = avatarId;
    UpdateCurrentAvatar();
    UpdateAvatarContainersIsSelectedView();
    // Logged at the choice, so trying three avatars gives three events even if the window is
    // closed without saving.
    LogAvatarChosen(avatarId);
}

void ProfileWindow::HideAllWindowsAndGoToEntryPoint() {
    auto* context = Context::HearthmereContext::TryInstance();
    if (context && context->Get<::Dozered::Common::UI::WindowManager>()) context->Get<::Dozered::Common::UI::WindowManager>()->TryToHideAllWindows();
    // Cancels the Facebook flow that called this. The flow still has its own share of the source,
    // and its EndRequest then finds the slot empty and just hides the cover.
    DeInit();
    if (context && context->Get<::Dozered::Manager::LoadingService>()) context->Get<::Dozered::Manager::LoadingService>()->GoEntryPoint(false);
}

void ProfileWindow::OnPlayerNameInputFieldSelect() {
    // While the player types, the text may run past the box. OnPlayerNameEndEdit brings the
    // ellipsis back for a name that is too long.
    if (auto* field = PlayerNameInputField.Get())
        if (auto* text = field->TextComponent.Get()) text->Label().EditSettings().overflow = engine::text::TextOverflow::Overflow;
}

void ProfileWindow::OnPlayerNameEndEdit(const std::string& text) {
    if (auto* field = PlayerNameInputField.Get()) {
        // Brings a scrolled name back to its beginning.
        field->ScrollOffset = 0;
        if (auto* label = field->TextComponent.Get()) label->Label().EditSettings().overflow = engine::text::TextOverflow::Ellipsis;
    }
    // Leaving the field without a change costs no validation and no request. The typed text is
    // compared as it stands, before it is normalized.
    if (text == DisplayName()) return;
    std::string normalized;
    if (!PlayerNameValidator::ValidateAndNormalize(text, normalized)) {
        // A rejected name is replaced by the current one, without a message.
        ShowName();
        return;
    }
    if (Common::InternetWatcher::IsInternetAvailable()) {
        engine::Task<> request = TrySetNewNameAsync(normalized);
        std::move(request).Forget();
        return;
    }
    // Offline no check is started. The window closes first and the connection error takes its
    // place, so the typed name is dropped.
    Hide();
    CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
}

void ProfileWindow::TryCreateProfanityChecker() {
    // The checker is made at the first request and kept for the life of the window. The popup, in
    // contrast, tests before each request whether its kind still fits.
    if (!_profanityChecker) _profanityChecker = CreateWantedProfanityChecker();
}

engine::Task<> ProfileWindow::TrySetNewNameAsync(std::string newName) {
    const auto source = BeginRequest(_cancellationTokenSource, LoadingRoot, NameRequestRunning);
    // Another request holds the slot, and BeginRequest has already logged that. The new name is
    // not queued.
    if (!source) co_return;
    TryCreateProfanityChecker();
    auto request = CheckNewNameAsync(
        HandleAs<ProfileWindow>(), &ProfileWindow::_cancellationTokenSource, source, _profanityChecker, newName,
        [newName](ProfileWindow& window, ProfanityCheckResult result) {
            switch (result) {
                case ProfanityCheckResult::Success:
                    // The name is stored before ShowName, which reads it back from the player, so
                    // the field shows what was really kept.
                    if (auto* player = Player()) player->SetPlayerName(newName);
                    window.ShowName();
                    LogNameChosen(newName);
                    break;
                // The old name comes back without an error window.
                case ProfanityCheckResult::ProfanityFound: window.ShowName(); break;
                // Leaves the field as it is, while the busy cover is still taken away by
                // CheckNewNameAsync.
                case ProfanityCheckResult::Cancelled: break;
                // A failed check is treated as a connection problem: the name is not saved and the
                // field returns to the current one.
                case ProfanityCheckResult::Error:
                    CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
                    window.ShowName();
                    break;
                default:
                    CommonWindowsHelper::ShowErrorWindow(ErrorWindowType::GameError,
                                                         "BrainCloud profanity check unknown result type");
                    window.ShowName();
                    break;
            }
        });
    co_await request;
}

engine::Task<> ProfileWindow::FacebookFlow() {
    const auto source =
        BeginRequest(_cancellationTokenSource, LoadingRoot, "ProfileWindow.FacebookFlow: Facebook flow already in progress");
    if (!source) co_return;
    const auto self = HandleAs<ProfileWindow>();
    // The same token goes into the login, the identities request and the wait for the picture, so
    // one Cancel in DeInit reaches whichever is running.
    const auto token = source->Token();
    // A thrown error is kept here until the cover is hidden and the slot freed, and is then thrown
    // on. Otherwise a failed login would leave the window busy.
    std::exception_ptr failure;
    try {
        Identity::BrainCloudIdentityHelper helper({}, true);
        auto login = helper.LoginAsync(platform::backend::AuthenticationType::Facebook,
                                       Identity::AuthenticationParameters(QF::Auth::BrainCloud::LoginType::Manual, true,
                                                                          token, false));
        const auto result = co_await login;
        switch (result) {
            case Identity::BrainCloudLoginResult::Success: {
                bool identitiesFailed = false;
                // The login can succeed before the cached list names Facebook. In that case the
                // identities are requested, and if that fails the selection stays as it was.
                if (!ProfileHasFacebook()) {
                    auto identities = BrainCloudAuthService::GetIdentities(token);
                    const auto answer = co_await identities;
                    identitiesFailed = !answer.first.IsSuccess();
                }
                if (identitiesFailed) {
                    CommonWindowsHelper::ShowErrorWindow(ErrorWindowType::GameError, "GetIdentities failed");
                    break;
                }
                bool cancelled = false;
                try {
                    // Waits as long as the Facebook picture is loading. If the avatars controller
                    // is missing the condition is false and the wait ends.
                    auto wait = engine::WaitWhile(
                        [] {
                            auto* avatars = Avatars();
                            return avatars && avatars->IsFacebookAvatarLoadInProgress();
                        },
                        token);
                    co_await wait;
                } catch (const engine::OperationCanceledException&) {
                    // A cancelled wait is caught here and not by the outer handler, so it ends in
                    // an error window instead of being thrown on.
                    cancelled = true;
                }
                if (cancelled) {
                    CommonWindowsHelper::ShowErrorWindow(ErrorWindowType::GameError,
                                                         "Cancelled while waiting for Facebook avatar load");
                    break;
                }
                // Several waits lie behind this point, so the window and the controller are looked
                // up afresh.
                auto* window = self.Get();
                auto* avatars = Avatars();
                if (window && avatars && avatars->CachedFacebookAvatar()) {
                    // The selection is set before the three updates, since the last two read it.
                    // It is still a choice like any other and is stored when the player presses
                    // save.
                    window->_selectedAvatarId = PlayerInfoController::FacebookAvatarId;
                    window->UpdateFacebookAvatar();
                    window->UpdateCurrentAvatar();
                    window->UpdateAvatarContainersIsSelectedView();
                    LogAvatarChosen(PlayerInfoController::FacebookAvatarId);
                } else {
                    // The cover is hidden before the error window opens. EndRequest hides it again
                    // later, which changes nothing.
                    if (window) HideBusy(window->LoadingRoot);
                    CommonWindowsHelper::ShowErrorWindow(ErrorWindowType::GameError, "No CachedFacebookAvatar");
                }
                break;
            }
            case Identity::BrainCloudLoginResult::NeedReplaceState:
                // The windows are closed and the game goes back to its entry point, so no avatar
                // is selected in this case.
                if (auto* window = self.Get()) window->HideAllWindowsAndGoToEntryPoint();
                break;
            case Identity::BrainCloudLoginResult::RemoteStateClientVersionHigher: break;
            // Both results are handled alike and differ just in the word shown, for example "Login
            // failed with result 'Cancelled'".
            case Identity::BrainCloudLoginResult::Fail:
            case Identity::BrainCloudLoginResult::Cancelled: {
                const std::string name = result == Identity::BrainCloudLoginResult::Fail ? "Fail" : "Cancelled";
                Log::TraceError(DarividIvuDov::Behaviour, "ProfileWindow.FacebookFlow: login failed with result '" + name + "'");
                CommonWindowsHelper::ShowErrorWindow(ErrorWindowType::GameError, "Login failed with result '" + name + "'");
                break;
            }
            default: CommonWindowsHelper::ShowErrorWindow(ErrorWindowType::GameError, "Unsupported login result"); break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after each result and after an exception, so the slot is free for the next request.
    if (auto* window = self.Get()) EndRequest(window->_cancellationTokenSource, source, window->LoadingRoot);
    if (failure) std::rethrow_exception(failure);
}

// ---- name popup

void UserNamePopupWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void UserNamePopupWindow::Build() {
    // ContinueButton marks the popup as built, as SaveButton does for the profile window.
    if (ContinueButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "NamePopup Card", {0.2f, 0.3f}, {0.8f, 0.7f}, ProfileLook::Card).Object();
    auto& header = *Parts::TitleBar(card, "NamePopup Header", {0, 0.75f}, {1, 1}, ProfileLook::Header).Object();
    Parts::Label(header, "NamePopup Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 110,
                 Parts::Translate("Windows.UserNamePopupWindow.Title"), {1, 1, 1, 1});
    auto& field = NameField(card, "NamePopup Name", {0.08f, 0.42f}, {0.92f, 0.66f}, 100,
                            Parts::Translate("Windows.UserNamePopupWindow.Placeholder"));
    PlayerNameInputField = field.HandleAs<engine::ui::InputField>();
    ContinueButton = Parts::Button(card, "NamePopup Continue", {0.3f, 0.08f}, {0.7f, 0.32f}, ProfileLook::Save,
                                   Parts::Translate("Windows.UserNamePopupWindow.Continue"))
                         .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    LoadingRoot = BusyCover(card, "NamePopup Loading");
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void UserNamePopupWindow::Init(std::function<void(UserNamePopupCloseReason)> onCloseCallback) {
    Build();
    _onCloseCallback = std::move(onCloseCallback);
    auto* player = Player();
    // The name is filled in only if the player controller wants the default one shown. Otherwise
    // the field is empty and its placeholder can be seen.
    SetFieldText(PlayerNameInputField, player && player->ShowDefaultName() ? player->PlayerDisplayName() : std::string());
    const auto self = HandleAs<UserNamePopupWindow>();
    Listen(ContinueButton, [self] {
        if (auto* window = self.Get()) window->OnContinueClick();
    });
    HideBusy(LoadingRoot);
}

// After the cancel, CheckNewNameAsync drops the result, so a popup closed during the check neither
// saves the name nor runs Close a second time.
void UserNamePopupWindow::DeInit() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
}

void UserNamePopupWindow::Close(UserNamePopupCloseReason reason) {
    // A copy is called, so the running function stays alive even if the callback sets up this
    // popup again with another one. The callback hears the reason before the popup is hidden.
    if (const auto callback = _onCloseCallback) callback(reason);
    Hide();
}

void UserNamePopupWindow::OnContinueClick() {
    if (!Common::InternetWatcher::IsInternetAvailable()) {
        // The connection is tested before the name, so an offline player gets this result even
        // with an invalid name.
        Close(UserNamePopupCloseReason::NoInternet);
        return;
    }
    auto* field = PlayerNameInputField.Get();
    std::string normalized;
    // An invalid name leaves the popup open with the typed text, ready to be corrected. A missing
    // field counts as empty text.
    if (!PlayerNameValidator::ValidateAndNormalize(field ? field->GetText() : std::string(), normalized)) return;
    engine::Task<> request = TrySetNewNameAsync(normalized);
    std::move(request).Forget();
}

void UserNamePopupWindow::RefreshProfanityChecker() {
    const bool braincloud = WantsBraincloudProfanityChecker();
    const bool isBraincloud = dynamic_cast<Profile::BraincloudProfanityChecker*>(_profanityChecker.get()) != nullptr;
    // The checker is kept while its kind still fits. If the feature was off at the first request
    // and is on now, the fake one is replaced. The null test is needed because with the feature
    // off a missing checker would also seem to fit.
    if (_profanityChecker && braincloud == isBraincloud) return;
    _profanityChecker = CreateWantedProfanityChecker();
}

engine::Task<> UserNamePopupWindow::TrySetNewNameAsync(std::string newName) {
    const auto source = BeginRequest(_cancellationTokenSource, LoadingRoot, NameRequestRunning);
    if (!source) co_return;
    RefreshProfanityChecker();
    auto request = CheckNewNameAsync(
        HandleAs<UserNamePopupWindow>(), &UserNamePopupWindow::_cancellationTokenSource, source, _profanityChecker,
        newName, [newName](UserNamePopupWindow& window, ProfanityCheckResult result) {
            switch (result) {
                case ProfanityCheckResult::Success:
                    if (auto* player = Player()) {
                        player->SetPlayerName(newName);
                        // The popup is marked as shown only along with a saved name, so the other
                        // outcomes handled here leave that mark alone.
                        player->MarkNamePopupShown();
                    }
                    LogNameChosen(newName);
                    // This may run DeInit and empty the slot while the request is still finishing.
                    // CheckNewNameAsync allows for that by looking the window up again afterwards.
                    window.Close(UserNamePopupCloseReason::Success);
                    break;
                // The popup stays open with the current name in the field, so the player can try
                // another.
                case ProfanityCheckResult::ProfanityFound: SetFieldText(window.PlayerNameInputField, DisplayName()); break;
                // An error, an unknown result or a Cancelled from the checker itself all close the
                // popup as NoInternet. A request cancelled by DeInit does not get this far.
                default:
                    SetFieldText(window.PlayerNameInputField, DisplayName());
                    window.Close(UserNamePopupCloseReason::NoInternet);
                    break;
            }
        });
    co_await request;
}

// ---- registration

void ProfileViewTypes::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Both windows are registered together, so finding the first one is enough to make a repeated
    // call do nothing.
    if (registry.Has(ProfileWindow::ComponentName)) return;
    registry.Register<ProfileWindow>(ProfileWindow::ComponentName);
    registry.Register<UserNamePopupWindow>(UserNamePopupWindow::ComponentName);
    auto& readers = engine::AssetReaders::Instance();
    // The field readers are empty because Build makes the controls in code, so nothing is taken
    // from the asset data.
    readers.RegisterFields<ProfileWindow>(ProfileWindow::ComponentName,
                                          [](ProfileWindow&, const nlohmann::json&, engine::AssetReadContext&) {});
    readers.RegisterFields<UserNamePopupWindow>(
        UserNamePopupWindow::ComponentName, [](UserNamePopupWindow&, const nlohmann::json&, engine::AssetReadContext&) {});
}

}  // namespace Dozered::Account::Windows
