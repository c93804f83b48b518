#pragma once

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "debug/gui/DebugElements.h"
#include "debug/gui/FoldableGroupHolder.h"

// Small shared pieces of the cheat groups: controller look-ups made when an
// action or a text runs, element makers and the parsing every field uses.
namespace Dozered::Room::Cheats::Elements {

using Modules::Cheats::DebugGUI::TextGetter;
using Modules::Cheats::DebugGUI::VisibilityGetter;
using Modules::Cheats::DebugGUI::Elements::Action;
using Modules::Cheats::DebugGUI::Elements::TextAction;

// The game state's controller T, or nullptr.
template <typename T>
T* Controller() {
    return Core::State::GameState::TryGet<T>();
}

// The current scene's manager T, or nullptr; absence is normal here, so nothing is logged.
template <typename T>
std::shared_ptr<T> SceneManager() {
    return Core::State::GameState::TryGetManager<T>(false);
}

inline Context::HearthmereContext* AppContext() { return Context::HearthmereContext::TryInstance(); }

inline std::shared_ptr<Modules::Cheats::DebugGUI::Elements::DebugTextField> Line(TextGetter text,
                                                                                VisibilityGetter visible = {}) {
    return std::make_shared<Modules::Cheats::DebugGUI::Elements::DebugTextField>(std::move(text), std::move(visible));
}
inline std::shared_ptr<Modules::Cheats::DebugGUI::Elements::DebugTextField> FixedLine(std::string text) {
    return std::make_shared<Modules::Cheats::DebugGUI::Elements::DebugTextField>(std::move(text));
}
inline std::shared_ptr<Modules::Cheats::DebugGUI::Elements::DebugButton> Button(std::string text, Action action,
                                                                               VisibilityGetter visible = {}) {
    return std::make_shared<Modules::Cheats::DebugGUI::Elements::DebugButton>(std::move(text), std::move(action),
                                                                              std::move(visible));
}
inline std::shared_ptr<Modules::Cheats::DebugGUI::Elements::DebugButton> Button(TextGetter text, Action action,
                                                                               VisibilityGetter visible = {}) {
    return std::make_shared<Modules::Cheats::DebugGUI::Elements::DebugButton>(std::move(text), std::move(action),
                                                                              std::move(visible));
}
inline std::shared_ptr<Modules::Cheats::DebugGUI::Elements::DebugTextFieldWithButton> Field(
    std::string buttonText, TextAction action, std::string initialText = {}, VisibilityGetter visible = {}) {
    return std::make_shared<Modules::Cheats::DebugGUI::Elements::DebugTextFieldWithButton>(
        std::move(buttonText), std::move(action), std::move(initialText), std::move(visible));
}
template <typename T>
std::shared_ptr<Modules::Cheats::DebugGUI::FoldableGroupHolder> Group(const std::string& title) {
    return std::make_shared<Modules::Cheats::DebugGUI::FoldableGroupHolder>(title, std::make_shared<T>());
}

// A whole decimal number of 32 bits (an optional sign, digits, nothing else), or none.
inline std::optional<int32_t> ParseInt(const std::string& text) {
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// "True" or "False", as the menus show booleans.
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace Dozered::Room::Cheats::Elements
