/*
 * Tests the length first, so name[0] exists when it is read, and compares ASCII ranges directly,
 * so the locale plays no part.
 */
#include "engine/bundles/BundleName.h"

namespace engine {

namespace {
bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

bool IsSafeBundleName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    if (!IsAlnum(name[0]) && name[0] != '_') return false;
    for (char c : name)
        if (!IsAlnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace engine
