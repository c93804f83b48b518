/*
 * Ties the cheat menus to the scene flow: a completed scene load builds the root for that scene
 * type, and the start of loading removes it. Both paths go through SetCheatRoot, which shuts the
 * old root down and gives the new one, or none, to the GUI controller. Update serves scripted runs
 * by pressing one named button after the menu has been up for a while.
 */
#include "debug/roots/DebugHolder.h"

#include "debug/gui/DebugGuiController.h"
#include "debug/gui/FoldableGroupHolder.h"
#include "debug/menus/AllArcheologyCheatsGroup.h"
#include "debug/menus/AllKitchenCheatsGroup.h"
#include "debug/menus/AllMetaCheatsGroup.h"
#include "debug/roots/CheatsRoot.h"
#include "foundation/events/EventManager.h"

namespace Dozered::DebugOptions {

using QF::Events::EventManager;
using Core::Common::SceneType;

void DebugHolder::Init() {
    // The bound handlers are kept in fields because OnDestroy needs the same ones to unsubscribe.
    _onSceneOpen = QF::Events::Bind(this, &DebugHolder::OnSceneOpen);
    _onLoadingOpen = QF::Events::Bind(this, &DebugHolder::OnLoadingOpen);
    EventManager::Subscribe<Events::SceneLoadCompletedPost>(this, _onSceneOpen);
    EventManager::Subscribe<Events::LoadingOpen>(this, _onLoadingOpen);
}

void DebugHolder::OnDestroy() {
    if (_onSceneOpen) EventManager::Unsubscribe<Events::SceneLoadCompletedPost>(_onSceneOpen);
    if (_onLoadingOpen) EventManager::Unsubscribe<Events::LoadingOpen>(_onLoadingOpen);
}

std::shared_ptr<Modules::Cheats::DebugGUI::BaseDebugGroup> DebugHolder::CreateRoot(SceneType sceneType) {
    switch (sceneType) {
        case SceneType::Start: return std::make_shared<Common::CheatsRoot<Room::Cheats::AllMetaCheatsGroup>>();
        case SceneType::Kitchen: return std::make_shared<Common::CheatsRoot<Room::Cheats::AllKitchenCheatsGroup>>();
        case SceneType::ArcheologyEvent:
            return std::make_shared<Common::CheatsRoot<Room::Cheats::AllArcheologyCheatsGroup>>();
        default: return nullptr;
    }
}

// Searches depth first and stops at the first exact match. For a holder it goes straight to the
// child, so the holder's own title button is never returned.
Modules::Cheats::DebugGUI::Elements::DebugButton* DebugHolder::FindButton(
    Modules::Cheats::DebugGUI::IDebugElement& element, const std::string& text) {
    using namespace Modules::Cheats::DebugGUI;
    if (auto* button = dynamic_cast<Elements::DebugButton*>(&element)) return button->Text() == text ? button : nullptr;
    if (auto* holder = dynamic_cast<FoldableGroupHolder*>(&element))
        return holder->Child() ? FindButton(*holder->Child(), text) : nullptr;
    if (auto* group = dynamic_cast<BaseDebugGroup*>(&element))
        for (const auto& child : group->ChildElements())
            if (auto* found = child ? FindButton(*child, text) : nullptr) return found;
    return nullptr;
}

void DebugHolder::Update() {
    // The order of the tests matters: frames are counted only while a press is pending and a root
    // exists. Frames 1 to 39 return here, and from frame 40 on the search runs on each update
    // until the button is found or the root changes.
    if (_scriptedPress.empty() || !_currentGroup || ++_framesShown < PressDelayFrames) return;
    if (auto* button = FindButton(*_currentGroup, _scriptedPress)) {
        // Cleared before the press, so a text set by the button's own action is not wiped and this
        // press happens once.
        _scriptedPress.clear();
        button->Press();
    }
}

void DebugHolder::SetCheatRoot(std::shared_ptr<Modules::Cheats::DebugGUI::BaseDebugGroup> root) {
    // Restarts the delay, so a pending press waits the full time in the new menu.
    _framesShown = 0;
    // The old root is shut down before its replacement is drawn. This order matters since a
    // CheatsRoot switches the shared tap catcher off in Deinit.
    if (_currentGroup) _currentGroup->Deinit();
    _currentGroup = std::move(root);
    Modules::Cheats::DebugGUI::DebugGuiController::Instance().SetDrawable(_currentGroup);
}

void DebugHolder::OnSceneOpen(const Events::SceneLoadCompletedPost& e) {
    auto root = CreateRoot(e.SceneType);
    // A root from CreateRoot has its title node as child 0. New holders start closed, so a single
    // toggle opens it.
    if (root && _unfoldNewMenus && !root->ChildElements().empty())
        if (auto* title = dynamic_cast<Modules::Cheats::DebugGUI::FoldableGroupHolder*>(root->ChildElements()[0].get()))
            title->ChangeGroupVisibility();
    // For a scene type without a menu this passes nullptr, which removes the previous menu and
    // stops drawing.
    SetCheatRoot(std::move(root));
}

void DebugHolder::OnLoadingOpen(const Events::LoadingOpen&) { SetCheatRoot(nullptr); }

}  // namespace Dozered::DebugOptions
