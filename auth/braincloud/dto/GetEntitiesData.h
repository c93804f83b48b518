/*
 * Reads a list of typed entities and renders it as text. The outer record checks the array and
 * converts its elements one by one, and each element reads its own members, leaving the stored
 * object to T.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auth/braincloud/dto/DtoJson.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Auth::BrainCloud::Dto {

template <typename T>
struct GetEntitiesEntityData {
    std::string entityId;
    std::string entityType;
    int32_t version = 0;
    // Null when the entity has no stored object, so test it before use.
    std::shared_ptr<T> data;

    std::string ToString() const {
        return QF::Utils::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "entityId", entityId, "entityType",
                                 entityType, "version", version, "data", detail::Text(data));
    }
};

// All entities of one type.
template <typename T>
struct GetEntitiesData {
    // Empty means the member was missing or null; an empty array gives a present list of size 0.
    std::optional<std::vector<GetEntitiesEntityData<T>>> entities;

    std::string ToString() const {
        // Keeps a missing list apart from an empty one, which prints as "entities: " with nothing
        // after it.
        if (!entities) return "entities: null";
        std::string text = "entities: ";
        for (size_t i = 0; i < entities->size(); ++i) {
            if (i > 0) text += ", ";
            text += (*entities)[i].ToString();
        }
        return text;
    }
};

template <typename Json, typename T>
void from_json(const Json& j, GetEntitiesEntityData<T>& r) {
    detail::RequireObject(j, "GetEntitiesEntityData");
    detail::ReadMember(j, "entityId", r.entityId);
    detail::ReadMember(j, "entityType", r.entityType);
    detail::ReadMember(j, "version", r.version);
    detail::ReadMember(j, "data", r.data);
}

template <typename Json, typename T>
void from_json(const Json& j, GetEntitiesData<T>& r) {
    detail::RequireObject(j, "GetEntitiesData");
    auto it = j.find("entities");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw DtoShapeError("'entities' is not an array");
    // Created before the loop so that an empty array still yields a list.
    r.entities.emplace();
    // One malformed entity throws and fails the whole read; no entry is skipped.
    for (const auto& entity : *it) r.entities->push_back(entity.template get<GetEntitiesEntityData<T>>());
}

}  // namespace QF::Auth::BrainCloud::Dto
