/*
 * Defines the shared empty id and the "Unknown" text printed for it.
 */
#include "values/KitchenId.h"

namespace Dozered::Common {

const KitchenId KitchenId::Empty{};

std::string KitchenId::ToString() const { return KitchenName.empty() ? std::string("Unknown") : KitchenName; }

}  // namespace Dozered::Common
