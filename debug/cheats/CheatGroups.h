#pragma once

#include <memory>
#include <string>

#include "core/events/AppEvents.h"
#include "debug/gui/BaseDebugGroup.h"
#include "debug/gui/DebugElements.h"
#include "engine/async/Task.h"
#include "foundation/events/Delegate.h"

// The groups of the cheat menus that act on the game clock, the saved state,
// the configuration and the player's segment (tests, language, country).
// Controllers are looked up in the game state when a text or action runs.
namespace Dozered::Room::Cheats {

// Shifts the game clock by a test offset.
class TimeCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    TimeCheatsSubGroup();
};

// Restarts or wipes the game.
class StateCheatsSubMenu : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    StateCheatsSubMenu();
    // Logs out of the back end (when its client is up), wipes the game and restarts it.
    static engine::Task<void> ResetProfile(bool complete);
};

// Reloads the configuration packs, or makes the next scene load wait for them.
class ConfigsCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    ConfigsCheatsSubGroup();
    void ReloadGameConfigs();
    static void RequestBlockingConfigsLoadOnNextSceneLoad();
    static std::string GetCurrentTimerInfo();
    bool IsAlreadyRunning() const { return *_isAlreadyRunning; }

private:
    // The flow holds the running flag, not the group: a scene change while it
    // downloads drops the menu, and the flow goes on after it.
    static engine::Task<void> ReloadConfigsAsync(std::shared_ptr<bool> isAlreadyRunning);
    std::shared_ptr<bool> _isAlreadyRunning = std::make_shared<bool>(false);
};

// The player's A/B tests, rollout and campaign; moves the player between test groups.
class AbTestCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    AbTestCheatsSubGroup();
    AbTestCheatsSubGroup(const AbTestCheatsSubGroup&) = delete;
    AbTestCheatsSubGroup& operator=(const AbTestCheatsSubGroup&) = delete;
    void Deinit() override;
    static std::string GetAbTestValues();

private:
    void Rebuild();
    void OnVariantChanged(const Events::AbTestChangedVariant& e);
    QF::Events::Action<Events::AbTestChangedVariant> _onVariantChanged;
};

// The game's language.
class LocalesCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    LocalesCheatsSubGroup();
};

// Shows or overrides the player's country.
class GeolocationCheats : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    GeolocationCheats();
    static void ChangeCountry(const std::string& code);
};

}  // namespace Dozered::Room::Cheats
