#pragma once

#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine::ui {
class Text;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Account::Windows {

// The platform's achievements view as the simulated game service shows it:
// each achievement the game reported with its latest progress.
class AchievementsWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "AchievementsWindow";
    // The most rows the list shows (the newest reports).
    static constexpr size_t ShownRows = 8;

    engine::Handle<engine::ui::Text> ListText;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> CloseButton;

    void Init() override;
    void DeInit() override {}

    static void Register();

protected:
    void Awake() override;

private:
    void Build();
};

}  // namespace Dozered::Account::Windows
