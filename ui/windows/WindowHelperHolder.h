#pragma once

#include <memory>

#include "core/manager/BaseManager.h"

namespace Dozered::Common::UI {

// The windows helper of the scene, meta or kitchen, for code that serves both.
class WindowHelperHolder : public Core::Manager::BaseManager<WindowHelperHolder> {
public:
    WindowHelperHolder(std::shared_ptr<void> metaHelper, std::shared_ptr<void> kitchenHelper)
        : _metaHelper(std::move(metaHelper)), _kitchenHelper(std::move(kitchenHelper)) {}
    bool IsMeta() const { return _metaHelper != nullptr; }
    bool IsKitchen() const { return _kitchenHelper != nullptr; }
    // The helper as the scene's own class; none outside its scene.
    template <class T>
    std::shared_ptr<T> MetaHelper() const { return std::static_pointer_cast<T>(_metaHelper); }
    template <class T>
    std::shared_ptr<T> KitchenHelper() const { return std::static_pointer_cast<T>(_kitchenHelper); }

private:
    std::shared_ptr<void> _metaHelper;
    std::shared_ptr<void> _kitchenHelper;
};

}  // namespace Dozered::Common::UI
