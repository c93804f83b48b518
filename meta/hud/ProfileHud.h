#pragma once

#include "core/events/AppEvents.h"
#include "foundation/events/Delegate.h"
#include "ui/windows/WindowEvents.h"

#include <string>

#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "meta/scene/BaseMetaComponent.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Core::Controller {
class AvatarsController;
class PlayerInfoController;
}  // namespace Dozered::Core::Controller

namespace Dozered::Meta::Hud {

// The player's avatar on the meta screen, kept current with the chosen avatar
// (the Facebook picture once it has loaded).
class PlayerAvatarView : public BaseMetaComponent {
public:
    engine::Handle<engine::ui::Image> PlayerAvatarImage;
    // The player's name beside the picture.
    engine::Handle<engine::ui::Text> PlayerNameText;

    void Init(Meta::MetaStarterBase& starter) override;
    void UpdateView();

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    Core::Controller::AvatarsController* _avatars = nullptr;
    Core::Controller::PlayerInfoController* _playerInfo = nullptr;
    QF::Events::Action<std::string> _onAvatarChanged;
    QF::Events::Action<std::string> _onNameChanged;
    QF::Events::Action<> _onFacebookAvatarLoaded;
    bool _waitsForFacebookAvatar = false;
};

// Opens the profile, or the name popup first while the player has no name of their own.
class ProfileWindowButton : public BaseMetaComponent {
public:
    engine::Handle<engine::ui::Button> Button;

    void Init(Meta::MetaStarterBase& starter) override;
    static void OnClick();
};

// The settings entry of the top strip: opens the settings window through the
// meta screen's windows helper.
class SettingsWindowButton : public BaseMetaComponent {
public:
    engine::Handle<engine::ui::Button> Button;
    // The attention dot that invites to the game's social page.
    engine::Handle<engine::ui::Image> RedDotIcon;

    void Init(Meta::MetaStarterBase& starter) override;
    static void OnClick();
    // The dot may show: its time-out passed, the page was never visited, and
    // the player got far enough.
    static bool CanShowDot();

protected:
    void OnDestroy() override;

private:
    void ShowDot(bool show);

    QF::Events::Action<Events::InternetConnectionStatusChanged> _onInternet;
    QF::Events::Action<Events::WindowShow> _onWindowShow;
    bool _subscribed = false;
};

}  // namespace Dozered::Meta::Hud
