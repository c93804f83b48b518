#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/backend/AuthenticationType.h"

// What the openers of the shared windows tell their windows. The windows
// themselves belong to the features that own them; a window implements the
// set-up it understands, and a template without one shows as it is.
namespace Dozered::Common::UI {

enum class ErrorWindowType { LoadingError = 0, GameError = 1, ServerUnavailable = 2, UserCancelled = 3, LoginError = 4 };

class IErrorWindow {
public:
    virtual ~IErrorWindow() = default;
    virtual void Setup(ErrorWindowType type, const std::string& devErrorText, std::function<void()> hideAction) = 0;
};

class INoInternetConnectionWindow {
public:
    virtual ~INoInternetConnectionWindow() = default;
    virtual void Setup(std::function<void()> hideAction, bool useNoAdLocalization, const std::string& errorDetails) = 0;
};

class INoDiskSpaceErrorWindow {
public:
    virtual ~INoDiskSpaceErrorWindow() = default;
    virtual void Setup(std::function<void()> hideAction) = 0;
};

class IShopWindow {
public:
    virtual ~IShopWindow() = default;
    virtual void Init(int requiredCoinsCount, const std::string& source) = 0;
};

// How the login window was opened: the start-up warning, the periodic reminder,
// the settings' account section, or the login screen's panel.
enum class LoginWindowMode { AreYouSure = 0, Reminder = 1, Settings = 2, Launch = 3 };

// The mode's name, as titles and analytics write it.
inline std::string ToString(LoginWindowMode mode) {
    switch (mode) {
        case LoginWindowMode::AreYouSure: return "AreYouSure";
        case LoginWindowMode::Reminder: return "Reminder";
        case LoginWindowMode::Settings: return "Settings";
        case LoginWindowMode::Launch: return "Launch";
    }
    return std::to_string(static_cast<int>(mode));
}

class ILoginWindow {
public:
    virtual ~ILoginWindow() = default;
    virtual void Init(LoginWindowMode mode) = 0;
};

class ILoginScreen {
public:
    virtual ~ILoginScreen() = default;
    virtual void Init() = 0;
    // Read once the screen has hidden: true when the player went on without a login error.
    virtual bool NoLoginError() const = 0;
};

class ILoginInformationWindow {
public:
    virtual ~ILoginInformationWindow() = default;
    virtual void InitLogoutChoice(std::function<void()> confirmAction, const std::string& authenticationTypeName) = 0;
    virtual void InitLogoutInformation(const std::string& authenticationTypeName) = 0;
    virtual void InitDeleteUserChoice(std::function<void()> confirmAction) = 0;
    virtual void InitDeleteUserInformation() = 0;
};

class IInstructionWindow {
public:
    virtual ~IInstructionWindow() = default;
    virtual void InitLoginMessage(platform::backend::AuthenticationType type) = 0;
    virtual void InitLogoutMessage(platform::backend::AuthenticationType type) = 0;
};

// Why the name popup closed.
enum class UserNamePopupCloseReason : int32_t { None = 0, Success = 1, NoInternet = 2 };

class IUserNamePopupWindow {
public:
    virtual ~IUserNamePopupWindow() = default;
    virtual void Init(std::function<void(UserNamePopupCloseReason)> onCloseCallback) = 0;
};

// A window whose set-up takes nothing (the privacy and tracking previews, the
// push request, the no-ads offer, the offerwall stand-in).
// A cross-promotion window that is told what opened it ("player" for its button, "auto" for the popup queue).
class ICrossPromoWindow {
public:
    virtual ~ICrossPromoWindow() = default;
    virtual void Setup(const std::string& source) = 0;
};

// A window selling one booster pack, by the booster's name; at a moment of need its pack may differ.
class IBoosterWindow {
public:
    virtual ~IBoosterWindow() = default;
    virtual void Init(const std::string& booster, bool momentOfNeed) = 0;
};

class IPlainInitWindow {
public:
    virtual ~IPlainInitWindow() = default;
    virtual void Init() = 0;
};

// The consent platform's form: `answered` once with the purpose consents
// chosen (a "0" or "1" per purpose), none when it closed without an answer.
class IConsentFormWindow {
public:
    virtual ~IConsentFormWindow() = default;
    virtual void Init(bool existingUser, std::function<void(std::optional<std::string>)> answered) = 0;
};

// The support desk's screen: the help centre or a conversation;
// `startConversation` once the player writes to support.
class ISupportWindow {
public:
    virtual ~ISupportWindow() = default;
    virtual void Init(bool conversation, std::function<void()> startConversation) = 0;
};

class IUpgradesWindow {
public:
    virtual ~IUpgradesWindow() = default;
    virtual void Init(bool openedManually, std::function<void()> startLevelCallback) = 0;
};

class IOneTimeOfferConfirmWindow {
public:
    virtual ~IOneTimeOfferConfirmWindow() = default;
    // hideCallback: whether the player confirmed.
    virtual void Init(const std::string& saleName, std::function<void(bool)> hideCallback) = 0;
};

// An archeology end window that is told which event look and which ending it
// shows (the archeology finish reason's number).
class IArcheologyEventEndWindow {
public:
    virtual ~IArcheologyEventEndWindow() = default;
    virtual void Setup(const std::string& eventViewId, int32_t finishReason) = 0;
};

class IArcheologyEventStartWindow {
public:
    virtual ~IArcheologyEventStartWindow() = default;
    // onTrueFinish: after the play button or a hide, once the start reward was granted.
    virtual void Init(std::function<void()> onTrueFinish) = 0;
};

}  // namespace Dozered::Common::UI
