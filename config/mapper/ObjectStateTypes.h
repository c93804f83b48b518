#pragma once

#include <functional>

#include "config/mapper/PropertyFilters.h"
#include "config/mapper/ReflectionCache.h"

namespace QF::Core::ConfigSerializer {

// How the object-state tools see the types of described members: a record
// held by value, optional or shared is its record class.
struct ObjectStateTypes {
    // The record class of a record-valued member (or its items' or values' class).
    static TypeRef RecordTypeOf(const MemberShapeInfo& shape);
    // A collection member's item type (dictionaries: the value type), as a record class where it is one.
    static TypeRef ItemTypeOf(const MemberShapeInfo& shape);
    // The shape of a collection type that some described member has; nullptr when none has.
    static const MemberShapeInfo* FindCollection(const ReflectionCache& cache, TypeRef type);

    enum class ReachRule {
        Types,         // a list of the record's own class is not followed
        CustomValues,  // no collection that holds the record's own class is followed
    };
    // Walks depth first from `type`, each type once: `onType` for every type
    // reached, `onProperty` for every member (of a record reached) that the
    // filter lets pass, except nested records of the owner's own class.
    static void Reach(const ReflectionCache& cache, TypeRef type, const PropertyFilter& filter, ReachRule rule,
                      const std::function<void(TypeRef)>& onType,
                      const std::function<void(const ParseablePropertyInfo&)>& onProperty);
};

}  // namespace QF::Core::ConfigSerializer
