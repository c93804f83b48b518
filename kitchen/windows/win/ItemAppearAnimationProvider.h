#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace Dozered::Kitchen::Windows {

// The pop-in of an icon or a number: a fade with a scale bounce (0.5 s).
class ItemAppearAnimationProvider : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasGroup> CanvasGroup;

    void Deinit();
    engine::Task<> AppearAsync();

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<ItemAppearAnimationProvider>(*this);
    }
};

}  // namespace Dozered::Kitchen::Windows
