#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/mapper/ObjectMode.h"

namespace QF::Core::ConfigSerializer::Data {

// One node of a configuration record described as a tree instead of XML: a
// value with its type, kind, format and text, or a record, collection or
// dictionary entry with its children, and the editing metadata of the member
// that holds it. Nodes are shared; an empty slot in a list is a nullptr.
class ObjectState {
public:
    using Ptr = std::shared_ptr<ObjectState>;
    static constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();

    std::string Id;
    std::string Type;
    ObjectMode Mode = ObjectMode::Invalid;
    std::string Format;
    std::optional<std::string> Value;
    std::vector<Ptr> Props;
    std::string ElementType;
    std::vector<Ptr> Items;
    std::string CustomValueFormat;
    std::string ElementCustomValueFormat;
    std::string DKeyCustomValueFormat;
    std::string DValueCustomValueFormat;
    std::string DKeyType;
    std::string DValueType;
    Ptr DKey;
    Ptr DValue;
    float MinValue = NotANumber;
    float MaxValue = NotANumber;
    float DefaultValue = NotANumber;
    bool AllowCustomValues = false;

    static Ptr CreateSimple(std::string id, std::string type, std::optional<std::string> value, std::string format,
                            std::string customFormat, float minValue, float maxValue, float defaultValue,
                            bool allowCustomValues);
    static Ptr CreateComplex(std::string id, std::string type, std::string customFormat, float minValue, float maxValue,
                             bool allowCustomValues, std::vector<Ptr> props);
    static Ptr CreateArray(std::string id, std::string arrayType, std::string elementType, std::string customFormat,
                           std::string elementCustomFormat, std::vector<Ptr> items);
    static Ptr CreateDictionary(std::string id, std::string dictionaryType, std::string keyType, std::string valueType,
                                std::string customFormat, std::string keyCustomFormat, std::string valueCustomFormat,
                                std::vector<Ptr> items);
    static Ptr CreateDictionaryEntry(std::string id, Ptr key, Ptr value);

    // Lays an edited node over a base node: records keep the base's members
    // that the update lacks (after the updated ones), collections take the
    // update's items only. An Invalid update throws std::logic_error.
    static Ptr Override(const Ptr& baseNode, const Ptr& updatedNode);
    // The updated nodes, then the base nodes whose id none of them has.
    static std::vector<Ptr> Merge(const std::vector<Ptr>& baseProps, const std::vector<Ptr>& updatedProps);

    std::string ToString() const;

private:
    ObjectState() = default;
    static Ptr FirstWithId(const std::vector<Ptr>& nodes, const std::string& id);
    static std::vector<Ptr> OverrideEach(const std::vector<Ptr>& baseNodes, const std::vector<Ptr>& updatedNodes);
};

}  // namespace QF::Core::ConfigSerializer::Data
