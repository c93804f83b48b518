/*
 * Draws one booster reward by setting its picture, tint and counter text; the picture and the
 * counter are handled independently, so either handle may be unset.
 */
#include "shop/ui/views/BundleBoosterView.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Dozered::Shop::UI {

void BundleBoosterView::Init(int32_t count, Picture picture, IconMaterial material,
                             Core::Config::RewardItemType type) {
    if (auto* image = Image.Get()) {
        image->SetSprite(std::move(picture));
        // White clears the tint of an earlier reward when the view is reused without a material.
        image->SetColor(material.value_or(engine::Color::White()));
        if (!DisableSetNativeSize) image->SetNativeSize();
    }
    auto* counter = CounterText.Get();
    if (!counter) return;
    auto& settings = counter->Label().EditSettings();
    // The count is ignored for an endless booster.
    if (type == Core::Config::RewardItemType::EndlessBooster) {
        counter->SetFontSize(static_cast<float>(EndlessTextSize));
        settings.hAlign = IsForceLeftAlignment ? engine::render::HorizontalAlign::Left
                                               : engine::render::HorizontalAlign::Center;
        counter->SetText(Endless);
        return;
    }
    counter->SetFontSize(static_cast<float>(DefaultTextSize));
    // Set on each call, or a view that last showed a centred endless sign would keep that
    // alignment. A count of 3 reads "x3" or "3".
    settings.hAlign = engine::render::HorizontalAlign::Left;
    counter->SetText(AddXToCounter ? "x" + std::to_string(count) : std::to_string(count));
}

}  // namespace Dozered::Shop::UI
