#pragma once

#include <string>
#include <vector>

namespace QF::Utils {

// A struct of hooks (std::function or shared_ptr members that a higher layer
// fills in) names each of them through a member
//     template <class Visit> void ForEachHook(Visit&& visit) const { visit("name", name); ... }
// so that the program's composition can be checked for hooks it left empty.
// `prefix` goes before every name ("StartServices.").
template <class Hooks>
std::vector<std::string> UnsetHooks(const Hooks& hooks, const std::string& prefix = {}) {
    std::vector<std::string> names;
    hooks.ForEachHook([&](const char* name, const auto& slot) {
        if (!slot) names.push_back(prefix + name);
    });
    return names;
}

}  // namespace QF::Utils
