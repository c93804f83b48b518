#pragma once

#include <exception>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/common/art/UiArt.h"
#include "core/state/GameState.h"
#include "foundation/util/CompositeFormat.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"

// The small steps the live events' drawn views share.
namespace Dozered::Events::UI::ViewParts {

inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Shows or hides the object of a component.
template <class T>
void SetComponentShown(const engine::Handle<T>& component, bool shown) {
    if (auto* c = component.Get()) c->Object()->SetActive(shown);
}

// The image shows the drawn picture of that name as soon as it is loaded.
inline void ShowPicture(engine::ui::Image& image, const std::string& picture) {
    auto* art = image.Object()->GetComponent<Common::UI::UiArtImage>();
    if (!art) art = &Common::UI::UiArtImage::Add(*image.Object(), {});
    art->Show(picture);
}

inline void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

// The text formatted, or the format itself when it cannot take the arguments.
inline std::string FormatOr(const std::string& format, const std::vector<QF::Utils::FormatArg>& args) {
    try {
        return QF::Utils::FormatComposite(format, args);
    } catch (const std::exception&) {
        return format;
    }
}

// An event window's way to play: it hides and, on the meta screen, the start-level window opens.
inline void HideAndStartLevel(Common::UI::BaseWindow& window) {
    window.Hide();
    const auto holder = Core::State::GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
    if (holder && holder->IsMeta())
        if (auto helper = holder->MetaHelper<Meta::MetaWindowsHelper>()) helper->ShowStartLevelWindow();
}

inline float FrameTime() { return engine::Engine::Current().Time().deltaTime; }

// A window type whose templates list it without fields: the window draws itself.
template <class Window>
void RegisterDrawnWindow(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Has(name)) return;
    registry.Register<Window>(name);
    engine::AssetReaders::Instance().RegisterFields<Window>(name, [](Window&, const nlohmann::json&, engine::AssetReadContext&) {});
}

}  // namespace Dozered::Events::UI::ViewParts
