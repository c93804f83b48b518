/*
 * Shows and hides the loading view by changing its group's alpha and its object's active flag
 * together, skipping parts whose handle gives null.
 */
#include "ads/window/AdLoader.h"

#include "engine/core/GameObject.h"

namespace Quillfern::AdCommon {

void AdLoader::Show(LocalizationManager* localizationManager) {
    // Without a localization manager the label is blanked.
    if (auto* text = _parts._loadingText.Get())
        text->SetText(localizationManager ? localizationManager->GetLocalizedValueByKey(LocaleKeys::Loading) : "");
    if (auto* group = _parts._canvasGroup.Get()) group->SetAlpha(1);
    if (Object()) Object()->SetActive(true);
}

void AdLoader::Hide() {
    if (auto* group = _parts._canvasGroup.Get()) group->SetAlpha(0);
    if (Object()) Object()->SetActive(false);
}

bool AdLoader::IsShown() const { return Object() && Object()->ActiveSelf(); }

}  // namespace Quillfern::AdCommon
