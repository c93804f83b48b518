#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Modules::Cheats::DebugGUI {

// A text computed on every pass; no value means "no text" (the element's fallback).
using TextGetter = std::function<std::optional<std::string>()>;
using VisibilityGetter = std::function<bool()>;

// One piece of a developer menu: drawn again on every GUI pass.
class IDebugElement {
public:
    virtual ~IDebugElement() = default;
    // Whether the element takes part in this pass.
    virtual bool IsVisible() const = 0;
    // Draws the element for the current pass and acts on what the user did in it.
    virtual void Apply() = 0;
    // Releases what the element holds (subscriptions, caches) when the menu is dropped.
    virtual void Deinit() = 0;
};

}  // namespace Modules::Cheats::DebugGUI
