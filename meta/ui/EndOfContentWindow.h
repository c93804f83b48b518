#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace QF::Localization::Behaviours {
class LocaleTextDynamic;
}

namespace Dozered::Meta::UI {

// Shown once every restaurant is done: however it closes, the next prestige
// round starts on the first restaurant, where the round's start reward waits.
class EndOfContentWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "EndOfContentWindow";
    static constexpr const char* FirstPrestigeTextId = "Windows.EndOfContentWindow.FirstPrestigeText";
    static constexpr const char* NextPrestigeTextId = "Windows.EndOfContentWindow.NextPrestigeText";
    static constexpr const char* PrestigeStartSource = "prestige_start";

    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> PrestigeText;

    void Init() override;
    void DeInit() override {}
    // Runs once the scene change to the first restaurant has loaded its bundles.
    static void StartPrestigeRun();

    static void RegisterTemplateType();

protected:
    void Awake() override;

private:
    void Build();
    static void GoToPrestigeStart();
    bool _waitingForHide = false;
};

}  // namespace Dozered::Meta::UI
