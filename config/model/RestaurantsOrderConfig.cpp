#include "config/model/RestaurantsOrderConfig.h"

#include <stdexcept>

namespace Dozered::Core::Config {

void RestaurantsOrderConfig::OnAfterParsing() {
    if (!Restaurants) throw std::invalid_argument("RestaurantsOrderConfig: the file has no \"restaurants\" element");
    const auto& list = Restaurants->Restaurants;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->Index = static_cast<int32_t>(i);
}

}  // namespace Dozered::Core::Config
