/*
 * Forwards text, colour and material to the label found through Text(), which is looked up again
 * at each call. The list and number overloads turn their input into one string and end in the
 * plain string overload.
 */
#include "util/wrappers/TextWrapper.h"

#include "foundation/util/GeneralFormat.h"

namespace Dozered::Utils::ComponentWrappers {

void TextWrapper::SetupText(const std::string& text) {
    if (auto* label = Text()) label->SetText(text);
}

void TextWrapper::SetupText(const std::vector<std::string>& pieces) {
    // An empty list clears the label, since the empty string is still set.
    std::string joined;
    for (const auto& piece : pieces) joined += piece;
    SetupText(joined);
}

// Plain decimal digits without grouping: 12500 shows as "12500".
void TextWrapper::SetupText(int32_t number) { SetupText(std::to_string(number)); }

void TextWrapper::SetupText(float number) { SetupText(QF::Utils::FormatGeneral(number, 7)); }

void TextWrapper::SetupColor(engine::Color color) {
    if (auto* label = Text()) label->SetColor(color);
}

void TextWrapper::SetupMaterial(const engine::ui::TextMaterial& material) {
    if (auto* label = Text()) label->Material() = material;
}

std::function<engine::Color()> TextWrapper::DoGetterColor() {
    // Getter and setter hold a handle, so a tween may outlive the wrapper: the getter then returns
    // a default colour and the setter does nothing.
    const auto self = HandleAs<TextWrapper>();
    return [self] {
        auto* wrapper = self.Get();
        auto* label = wrapper ? wrapper->Text() : nullptr;
        return label ? label->GetColor() : engine::Color{};
    };
}

std::function<void(engine::Color)> TextWrapper::DoSetterColor() {
    const auto self = HandleAs<TextWrapper>();
    return [self](engine::Color color) {
        if (auto* wrapper = self.Get()) wrapper->SetupColor(color);
    };
}

}  // namespace Dozered::Utils::ComponentWrappers
