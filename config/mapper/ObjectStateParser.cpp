/*
 * Copies an object-state tree into an existing record, steered by the record's class descriptor
 * from the cache and not by the tree. ParseConfig matches tree members to described ones by name,
 * fills the simple members, then nested records, then collections, and recurses through callbacks
 * that hand it the new records. ReadCollection chooses how items are read by the property kind.
 * Tree members that the descriptor lacks are ignored, and the after-parsing step comes last, once
 * the members have been handled.
 */
#include "config/mapper/ObjectStateParser.h"

#include <typeindex>
#include <typeinfo>

namespace QF::Core::ConfigSerializer {

using Data::ObjectMode;
using Data::ObjectState;

namespace {

const ObjectState* PropertyNode(const ObjectState* state, const std::string& id) {
    if (!state) return nullptr;
    // The first member with the id wins, so later duplicates have no effect; empty slots are
    // passed over.
    for (const ObjectState::Ptr& prop : state->Props)
        if (prop && prop->Id == id) return prop.get();
    return nullptr;
}

// A missing node and a node without a value both give empty text, so callers need no null check.
// The view points into the node's own string and must not outlive it.
std::string_view ValueText(const ObjectState* node) {
    return node && node->Value ? std::string_view(*node->Value) : std::string_view();
}

}  // namespace

bool ObjectStateParser::ParseConfig(IParseableConfig& config, const ObjectState* state, int sequencePosition) const {
    const ParseableConfigInfo* info =
        Cache() ? Cache()->GetImplementationInfo(std::type_index(typeid(config))) : nullptr;
    if (!info) {
        Error("ReflectingParser: Cannot parse config.'");
        return false;
    }
    if (info->IndexProperty) info->IndexProperty->SetValue(config, std::any(int32_t(sequencePosition)));
    // SetPropertyValue is called even when the tree has no node for the member, with the parse of
    // empty text; the two loops below leave a member without a node alone.
    for (const ParseablePropertyInfo& property : info->SimpleProperties) {
        const ObjectState* node = PropertyNode(state, property.PropertyConfigName);
        SetPropertyValue(config, *property.PropertyInfo,
                         ParseSimpleProperty(property.DeclaredType, property.ValueFormat, ValueText(node)));
    }
    for (const ParseablePropertyInfo& property : info->ComplexProperties) {
        const ObjectState* node = PropertyNode(state, property.PropertyConfigName);
        if (node)
            property.PropertyInfo->SetNewRecord(config,
                                                [&](IParseableConfig& record) { ParseConfig(record, node, 0); });
    }
    for (const ParseablePropertyInfo& property : info->DataStructureProperties)
        if (const ObjectState* node = PropertyNode(state, property.PropertyConfigName))
            ReadCollection(config, property, *node);
    // Self-loading values are no records and have no tree form.
    RunAfterParsing(config);
    // Results of the nested calls are dropped, so true only says that this record's own class has
    // a descriptor.
    return true;
}

void ObjectStateParser::ReadCollection(IParseableConfig& config, const ParseablePropertyInfo& property,
                                       const ObjectState& node) const {
    const PropertyAccess& access = *property.PropertyInfo;
    // The reset comes before the mode checks, so a list member whose node is not an Array ends up
    // reset with nothing added.
    access.ResetCollection(config);
    // Counts the records added and serves as their sequence position. For items a, null, b the
    // empty slot is skipped without counting, so a gets 0 and b gets 1.
    int added = 0;
    switch (property.PropertyType) {
        case PropertyType::SimpleValueList:
        case PropertyType::SimpleValueHashSet:
            if (node.Mode != ObjectMode::Array) return;
            for (const ObjectState::Ptr& item : node.Items) {
                std::any value = ParseSimpleProperty(property.ItemType, property.ValueFormat, ValueText(item.get()));
                if (value.has_value()) access.AddValue(config, std::move(value));
            }
            return;
        case PropertyType::ComplexObjectList:
        case PropertyType::ComplexObjectHashSet:
            if (node.Mode != ObjectMode::Array) return;
            for (const ObjectState::Ptr& item : node.Items) {
                if (!item) continue;
                access.AddRecord(config, [&](IParseableConfig& record) { ParseConfig(record, item.get(), added); });
                ++added;
            }
            return;
        case PropertyType::SimpleValueDict:
            for (const ObjectState::Ptr& entry : node.Items) {
                if (!entry || entry->Mode != ObjectMode::DictionaryEntry) continue;
                std::any key = ParseSimpleProperty(property.KeyType, {}, ValueText(entry->DKey.get()));
                std::any value =
                    ParseSimpleProperty(property.ItemType, property.ValueFormat, ValueText(entry->DValue.get()));
                if (key.has_value() && value.has_value()) access.AddEntry(config, std::move(key), std::move(value));
            }
            return;
        case PropertyType::ComplexObjectDict:
            for (const ObjectState::Ptr& entry : node.Items) {
                // An entry without a value node still adds its key, with a record as constructed.
                if (!entry || entry->Mode != ObjectMode::DictionaryEntry) continue;
                std::any key = ParseSimpleProperty(property.KeyType, {}, ValueText(entry->DKey.get()));
                if (!key.has_value()) continue;
                access.AddRecordEntry(config, std::move(key), [&](IParseableConfig& record) {
                    ParseConfig(record, entry->DValue.get(), added);
                });
                ++added;
            }
            return;
        default: return;  // self-loading items have no tree form
    }
}

}  // namespace QF::Core::ConfigSerializer
