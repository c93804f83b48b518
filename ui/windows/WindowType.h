#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "foundation/util/Demangle.h"

namespace Dozered::Common::UI {

// A window type as the window system knows it: the simple class name of the
// window's component, which is also the asset name of its template.
struct WindowType {
    std::string Name;

    bool operator==(const WindowType&) const = default;
    explicit operator bool() const { return !Name.empty(); }

    // The class name without its namespaces ("Dozered::Shop::ShopWindow" -> "ShopWindow").
    static std::string SimpleName(const std::type_info& type) { return QF::Utils::ShortTypeName(type.name()); }

    template <typename T>
    static WindowType Of() {
        static const WindowType type{SimpleName(typeid(T))};
        return type;
    }
};

}  // namespace Dozered::Common::UI

template <>
struct std::hash<Dozered::Common::UI::WindowType> {
    size_t operator()(const Dozered::Common::UI::WindowType& type) const noexcept {
        return std::hash<std::string>{}(type.Name);
    }
};
