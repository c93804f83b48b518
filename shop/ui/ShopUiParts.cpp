/*
 * Lets offer views read and change UI objects through handles that may point to nothing: the
 * handle is looked up at the moment of use, and a missing object means no change, or hidden when
 * asked for visibility. The text functions hand over to Common::UI::Parts, so shop texts follow
 * the shared rules.
 */
#include "shop/ui/ShopUiParts.h"

#include "core/state/GameState.h"
#include "engine/ui/Text.h"
#include "shop/controller/PurchasesController.h"
#include "ui/windows/WindowParts.h"

namespace Dozered::Shop::UI {

Core::Controller::PurchasesController* ShopUiParts::Purchases() {
    return Core::State::GameState::TryGet<Core::Controller::PurchasesController>();
}

void ShopUiParts::SetVisible(const ObjectHandle& object, bool visible) {
    if (auto* found = object.Get()) found->SetActive(visible);
}

bool ShopUiParts::IsVisible(const ObjectHandle& object) {
    auto* found = object.Get();
    // This is the object's own switch; a hidden parent is not taken into account.
    return found && found->ActiveSelf();
}

void ShopUiParts::SetText(const TextHandle& text, const std::string& value) {
    if (auto* label = text.Get()) label->SetText(value);
}

std::string ShopUiParts::Translate(const std::string& id) { return Common::UI::Parts::Translate(id); }

std::string ShopUiParts::TranslateFormat(const std::string& id, const std::vector<QF::Utils::FormatArg>& args) {
    return Common::UI::Parts::TranslateFormat(id, args);
}

std::string ShopUiParts::FormatOrRaw(const std::string& format, const std::vector<QF::Utils::FormatArg>& args) {
    return Common::UI::Parts::FormatOrRaw(format, args);
}

}  // namespace Dozered::Shop::UI
