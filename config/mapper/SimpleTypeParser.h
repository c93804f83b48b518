#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "config/mapper/TypeRef.h"

namespace QF::Core::ConfigSerializer {

template <typename V>
class SimpleTypeParserOf;
template <typename V>
class SimpleTypeSerializerOf;

// Reads one simple configuration value from its text. A codec holds no state,
// so one instance serves every thread. Every codec derives from
// SimpleTypeParserOf<V>, which is what the mapper calls; this untyped face is
// for code that handles values of any type.
class SimpleTypeParser {
public:
    virtual ~SimpleTypeParser() = default;
    virtual TypeRef GetParserType() const = 0;
    // The value boxed, or an empty std::any for none.
    virtual std::any ParseValue(std::string_view value, std::string_view format) const = 0;

private:
    SimpleTypeParser() = default;
    template <typename V>
    friend class SimpleTypeParserOf;
};

// Writes one simple configuration value as text.
class SimpleTypeSerializer {
public:
    virtual ~SimpleTypeSerializer() = default;
    virtual TypeRef GetSerializerType() const = 0;
    // `value` holds a V; nullopt for none.
    virtual std::optional<std::string> SerializeValue(const std::any& value, std::string_view format) const = 0;

private:
    SimpleTypeSerializer() = default;
    template <typename V>
    friend class SimpleTypeSerializerOf;
};

template <typename V>
class SimpleTypeParserOf : public SimpleTypeParser {
public:
    using ValueType = V;
    TypeRef GetParserType() const final { return TypeRef::Of<V>(); }
    std::any ParseValue(std::string_view value, std::string_view format) const final {
        std::optional<V> parsed = Parse(value, format);
        return parsed ? std::any(std::move(*parsed)) : std::any();
    }
    // nullopt for none.
    virtual std::optional<V> Parse(std::string_view value, std::string_view format) const = 0;
};

template <typename V>
class SimpleTypeSerializerOf : public SimpleTypeSerializer {
public:
    using ValueType = V;
    TypeRef GetSerializerType() const final { return TypeRef::Of<V>(); }
    std::optional<std::string> SerializeValue(const std::any& value, std::string_view format) const final {
        return Serialize(std::any_cast<const V&>(value), format);
    }
    virtual std::optional<std::string> Serialize(const V& value, std::string_view format) const = 0;
};

// The codec classes of a value type, written beside the type:
//   template <> struct ConfigCodec<BundleTag> {
//       using Parser = BundleTagTypeParser;
//       using Serializer = BundleTagTypeSerializer;
//   };
// The type cache finds them through the members that hold such values, so
// nothing registers them by hand.
template <typename V>
struct ConfigCodec;

template <typename V>
concept HasOwnCodec = requires {
    typename ConfigCodec<V>::Parser;
    typename ConfigCodec<V>::Serializer;
};

// Codecs that serve a whole family of types that have no codec class of their
// own (the enumerations): specialized with Parser and Serializer as ConfigCodec is.
template <typename V>
struct GenericCodec;

template <typename V>
concept HasGenericCodec = requires {
    typename GenericCodec<V>::Parser;
    typename GenericCodec<V>::Serializer;
};

}  // namespace QF::Core::ConfigSerializer
