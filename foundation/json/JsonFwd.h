#pragma once

#include <nlohmann/json_fwd.hpp>

namespace QF::Utils::Serializers {

// The document tree of every JSON reader and writer (objects keep their order).
// Headers that only pass trees around include this one; the library itself
// (nlohmann/json.hpp) is needed only where a tree is built, read or written.
using Json = nlohmann::ordered_json;

}  // namespace QF::Utils::Serializers
