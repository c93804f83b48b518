#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Dozered::Common {

// A restaurant, by its configuration name. Empty means no restaurant.
class KitchenId {
public:
    KitchenId() = default;
    explicit KitchenId(std::string kitchenName) : KitchenName(std::move(kitchenName)) {}

    static const KitchenId Empty;

    bool IsValid() const { return !KitchenName.empty(); }
    // The name, or "Unknown" for the empty id.
    std::string ToString() const;

    // Exact, case-sensitive comparison of the names.
    friend bool operator==(const KitchenId&, const KitchenId&) = default;

    std::string KitchenName;
};

}  // namespace Dozered::Common

template <>
struct std::hash<Dozered::Common::KitchenId> {
    size_t operator()(const Dozered::Common::KitchenId& id) const noexcept {
        return std::hash<std::string>{}(id.KitchenName);
    }
};
