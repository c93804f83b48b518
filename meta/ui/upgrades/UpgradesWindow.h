#pragma once

#include <functional>

#include "meta/ui/upgrades/UpgradesLook.h"
#include "meta/ui/upgrades/UpgradesPanel.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace Dozered::Meta::UI {

// The upgrades list as a window: opened by itself before a level, its play
// button goes on to the level; its exit button goes back to the start-level window.
class UpgradesWindow : public ::Dozered::Common::UI::BaseWindow, public ::Dozered::Common::UI::IUpgradesWindow {
public:
    engine::Handle<UpgradesPanel> Panel;
    engine::Handle<::Dozered::Utils::ComponentWrappers::ButtonWrapper> PlayButton;
    engine::Handle<::Dozered::Utils::ComponentWrappers::ButtonWrapper> ExitButton;

    // The template's component and the window's set-up, registered once.
    static void RegisterTemplateType();

    void Init(bool openedManually, std::function<void()> startLevelCallback) override;
    void DeInit() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradesWindow>(*this); }

protected:
    void Awake() override;

private:
    void BuildLook();
    void OnPlay();
    void OnExit();
    std::function<void()> _startLevelCallback;
};

// The drawn list on `card`: the coin counter in the title bar and the rows in a
// scroll view over `rows` of the card, sized for the window canvas. The upgrades
// window and the meta scene's upgrades page both show it.
UpgradesPanel& BuildUpgradesList(engine::GameObject& card, engine::GameObject& titleBar, Look::Area rows);

// Plays a sound after each purchase: Upgrade_1 … Upgrade_3 by the level reached.
class UpgradesSounds : public Utils::GameComponent {
public:
    static constexpr const char* SoundNameFormat = "Upgrade_{0}";
    static constexpr int SoundsCount = 3;
    // The sound name for a purchase that reached the level; none below level 0.
    static std::optional<std::string> SoundFor(int level);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradesSounds>(*this); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    QF::Events::Action<Events::UpgradePurchased> _onPurchased;
    bool _subscribed = false;
};

}  // namespace Dozered::Meta::UI
