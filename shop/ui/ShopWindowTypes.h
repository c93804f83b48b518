#pragma once

#include <memory>

namespace Dozered::Common::UI {
class CommonWindowsHelper;
}
namespace Dozered::Manager {
class IPurchaseWindows;
}

namespace Dozered::Shop::UI {

// The offer windows as template components of the window bundles, and the
// windows the scene's purchase manager opens.
class ShopWindowTypes {
public:
    // Registers the shop, sale, purchase-failed, no-ads offer and one-time-offer confirmation windows once.
    static void Register();
    // The purchase manager's windows over the scene's windows helper.
    static std::shared_ptr<Manager::IPurchaseWindows> PurchaseWindows(
        std::shared_ptr<Common::UI::CommonWindowsHelper> windowsHelper);
};

}  // namespace Dozered::Shop::UI
