#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "foundation/xml/XmlDocument.h"

namespace QF::Utils::Xml {

using QF::Xml::XmlDocument;
using QF::Xml::XmlNode;

// An object that fills or builds itself from an XML node and returns the
// loaded object (T: the object itself for values, a shared pointer for shared
// objects). The collection loaders keep what Load returns.
template <typename T>
class XmlNodeLoadable {
public:
    virtual ~XmlNodeLoadable() = default;
    virtual T Load(const XmlNode& node) = 0;
};

// An object that writes its attributes and children into a given element.
template <typename T>
class XmlNodeSaveable {
public:
    virtual ~XmlNodeSaveable() = default;
    virtual void Save(XmlNode element) const = 0;
};

template <typename T>
class XmlNodeSerializable : public XmlNodeLoadable<T>, public XmlNodeSaveable<T> {};

// The loaders and writers take anything of that shape, also plain values with
// such members (durations) and items held through pointers or optionals.
namespace Detail {

template <typename P>
concept PointerLike = requires(const P& p) {
    *p;
    static_cast<bool>(p);
};

template <typename P>
decltype(auto) Deref(P& item) {
    if constexpr (PointerLike<std::remove_cvref_t<P>>) {
        if (!item) throw std::invalid_argument("null item");
        return *item;
    } else {
        return (item);
    }
}

template <typename P>
bool IsNull(const P& item) {
    if constexpr (PointerLike<P>) return !item;
    else return false;
}

template <typename T>
concept Saveable = requires(const T& t, XmlNode n) { t.Save(n); };

template <typename P>
concept SaveableItem = Saveable<P> || (PointerLike<P> && requires(const P& p, XmlNode n) { (*p).Save(n); });

template <typename P>
using LoadResult = decltype(Deref(std::declval<P&>()).Load(std::declval<const XmlNode&>()));

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// What a list keeps of a factory's item: the value inside an optional, else the item itself.
template <typename P>
struct Unwrapped {
    using Type = P;
};
template <typename T>
struct Unwrapped<std::optional<T>> {
    using Type = T;
};

}  // namespace Detail
}  // namespace QF::Utils::Xml
