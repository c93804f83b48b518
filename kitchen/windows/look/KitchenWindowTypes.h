#pragma once

namespace Dozered::Kitchen::Windows {

// Registers the components the kitchen window templates name (start-level,
// pause, leave confirmation, ad break, booster recommendation, lives) for the
// bundles' reader. Idempotent.
struct KitchenWindowTypes {
    static void Register();
};

}  // namespace Dozered::Kitchen::Windows
