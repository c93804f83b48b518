#include "config/mapper/ObjectState.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/util/EnumDescription.h"

namespace QF::Core::ConfigSerializer::Data {

ObjectState::Ptr ObjectState::CreateSimple(std::string id, std::string type, std::optional<std::string> value,
                                           std::string format, std::string customFormat, float minValue, float maxValue,
                                           float defaultValue, bool allowCustomValues) {
    Ptr node(new ObjectState());
    node->Mode = ObjectMode::Simple;
    node->Id = std::move(id);
    node->Type = std::move(type);
    node->Value = std::move(value);
    node->Format = std::move(format);
    node->CustomValueFormat = std::move(customFormat);
    node->MinValue = minValue;
    node->MaxValue = maxValue;
    node->DefaultValue = defaultValue;
    node->AllowCustomValues = allowCustomValues;
    return node;
}

ObjectState::Ptr ObjectState::CreateComplex(std::string id, std::string type, std::string customFormat, float minValue,
                                            float maxValue, bool allowCustomValues, std::vector<Ptr> props) {
    Ptr node(new ObjectState());
    node->Mode = ObjectMode::Complex;
    node->Id = std::move(id);
    node->Type = std::move(type);
    node->CustomValueFormat = std::move(customFormat);
    node->MinValue = minValue;
    node->MaxValue = maxValue;
    node->AllowCustomValues = allowCustomValues;
    node->Props = std::move(props);
    return node;
}

ObjectState::Ptr ObjectState::CreateArray(std::string id, std::string arrayType, std::string elementType,
                                          std::string customFormat, std::string elementCustomFormat,
                                          std::vector<Ptr> items) {
    Ptr node(new ObjectState());
    node->Mode = ObjectMode::Array;
    node->Id = std::move(id);
    node->Type = std::move(arrayType);
    node->ElementType = std::move(elementType);
    node->CustomValueFormat = std::move(customFormat);
    node->ElementCustomValueFormat = std::move(elementCustomFormat);
    node->Items = std::move(items);
    return node;
}

ObjectState::Ptr ObjectState::CreateDictionary(std::string id, std::string dictionaryType, std::string keyType,
                                               std::string valueType, std::string customFormat,
                                               std::string keyCustomFormat, std::string valueCustomFormat,
                                               std::vector<Ptr> items) {
    Ptr node(new ObjectState());
    node->Mode = ObjectMode::Dictionary;
    node->Id = std::move(id);
    node->Type = std::move(dictionaryType);
    node->DKeyType = std::move(keyType);
    node->DValueType = std::move(valueType);
    node->CustomValueFormat = std::move(customFormat);
    node->DKeyCustomValueFormat = std::move(keyCustomFormat);
    node->DValueCustomValueFormat = std::move(valueCustomFormat);
    node->Items = std::move(items);
    return node;
}

ObjectState::Ptr ObjectState::CreateDictionaryEntry(std::string id, Ptr key, Ptr value) {
    Ptr node(new ObjectState());
    node->Mode = ObjectMode::DictionaryEntry;
    node->Id = std::move(id);
    node->DKey = std::move(key);
    node->DValue = std::move(value);
    return node;
}

ObjectState::Ptr ObjectState::FirstWithId(const std::vector<Ptr>& nodes, const std::string& id) {
    auto found = std::find_if(nodes.begin(), nodes.end(), [&](const Ptr& node) { return node && node->Id == id; });
    return found == nodes.end() ? nullptr : *found;
}

std::vector<ObjectState::Ptr> ObjectState::OverrideEach(const std::vector<Ptr>& baseNodes,
                                                        const std::vector<Ptr>& updatedNodes) {
    std::vector<Ptr> result;
    result.reserve(updatedNodes.size());
    // An empty slot of the update has no id to find a base node by, and stays empty.
    for (const Ptr& updated : updatedNodes)
        result.push_back(updated ? Override(FirstWithId(baseNodes, updated->Id), updated) : nullptr);
    return result;
}

ObjectState::Ptr ObjectState::Override(const Ptr& baseNode, const Ptr& updatedNode) {
    if (!updatedNode) return baseNode;
    static const std::vector<Ptr> none;
    const ObjectState& updated = *updatedNode;
    switch (updated.Mode) {
        case ObjectMode::Simple: return updatedNode;
        case ObjectMode::Complex:
            return CreateComplex(updated.Id, updated.Type, updated.CustomValueFormat, updated.MinValue,
                                 updated.MaxValue, updated.AllowCustomValues,
                                 Merge(baseNode ? baseNode->Props : none,
                                       OverrideEach(baseNode ? baseNode->Props : none, updated.Props)));
        case ObjectMode::Array:
        case ObjectMode::Dictionary: {
            Ptr node(new ObjectState(updated));
            node->Items = OverrideEach(baseNode ? baseNode->Items : none, updated.Items);
            return node;
        }
        case ObjectMode::DictionaryEntry:
            return CreateDictionaryEntry(updated.Id, Override(baseNode ? baseNode->DKey : nullptr, updated.DKey),
                                         Override(baseNode ? baseNode->DValue : nullptr, updated.DValue));
        default: break;
    }
    const std::string_view modeName = QF::Utils::Enums::MemberName(updated.Mode);
    throw std::logic_error("Unsupported mode: " +
                           (modeName.empty() ? std::to_string(static_cast<int>(updated.Mode)) : std::string(modeName)));
}

std::vector<ObjectState::Ptr> ObjectState::Merge(const std::vector<Ptr>& baseProps,
                                                 const std::vector<Ptr>& updatedProps) {
    if (baseProps.empty()) return updatedProps;
    std::vector<Ptr> merged = updatedProps;
    for (const Ptr& base : baseProps)
        if (base && !FirstWithId(updatedProps, base->Id)) merged.push_back(base);
    return merged;
}

std::string ObjectState::ToString() const {
    switch (Mode) {
        case ObjectMode::Complex: return "'" + Id + "' = ... [" + Type + "]";
        case ObjectMode::Array: return "'" + Id + "' = ... [Array<" + ElementType + ">, " + Type + "]";
        case ObjectMode::Dictionary:
            return "'" + Id + "' = ... [Dictionary<" + DKeyType + ", " + DValueType + ">, " + Type + "]";
        case ObjectMode::DictionaryEntry:
            return (DKey ? DKey->ToString() : std::string()) + " => " + (DValue ? DValue->ToString() : std::string());
        default: return "'" + Id + "' = '" + Value.value_or(std::string()) + "' [" + Type + "]";
    }
}

}  // namespace QF::Core::ConfigSerializer::Data
