#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/util/EnumDescription.h"

namespace QF::Archeology::Core {

// How an event was concluded; None while it runs.
enum class ArcheologyEventFinishReason : int32_t { None = 0, Config = 1, Time = 2, Victory = 3, Cheat = 4 };

constexpr auto DescribeEnum(ArcheologyEventFinishReason) {
    using R = ArcheologyEventFinishReason;
    return Utils::Enums::EnumDescription<R, 5>{
        "ArcheologyEventFinishReason",
        {{{R::None, "None"}, {R::Config, "Config"}, {R::Time, "Time"}, {R::Victory, "Victory"}, {R::Cheat, "Cheat"}}}};
}

// The reason's name, or its number for a value without one.
inline std::string FinishReasonText(ArcheologyEventFinishReason reason) {
    const std::string_view name = Utils::Enums::MemberName(reason);
    return name.empty() ? std::to_string(static_cast<int32_t>(reason)) : std::string(name);
}

struct ArcheologyDefaults {
    static constexpr const char* BundleNamePrefix = "archeology";
    static constexpr const char* ArcheologyEventAssetSetupBundleNameTemplate = "archeology_setups_{0}";
};

// A cell of a stage's field.
struct ArcheologyCellPosition {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const ArcheologyCellPosition&, const ArcheologyCellPosition&) = default;
    // Column first, for ordered maps of cells.
    friend auto operator<=>(const ArcheologyCellPosition&, const ArcheologyCellPosition&) = default;
    // "(x, y)", as the log lines write it.
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

}  // namespace QF::Archeology::Core
