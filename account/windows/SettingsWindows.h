/*
 * Holds the handles, text ids and entry points through which these views reach their scene
 * objects, with almost all method bodies defined elsewhere. Rows and panels are components with an
 * Init of their own: a row reports back through the callback it is given, and the window that
 * refers to it decides what follows. Calls to outer layers go through one set of replaceable hooks
 * instead of direct dependencies. SettingsWindow also keeps delegates for outside events, so it
 * has state to undo at teardown, while LanguageSelectionWindow has an empty DeInit.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/events/AppEvents.h"
#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "util/localization/GameLanguage.h"
#include "util/localization/SettingsLanguageChanged.h"

namespace engine {
// Forward declarations are enough here because these types appear only as Handle arguments; code
// that uses their members must include the full headers.
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
namespace QF::Localization::Behaviours {
class LocaleTextDynamic;
}
namespace Dozered::Common::UI {
class SceneObjectToggleSwitch;
class WindowShowHideAnimation;
}  // namespace Dozered::Common::UI
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}
namespace Dozered::Account::Windows {
class FacebookButton;
}

// The settings window of the meta screen with its privacy panel and setting
// rows, and the language window, drawn by the program.
namespace Dozered::Common::UI::CommonWindows {

using ButtonHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;
using TextHandle = engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic>;

// What the settings window asks of the layers above it; the composition fills
// them in. An empty hook does nothing (no notifications, no rate dialog).
struct SettingsWindowServices {
    // The player's notifications setting with the system's permission.
    std::function<bool()> isNotificationsLocallyEnabled;
    // Calling an empty std::function throws std::bad_function_call, so each hook has to be tested
    // before it is called.
    std::function<void(bool)> setNotificationsState;
    // The scene's rate dialog from the settings; nothing without a rate-dialog manager.
    std::function<void()> showRateDialogFromSettings;

    // Returns a mutable reference, so a hook assigned through it changes the shared set and not a
    // copy.
    static SettingsWindowServices& Current();

    // Passes each hook with its name, for instance to list the empty ones. The three signatures
    // differ, so the visitor needs a generic second parameter such as const auto&. A new hook must
    // be added here by hand or visitors will miss it.
    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("isNotificationsLocallyEnabled", isNotificationsLocallyEnabled);
        visit("setNotificationsState", setNotificationsState);
        visit("showRateDialogFromSettings", showRateDialogFromSettings);
    }
};

// One labelled on/off row.
class ToggledSetting : public engine::Component {
public:
    engine::Handle<SceneObjectToggleSwitch> Toggle;
    TextHandle SettingNameText;
    std::string SettingNameId;

    // The callback is taken by value, so a temporary lambda may be passed, but whatever it
    // captures by reference must outlive its use by the row.
    void Init(bool initialState, std::function<void(bool)> onChange);
};

// The privacy panel inside the settings window.
class SettingWindowGdrpView : public engine::Component {
public:
    std::vector<ButtonHandle> HideButtons;
    engine::Handle<WindowShowHideAnimation> ShowHideAnimation;
    ButtonHandle TermsOfServiceButton;
    ButtonHandle PrivacyOptionsButton;

    void Init();
    void Show();
    void Hide();
};

class SettingsWindow : public BaseWindow, public ::Dozered::Meta::ISettingsWindow {
public:
    static constexpr const char* ComponentName = "SettingsWindow";
    // A pattern, not a finished id: {0} must be filled first, so a value of X gives
    // "Windows.SettingsWindow.AvailableLanguage.X".
    static constexpr const char* CurrentLocaleTextIdFormat = "Windows.SettingsWindow.AvailableLanguage.{0}";
    static constexpr const char* SaveProgressButtonAnonymousLoginTextId = "Windows.SettingsWindow.SaveProgress.Anonymous";
    static constexpr const char* SaveProgressButtonAuthenticatedLoginTextId =
        "Windows.SettingsWindow.SaveProgress.Authenticated";
    static constexpr const char* IdTextTemplateId = "Windows.SettingsWindow.BrainCloudId";
    static constexpr const char* TermsOfServiceTextId = "Windows.SettingsWindow.TermsOfService";
    static constexpr const char* TermsAndPrivacyTextId = "Windows.SettingsWindow.TermsAndPrivacy";

    engine::Handle<ToggledSetting> Sound, Music, Notifications;
    ButtonHandle LanguageWindowButton, RateGameButton, HelpButton;
    TextHandle LanguageButtonText;
    engine::Handle<engine::GameObject> SaveProgressButtonContainerRoot;
    ButtonHandle SaveProgressButton;
    TextHandle SaveProgressButtonText;
    engine::Handle<engine::GameObject> IdTextRoot;
    TextHandle IdText;
    ButtonHandle CopyIdButton;
    ButtonHandle TermsAndPrivacyButton;
    TextHandle TermsAndPrivacyButtonText;
    // The field has the same name as its type and hides it inside this class, hence the qualified
    // type name; FacebookButton below needs the same.
    engine::Handle<CommonWindows::SettingWindowGdrpView> SettingWindowGdrpView;
    TextHandle VersionLabel, ConfigsLabel;
    engine::Handle<Account::Windows::FacebookButton> FacebookButton;

    // _windowsHelper is null until it is assigned, so code that can run before Init must not rely
    // on it.
    void Init(::Dozered::Meta::MetaWindowsHelper* windowsHelper) override;
    void DeInit() override;
    void UpdateNotificationsState();
    void UpdateBrainCloudView();
    void UpdateSaveProgressButtonText();
    void UpdateIdText();
    void OnInternetConnectionStatusChanged(const Events::InternetConnectionStatusChanged& event);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void Unsubscribe();
    void UpdateLanguageButtonText();
    void SetSaveProgressInteractable();

    ::Dozered::Meta::MetaWindowsHelper* _windowsHelper = nullptr;
    // Starts false, which lets teardown tell a window that never subscribed from one that did.
    bool _subscribed = false;
    // The delegates are fields so that the same objects are at hand both when subscribing and when
    // unsubscribing.
    QF::Events::Action<> _onBrainCloudChanged;
    QF::Events::Action<Events::InternetConnectionStatusChanged> _onInternet;
    QF::Events::Action<Events::AppFocusChanged> _onFocus;
    QF::Events::Action<QF::Localization::Events::SettingsLanguageChanged> _onLanguage;
};

// One language of the language window.
class LocaleToggle : public engine::Component {
public:
    engine::Handle<SceneObjectToggleSwitch> SelectLocaleButtonToggleSwitch;
    TextHandle SelectedLocaleNameText, DeselectedLocaleNameText;
    QF::Localization::GameLanguage Language = QF::Localization::GameLanguage::English;

    // The callback receives the row itself, so one handler of the shape of OnSelectLanguage can
    // serve every row and read its Language.
    void Init(QF::Localization::GameLanguage language, std::function<void(LocaleToggle&)> onSelect);
    bool IsSelected() const;
    void ForceSelection(bool isSelected);
};

class LanguageSelectionWindow : public BaseWindow, public IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "LanguageSelectionWindow";
    // Rows the drawn template carries: one per supported language.
    static constexpr int TemplateRows = 25;

    // The vector's size is not bound to TemplateRows by the type, so code that pairs rows with
    // languages must respect both counts.
    std::vector<engine::Handle<LocaleToggle>> LocaleToggles;
    ButtonHandle ApplySelectedLanguageButton;

    void Init() override;
    void DeInit() override {}
    void OnSelectLanguage(LocaleToggle& toggle);
    // Takes a pointer where OnSelectLanguage takes a reference, so null can be passed here and has
    // to be allowed for.
    void SelectOnlyOneToggle(const LocaleToggle* toggle);
    void ApplySelectedLanguage();

protected:
    void Awake() override;

private:
    void Build();
};

struct SettingsViewTypes {
    // Static, and the struct has no fields, so no instance is needed to call it.
    static void Register();
};

}  // namespace Dozered::Common::UI::CommonWindows
