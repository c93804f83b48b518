#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine {
class GameObject;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Account::Windows {

// The support desk's screen as the support stand-in shows it: the help
// centre's questions with a button that writes to support, or the
// conversation once it began.
class SupportWindow : public Common::UI::BaseWindow, public Common::UI::ISupportWindow {
public:
    static constexpr const char* ComponentName = "SupportWindow";

    engine::Handle<engine::GameObject> FaqRoot, ConversationRoot;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> ContactButton, CloseButton;

    void Init(bool conversation, std::function<void()> startConversation) override;
    void DeInit() override;
    void OnContactClick();
    bool ShowsConversation() const;

    static void Register();

protected:
    void Awake() override;

private:
    void Build();
    void ShowConversation(bool conversation);
    std::function<void()> _startConversation;
};

}  // namespace Dozered::Account::Windows
