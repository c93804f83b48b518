/*
 * Works out which types and members can be reached from a type by following class descriptors,
 * with no record at hand. Reach hands the work to a Reacher, which goes depth first, remembers
 * visited types and calls back for types and for members that pass the filter. RecordTypeOf and
 * FindCollection resolve the class behind a member and the shape of a collection type, for this
 * walk and for the serializer.
 */
#include "config/mapper/ObjectStateTypes.h"

#include <unordered_map>
#include <unordered_set>

namespace QF::Core::ConfigSerializer {

// A member that holds records is represented by the first class in its Records list; an empty list
// or another item nature falls back to ItemType.
TypeRef ObjectStateTypes::RecordTypeOf(const MemberShapeInfo& shape) {
    return shape.Item == ItemNature::Record && !shape.Records.empty() ? shape.Records.front()().Type : shape.ItemType;
}

TypeRef ObjectStateTypes::ItemTypeOf(const MemberShapeInfo& shape) { return RecordTypeOf(shape); }

// Scans the cache's descriptors and stops at the first member declared with that type. The result
// is borrowed from that member's descriptor.
const MemberShapeInfo* ObjectStateTypes::FindCollection(const ReflectionCache& cache, TypeRef type) {
    for (const auto& [index, info] : cache.GetImplementations())
        for (const ParseablePropertyInfo& property : info.DataStructureProperties)
            if (property.DeclaredType == type) return &property.PropertyInfo->Shape();
    return nullptr;
}

namespace {

bool IsListKind(PropertyType kind) {
    return kind == PropertyType::SimpleValueList || kind == PropertyType::ComplexObjectList ||
           kind == PropertyType::LegacyComplexList;
}

class Reacher {
public:
    Reacher(const ReflectionCache& cache, const PropertyFilter& filter, ObjectStateTypes::ReachRule rule,
            const std::function<void(TypeRef)>& onType,
            const std::function<void(const ParseablePropertyInfo&)>& onProperty)
        : _cache(cache), _filter(filter), _rule(rule), _onType(onType), _onProperty(onProperty) {}

    void Visit(TypeRef type) {
        // Marking the type before going deeper is what ends cycles between classes.
        if (!_visited.insert(type).second) return;
        if (_onType) _onType(type);
        if (_cache.IsSupportedSimpleType(type)) return;
        const MemberShapeInfo* collection = FindShape(type);
        if (collection) {
            if (collection->Shape == MemberShape::Dict) Visit(collection->KeyType);
            Visit(ObjectStateTypes::ItemTypeOf(*collection));
            return;
        }
        if (const ParseableConfigInfo* info = _cache.GetImplementationInfo(type)) VisitRecord(type, *info);
    }

private:
    bool Passes(const ParseablePropertyInfo& property) const { return !_filter || _filter(property.AccessRule); }
    void Report(const ParseablePropertyInfo& property) const {
        if (_onProperty) _onProperty(property);
    }

    // _visited holds a single entry only while the start type is being looked up, so the full
    // cache scan runs at most once per walk.
    const MemberShapeInfo* FindShape(TypeRef type) {
        auto found = _collections.find(type);
        if (found != _collections.end()) return found->second;
        // The walk may start at a collection type that no member seen so far has.
        return _visited.size() == 1 ? ObjectStateTypes::FindCollection(_cache, type) : nullptr;
    }

    // If Node has a list and a hash set of Node, the Types rule skips the list but follows the
    // set, whose type is thereby reported; CustomValues follows neither.
    bool FollowsCollection(const ParseablePropertyInfo& property, TypeRef owner) const {
        const MemberShapeInfo& shape = property.PropertyInfo->Shape();
        const bool holdsOwner = ObjectStateTypes::ItemTypeOf(shape) == owner;
        if (_rule == ObjectStateTypes::ReachRule::Types) return !(IsListKind(property.PropertyType) && holdsOwner);
        return !holdsOwner && !(shape.Shape == MemberShape::Dict && shape.KeyType == owner);
    }

    void VisitRecord(TypeRef type, const ParseableConfigInfo& info) {
        for (const ParseablePropertyInfo& property : info.SimpleProperties) {
            if (!Passes(property)) continue;
            Report(property);
            Visit(property.DeclaredType);
        }
        for (const ParseablePropertyInfo& property : info.ComplexProperties) {
            const TypeRef record = ObjectStateTypes::RecordTypeOf(property.PropertyInfo->Shape());
            // A member of the record's own class is skipped before Report, unlike a self-referring
            // collection below, which is reported even if it is not followed.
            if (!Passes(property) || record == type) continue;
            Report(property);
            Visit(record);
        }
        for (const ParseablePropertyInfo& property : info.DataStructureProperties) {
            if (!Passes(property)) continue;
            Report(property);
            // The shape has to be stored before Visit, because FindShape looks for it there. It is
            // stored even when not followed, as another path may lead to the same type.
            _collections.emplace(property.DeclaredType, &property.PropertyInfo->Shape());
            if (FollowsCollection(property, type)) Visit(property.DeclaredType);
        }
        for (const ParseablePropertyInfo& property : info.LegacyProperties) {
            if (!Passes(property)) continue;
            Report(property);
            Visit(property.DeclaredType);
        }
    }

    const ReflectionCache& _cache;
    const PropertyFilter& _filter;
    ObjectStateTypes::ReachRule _rule;
    const std::function<void(TypeRef)>& _onType;
    const std::function<void(const ParseablePropertyInfo&)>& _onProperty;
    std::unordered_set<TypeRef> _visited;
    std::unordered_map<TypeRef, const MemberShapeInfo*> _collections;
};

}  // namespace

// Either callback may be empty. The Reacher only keeps references to the arguments, so it must not
// outlive this call.
void ObjectStateTypes::Reach(const ReflectionCache& cache, TypeRef type, const PropertyFilter& filter, ReachRule rule,
                             const std::function<void(TypeRef)>& onType,
                             const std::function<void(const ParseablePropertyInfo&)>& onProperty) {
    Reacher(cache, filter, rule, onType, onProperty).Visit(type);
}

}  // namespace QF::Core::ConfigSerializer
