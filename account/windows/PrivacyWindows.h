#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"
#include "core/starter/GameComponent.h"

namespace engine {
class GameObject;
}
namespace QF::Localization::Behaviours {
class LocaleTextDynamic;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

// The privacy area's windows, drawn by the program: the privacy preview, the
// tracking pre-prompt and the consent platform's form.
namespace Dozered::Account::Windows {

struct PrivacyLook {
    static constexpr engine::Color Card{0.99f, 0.95f, 0.88f, 1};
    static constexpr engine::Color Header{0.36f, 0.55f, 0.82f, 1};
    static constexpr engine::Color Accept{0.30f, 0.72f, 0.30f, 1};
    static constexpr engine::Color Secondary{0.55f, 0.50f, 0.62f, 1};
    static constexpr engine::Color Refuse{0.80f, 0.40f, 0.32f, 1};
};

class PrivacyPreviewWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "PrivacyPreviewWindow";

    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> PrivacyButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> ContinueButton;

    void Init() override;
    void DeInit() override {}
    void OnPrivacyClick();
    void OnContinueClick();

protected:
    void Awake() override;

private:
    void Build();
};

// The pre-prompt's view: the accept button and the translated texts.
class AttViewVariant : public Utils::GameComponent {
public:
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> AcceptButton;
    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> AttHeaderText;
    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> AttDescriptionText;

    void Init(std::function<void()> closeCallback, const std::string& descriptionTextId, const std::string& headerTextId);
    void Deinit();
    void OnAcceptClick(const std::function<void()>& closeCallback);
};

class AttPreviewWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "AttPreviewWindow";
    static constexpr const char* HeaderTextId = "Windows.AttPreviewWindow.Header";
    static constexpr const char* DescriptionTextId = "Windows.AttPreviewWindow.Description";

    engine::Handle<AttViewVariant> View;

    void Init() override;
    void DeInit() override {}

protected:
    void Awake() override;

private:
    void Build();
};

// The consent platform's form: consent to every purpose, or to none. It
// answers once, with the purpose consents chosen.
class ConsentFormWindow : public Common::UI::BaseWindow, public Common::UI::IConsentFormWindow {
public:
    static constexpr const char* ComponentName = "ConsentFormWindow";
    // The purposes the form asks about, in order.
    static constexpr int PurposeCount = 11;

    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> AcceptAllButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> RejectAllButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> PrivacyPolicyButton;

    void Init(bool existingUser, std::function<void(std::optional<std::string>)> answered) override;
    void DeInit() override;
    void Answer(bool consent);

protected:
    void Awake() override;

private:
    void Build();
    std::function<void(std::optional<std::string>)> _answered;
    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> _description;
};

// The scripted player's answer to the privacy step: it goes on from the
// privacy preview and accepts the consent form, each once it is shown.
class PrivacyAutoPlayer : public engine::Component {
public:
    int Interval = 10;
    // Leaves the consent form on the screen (for a look at it).
    bool PreviewOnly = false;
    // Also goes on from the start-up login screen, which waits for the player.
    bool ContinueLoginScreen = false;

protected:
    void Update() override;

private:
    int _frames = 0;
};

struct PrivacyViewTypes {
    static void Register();
};

}  // namespace Dozered::Account::Windows
