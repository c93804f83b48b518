/*
 * Declares the loading view's component, which works on a canvas group and a text held by handles.
 */
#pragma once

#include "ads/window/LocalizationManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Quillfern::AdCommon {

// The loading view over the ad while its video prepares.
class AdLoader : public engine::Component {
public:
    struct Parts {
        engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
        engine::Handle<engine::ui::Text> _loadingText;
    };
    // Gives write access to the handles; Show and Hide skip a part left unset.
    Parts& TemplateParts() { return _parts; }

    void Show(LocalizationManager* localizationManager);
    void Hide();
    bool IsShown() const;

    // The copy takes over the handles in _parts as they stand.
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AdLoader>(*this); }

private:
    Parts _parts;
};

}  // namespace Quillfern::AdCommon
