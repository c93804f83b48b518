#pragma once

#include <functional>

#include "config/codecs/PurchaseFailReason.h"

namespace Dozered::Common::UI {

// The set-up of the purchase-failed window; a window without it is titled with the reason.
class IPurchaseFailWindow {
public:
    virtual ~IPurchaseFailWindow() = default;
    virtual void Setup(Core::Controller::PurchaseFailReason failReason, std::function<void()> hideAction) = 0;
};

}  // namespace Dozered::Common::UI
