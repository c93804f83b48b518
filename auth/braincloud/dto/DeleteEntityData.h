#pragma once

#include <cstdint>

#include "auth/braincloud/dto/DtoJson.h"

namespace QF::Auth::BrainCloud::Dto {

// The data of a delete answer; nothing of it is read.
struct DeleteEntityData {};

template <typename Json>
void from_json(const Json&, DeleteEntityData&) {}

}  // namespace QF::Auth::BrainCloud::Dto
