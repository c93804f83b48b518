/*
 * Builds windows in code and records window events, for tests of the window classes. MakeWindow
 * assembles an inactive window whose parts a test can reach directly; EventLog listens to the
 * event manager while windows are shown and hidden, and hands over what it heard as short strings.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/windows/WindowEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/events/EventManager.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowShowHideAnimation.h"

namespace windowtest {

using namespace Dozered::Common::UI;
namespace Events = Dozered::Events;

class TestWindow : public BaseWindow {
public:
    // Counts the calls in place of the base class's DeInit, which doesn't run, so a test can tell
    // a missing call from a repeated one.
    int deInits = 0;
    void DeInit() override { ++deInits; }
};

// A window as a template makes it: inactive, with its animation, a group
// alpha, the window component and its controller.
struct TestWindowParts {
    // Plain pointers that own nothing: they are good only as long as the object exists in its
    // world.
    engine::GameObject* object = nullptr;
    WindowShowHideAnimation* animation = nullptr;
    TestWindow* window = nullptr;
    WindowController* controller = nullptr;
};

inline TestWindowParts MakeWindow(engine::World& world, const std::string& name, StartAnimType start,
                                  EndAnimType end = EndAnimType::ScaleDown, engine::GameObject* parent = nullptr) {
    TestWindowParts parts;
    auto& object = world.CreateObject(name);
    // Switched off before any component is added, so the animation types and the controller's link
    // to the animation are in place before the window first becomes active.
    object.SetActive(false);
    if (parent) object.SetParent(parent);
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::ui::CanvasGroup>();
    parts.object = &object;
    parts.animation = &object.AddComponent<WindowShowHideAnimation>();
    parts.animation->StartAnim = start;
    parts.animation->EndAnim = end;
    parts.window = &object.AddComponent<TestWindow>();
    parts.controller = &object.AddComponent<WindowController>();
    parts.controller->ShowHideAnimation = parts.animation->HandleAs<WindowShowHideAnimation>();
    return parts;
}

// The window events as "<event> <window>" in the order they came.
class EventLog {
public:
    // The handlers hold this object's address, so the log must stay where it was made.
    EventLog() {
        using QF::Events::Action;
        using QF::Events::EventManager;
        EventManager::Subscribe<Events::WindowStateChanged>(nullptr, Action<Events::WindowStateChanged>([this](const Events::WindowStateChanged& e) {
            // A state of value 2 gives "state 2", and "state 2 forced" when Force is set.
            entries.push_back("state " + std::to_string(static_cast<int>(e.State)) + (e.Force ? " forced" : ""));
        }));
        EventManager::Subscribe<Events::WindowAppear>(nullptr, Action<Events::WindowAppear>([this](const Events::WindowAppear&) { entries.push_back("appear"); }));
        EventManager::Subscribe<Events::WindowShow>(nullptr, Action<Events::WindowShow>([this](const Events::WindowShow&) { entries.push_back("show"); }));
        EventManager::Subscribe<Events::WindowDisappear>(nullptr, Action<Events::WindowDisappear>([this](const Events::WindowDisappear&) { entries.push_back("disappear"); }));
        EventManager::Subscribe<Events::WindowHide>(nullptr, Action<Events::WindowHide>([this](const Events::WindowHide&) { entries.push_back("hide"); }));
        EventManager::Subscribe<Events::WindowAnimationComplete>(nullptr, Action<Events::WindowAnimationComplete>([this](const Events::WindowAnimationComplete&) { entries.push_back("animation complete"); }));
    }
    // Clears the whole manager, including handlers that others subscribed, so none is left
    // pointing at a destroyed log.
    ~EventLog() { QF::Events::EventManager::Instance().ClearEventHandlers(); }
    // Leaves the list empty, so the next call gives only what came since.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    std::vector<std::string> entries;
};

}  // namespace windowtest
