#pragma once

#include <functional>
#include <string>
#include <utility>

#include "config/codecs/ForceUpdateReason.h"
#include "economy/ui/dialogs/LocaleBasedSprite.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

// The small common windows beside the error windows: no disk space, the
// update request, the exit question and the request to allow notifications.
namespace Dozered::Economy::Dialogs {

using ButtonHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;

class NoDiskSpaceErrorWindow : public Common::UI::BaseWindow, public Common::UI::INoDiskSpaceErrorWindow {
public:
    static constexpr const char* ComponentName = "NoDiskSpaceErrorWindow";
    void Setup(std::function<void()> hideAction) override;
    void DeInit() override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::function<void()> _hideAction;
    bool _built = false;
};

class ForceUpdateWindow : public Common::UI::BaseWindow {
public:
    static constexpr const char* ComponentName = "ForceUpdateWindow";
    ButtonHandle InstallButton;
    // Shown only when the update may be skipped.
    engine::Handle<engine::GameObject> DismissButton;
    // The "new" ribbon over the card's corner, lettered in the game's language.
    engine::Handle<LocaleBasedSprite> NewBadge;
    // The ribbon's picture per language; the first is every other language's.
    static constexpr std::pair<QF::Localization::GameLanguage, const char*> NewBadgePictures[] = {
        {QF::Localization::GameLanguage::English, "Badge_Update_English"},
        {QF::Localization::GameLanguage::German, "Badge_Update_German"},
        {QF::Localization::GameLanguage::Russian, "Badge_Update_Russian"},
    };

    // Binds the store link and shows the window; onClose runs once it has hidden.
    void Setup(const std::string& storeLink, Common::ForceUpdateReason forceUpdateReason, std::function<void()> onClose);
    void DeInit() override {}

protected:
    void Awake() override;

private:
    void Build();
    void DressNewBadge();
};

class ExitConfirmationWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "ExitConfirmationWindow";
    ButtonHandle ConfirmButton;
    ButtonHandle CancelButton;

    void Init() override;
    void DeInit() override;

protected:
    void Awake() override;

private:
    void Build();
};

// The game's own request for the notification permission, where a flow offers
// it (the shop's free gift): the window, when the notifications allow it now,
// then half a second of game time; otherwise nothing.
class CustomPushNotificationRequestFlow {
public:
    static engine::Task<void> ShowCustomPushRequestWindow();
};

class CustomPushRequestWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "CustomPushRequestWindow";
    static constexpr float EnableDelaySeconds = 0.5f;
    ButtonHandle LaterButton;
    ButtonHandle YesButton;

    void Init() override;
    void DeInit() override;
    void OnYesButtonClicked();
    void HideAndResetWindow();
    void OnCloseActions();

protected:
    void Awake() override;

private:
    void Build();

    bool _isSkipRequestRegistration = false;
};

}  // namespace Dozered::Economy::Dialogs
