#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/util/CompositeFormat.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace Dozered::Core::Controller {
class PurchasesController;
}

namespace Dozered::Shop::UI {

using ObjectHandle = engine::Handle<engine::GameObject>;
using TextHandle = engine::Handle<engine::ui::Text>;
using ImageHandle = engine::Handle<engine::ui::Image>;

// The small steps every offer view repeats on references that may be unset.
struct ShopUiParts {
    // The game's purchases; none without a game state.
    static Core::Controller::PurchasesController* Purchases();
    static void SetVisible(const ObjectHandle& object, bool visible);
    static bool IsVisible(const ObjectHandle& object);
    static void SetText(const TextHandle& text, const std::string& value);
    // The text of a translation id, or the id itself when no translation has it.
    static std::string Translate(const std::string& id);
    // A translation formatted with {0}, {1}...; a text that does not format is shown as translated.
    static std::string TranslateFormat(const std::string& id, const std::vector<QF::Utils::FormatArg>& args);
    static std::string FormatOrRaw(const std::string& format, const std::vector<QF::Utils::FormatArg>& args);
};

}  // namespace Dozered::Shop::UI
