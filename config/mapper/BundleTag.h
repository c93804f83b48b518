#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/mapper/SimpleTypeParser.h"

namespace Dozered::Bundles {

// The tag of an asset bundle: the group of bundles it belongs to. The default
// tag has no text and is not valid.
struct BundleTag {
    std::string Value;

    BundleTag() = default;
    explicit BundleTag(std::string value) : Value(std::move(value)) {}

    bool IsValid() const { return !Value.empty(); }
    // The text, or "none" for the empty tag.
    std::string ToString() const { return Value.empty() ? "none" : Value; }

    friend bool operator==(const BundleTag&, const BundleTag&) = default;
};

// Reads a tag from its text (the empty text gives the empty tag); the format is ignored.
class BundleTagTypeParser final : public QF::Core::ConfigSerializer::SimpleTypeParserOf<BundleTag> {
public:
    std::optional<BundleTag> Parse(std::string_view value, std::string_view format) const override;
};

// Writes the tag's text; the format is ignored.
class BundleTagTypeSerializer final : public QF::Core::ConfigSerializer::SimpleTypeSerializerOf<BundleTag> {
public:
    std::optional<std::string> Serialize(const BundleTag& value, std::string_view format) const override;
};

}  // namespace Dozered::Bundles

template <>
struct QF::Core::ConfigSerializer::ConfigCodec<Dozered::Bundles::BundleTag> {
    using Parser = Dozered::Bundles::BundleTagTypeParser;
    using Serializer = Dozered::Bundles::BundleTagTypeSerializer;
};

template <>
struct std::hash<Dozered::Bundles::BundleTag> {
    std::size_t operator()(const Dozered::Bundles::BundleTag& tag) const noexcept {
        return tag.Value.empty() ? 0 : std::hash<std::string>()(tag.Value);
    }
};
