/*
 * Runs three meta screen elements: the player's avatar and name, the profile button and the
 * settings button with its red dot. The avatar view keeps pointers to two controllers and redraws
 * when they report a change, so its Unsubscribe has to drop both subscriptions and pointers. The
 * two buttons look their controllers up at each tap instead. The dot is worked out from CanShowDot
 * and the connection, and is hidden when the settings window shows.
 */
#include "meta/hud/ProfileHud.h"

#include "account/controller/AvatarsController.h"
#include "account/controller/PlayerInfoController.h"
#include "account/windows/SettingsWindowController.h"
#include "config/controller/DefsController.h"
#include "core/common/InternetWatcher.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/ProgressController.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowController.h"
#include "core/state/GameState.h"
#include "engine/async/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"

namespace Dozered::Meta::Hud {

using Core::Controller::AvatarsController;
using Core::Controller::PlayerInfoController;
using Core::State::GameState;

void PlayerAvatarView::Init(Meta::MetaStarterBase&) {
    // Drops the subscriptions of an earlier Init while the old controller pointers and actions are
    // still in place.
    Unsubscribe();
    _avatars = GameState::TryGet<AvatarsController>();
    _playerInfo = GameState::TryGet<PlayerInfoController>();
    if (_playerInfo) {
        _onAvatarChanged = QF::Events::Action<std::string>([this](const std::string&) { UpdateView(); });
        _onNameChanged = QF::Events::Action<std::string>([this](const std::string&) { UpdateView(); });
        _playerInfo->OnPlayerAvatarIdChanged.Subscribe(this, _onAvatarChanged);
        _playerInfo->OnPlayerNameChanged.Subscribe(this, _onNameChanged);
    }
    UpdateView();
}

void PlayerAvatarView::UpdateView() {
    // Both controllers are needed; if either is missing the view stays as it was.
    if (!_playerInfo || !_avatars) return;
    const std::string id = _playerInfo->PlayerAvatarId();
    AvatarsController::SpriteRef sprite;
    if (id == PlayerInfoController::FacebookAvatarId) {
        sprite = _avatars->CachedFacebookAvatar();
        // The flag keeps further redraws during the wait, such as a name change, from subscribing
        // a second time. Until the picture arrives the sprite is null and the image is disabled
        // below.
        if (!sprite && !_waitsForFacebookAvatar) {
            _waitsForFacebookAvatar = true;
            _onFacebookAvatarLoaded = QF::Events::Action<>([this] {
                // The listener serves a single load: it removes itself and clears the flag before
                // redrawing, so UpdateView starts from a state in which nothing is awaited.
                _avatars->OnFacebookAvatarLoaded.Unsubscribe(_onFacebookAvatarLoaded);
                _waitsForFacebookAvatar = false;
                UpdateView();
            });
            _avatars->OnFacebookAvatarLoaded.Subscribe(this, _onFacebookAvatarLoaded);
        }
    } else if (!id.empty()) {
        sprite = _avatars->GetCachedAvatarSprite(id);
    }
    if (auto* image = PlayerAvatarImage.Get()) {
        image->SetSprite(sprite);
        // An image without a sprite is switched off instead of being drawn empty; this covers an
        // empty id as well as a picture not yet cached.
        image->SetEnabled(sprite != nullptr);
    }
    if (auto* text = PlayerNameText.Get()) text->SetText(_playerInfo->PlayerDisplayName());
}

void PlayerAvatarView::Unsubscribe() {
    // The controllers outlive the scene unless the game state was rebuilt: look them up anew.
    if (_playerInfo && GameState::TryGet<PlayerInfoController>() == _playerInfo) {
        _playerInfo->OnPlayerAvatarIdChanged.Unsubscribe(_onAvatarChanged);
        _playerInfo->OnPlayerNameChanged.Unsubscribe(_onNameChanged);
    }
    // The wait for the Facebook picture sits on the other controller and exists only while the
    // flag is set, so it is checked apart from the two subscriptions above.
    if (_waitsForFacebookAvatar && _avatars && GameState::TryGet<AvatarsController>() == _avatars)
        _avatars->OnFacebookAvatarLoaded.Unsubscribe(_onFacebookAvatarLoaded);
    _waitsForFacebookAvatar = false;
    // Cleared last, as the checks above compare these pointers; afterwards UpdateView does nothing
    // until the next Init.
    _playerInfo = nullptr;
    _avatars = nullptr;
}

void PlayerAvatarView::OnDestroy() {
    Unsubscribe();
    BaseMetaComponent::OnDestroy();
}

void ProfileWindowButton::Init(Meta::MetaStarterBase&) {
    if (auto* button = Button.Get()) {
        button->RemoveAllListeners();
        // Captures nothing, so the tap does not depend on this component.
        button->AddListener([] { OnClick(); });
    }
}

void ProfileWindowButton::OnClick() {
    auto* player = GameState::TryGet<PlayerInfoController>();
    if (!player) return;
    if (player->ShouldShowNamePopupInsteadOfProfile()) {
        if (GameState::TryGetManager<Common::UI::WindowHelperHolder>(false)) {
            // The popup is a task that nobody here awaits; Forget lets it run on after OnClick
            // returns.
            engine::Task<void> flow = MetaWindowsHelper::ShowUserNamePopupWindow();
            std::move(flow).Forget();
        }
    } else {
        MetaWindowsHelper::ShowProfileWindow();
    }
    // Comes after the choice between popup and profile, so marking cannot change which window this
    // tap opens. It applies on both branches, as long as the default name is shown.
    if (player->ShowDefaultName()) player->MarkNamePopupShown();
}

bool SettingsWindowButton::CanShowDot() {
    const auto* settings = GameState::TryGet<Core::Controller::SettingsWindowController>();
    if (!settings || !settings->CanShowDotIcon()) return false;
    const auto* defs = GameState::TryGet<Core::Controller::DefsController>();
    const auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    const auto info = defs ? defs->SettingsWindowInfo() : nullptr;
    // Without the config the threshold is 0, which any count of finished levels meets.
    const int32_t startLevel = info ? info->FacebookStartLevel : 0;
    // The level being played is one past the finished ones. With a start level of 10, 9 finished
    // levels give 10 and pass, while 8 give 9 and do not. Without a progress controller there is
    // no dot.
    return progress && progress->FinishedLevelsCount() + 1 >= startLevel;
}

void SettingsWindowButton::ShowDot(bool show) {
    if (auto* dot = RedDotIcon.Get(); dot && dot->Object()) dot->Object()->SetActive(show);
}

void SettingsWindowButton::Init(Meta::MetaStarterBase&) {
    // Subscribes once per component, while the button listener and the dot below are renewed at
    // every Init.
    if (!_subscribed) {
        _onInternet = QF::Events::Action<Events::InternetConnectionStatusChanged>(
            [this](const Events::InternetConnectionStatusChanged& e) {
                // When the dot is allowed it follows the connection; otherwise the event leaves it
                // as it is.
                if (CanShowDot()) ShowDot(e.InternetAvailable);
            });
        _onWindowShow = QF::Events::Action<Events::WindowShow>([this](const Events::WindowShow& e) {
            auto* window = e.WindowController ? e.WindowController->Window() : nullptr;
            // Reacts to the window itself and not to the tap, so the dot also goes when the
            // settings are opened from elsewhere.
            if (window && window->WindowTypeName() == MetaWindowsHelper::SettingsWindow) ShowDot(false);
        });
        QF::Events::EventManager::Subscribe<Events::InternetConnectionStatusChanged>(this, _onInternet);
        QF::Events::EventManager::Subscribe<Events::WindowShow>(this, _onWindowShow);
        _subscribed = true;
    }
    if (auto* button = Button.Get()) {
        button->RemoveAllListeners();
        button->AddListener([] { OnClick(); });
    }
    ShowDot(CanShowDot() && Common::InternetWatcher::IsInternetAvailable());
}

void SettingsWindowButton::OnClick() {
    const auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
    const auto helper = holder ? holder->MetaHelper<MetaWindowsHelper>() : nullptr;
    if (helper) helper->ShowSettingsWindow();
    // The time is stored only if the dot's conditions hold at this tap. They are computed again
    // here instead of being read from the icon, whose state the window's event may already have
    // changed.
    if (CanShowDot() && Common::InternetWatcher::IsInternetAvailable())
        if (auto* settings = GameState::TryGet<Core::Controller::SettingsWindowController>())
            settings->SetSettingsButtonDotIconLastShownTime();
}

void SettingsWindowButton::OnDestroy() {
    if (_subscribed) {
        QF::Events::EventManager::Unsubscribe<Events::InternetConnectionStatusChanged>(_onInternet);
        QF::Events::EventManager::Unsubscribe<Events::WindowShow>(_onWindowShow);
        // Cleared so that a later Init would subscribe again.
        _subscribed = false;
    }
    BaseMetaComponent::OnDestroy();
}

}  // namespace Dozered::Meta::Hud
