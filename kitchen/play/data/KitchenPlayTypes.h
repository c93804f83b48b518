#pragma once

namespace Dozered::Kitchen {

// Makes the kitchen's component types and bundle documents known to the engine
// and its template types to the templates cache. Once per process; later calls do nothing.
class KitchenPlayTypes {
public:
    static void Register();
};

}  // namespace Dozered::Kitchen
