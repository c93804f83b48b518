#pragma once

#include <memory>
#include <string>

#include "core/events/AppEvents.h"
#include "core/events/SceneEvents.h"
#include "debug/gui/BaseDebugGroup.h"
#include "debug/gui/DebugElements.h"
#include "foundation/engine/SingleBehaviour.h"
#include "foundation/events/Delegate.h"

namespace Dozered::DebugOptions {

// Follows the scene loads and gives the debug-menu controller the cheat menu
// of each scene: built, folded, when a start, kitchen or archeology scene has
// loaded; dropped when loading begins.
class DebugHolder : public QF::Utils::SingleBehaviour<DebugHolder> {
public:
    // Deinits the current root, keeps the given one (or none) and draws it.
    void SetCheatRoot(std::shared_ptr<Modules::Cheats::DebugGUI::BaseDebugGroup> root);
    const std::shared_ptr<Modules::Cheats::DebugGUI::BaseDebugGroup>& CurrentRoot() const { return _currentGroup; }

    // The root for a scene type, built now, or nullptr for a scene without a menu.
    static std::shared_ptr<Modules::Cheats::DebugGUI::BaseDebugGroup> CreateRoot(Core::Common::SceneType sceneType);
    // Scripted runs and screenshots: each new menu opens unfolded.
    static void SetUnfoldNewMenus(bool unfold) { _unfoldNewMenus = unfold; }
    // Scripted runs: the first menu holding a button with this text has it
    // pressed once, after the menu has been shown for PressDelayFrames frames.
    static void SetScriptedPress(std::string buttonText) { _scriptedPress = std::move(buttonText); }
    static constexpr int PressDelayFrames = 40;
    // The first button with that text in the element's tree (folded parts included), or nullptr.
    static Modules::Cheats::DebugGUI::Elements::DebugButton* FindButton(Modules::Cheats::DebugGUI::IDebugElement& element,
                                                                       const std::string& text);

protected:
    void Init() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSceneOpen(const Events::SceneLoadCompletedPost& e);
    void OnLoadingOpen(const Events::LoadingOpen& e);

    std::shared_ptr<Modules::Cheats::DebugGUI::BaseDebugGroup> _currentGroup;
    QF::Events::Action<Events::SceneLoadCompletedPost> _onSceneOpen;
    QF::Events::Action<Events::LoadingOpen> _onLoadingOpen;
    int _framesShown = 0;
    static inline bool _unfoldNewMenus = false;
    static inline std::string _scriptedPress;
};

}  // namespace Dozered::DebugOptions
