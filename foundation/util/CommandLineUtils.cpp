/*
 * Looks up flags in the process's arguments, or in a list that SetArguments put in their place.
 * Every lookup takes a fresh copy, so a change of the override shows at the next call.
 */
#include "foundation/util/CommandLineUtils.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "foundation/util/CompositeFormat.h"

namespace QF::Utils {
namespace {

std::mutex g_mutex;
// Guarded by g_mutex. An empty list is still an override; only nullopt brings the process's own
// arguments back.
std::optional<std::vector<std::string>> g_override;

std::vector<std::string> ProcessArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    size_t start = 0;
    // Each argument ends in a zero byte, so "a\0-x\0" gives "a" and "-x"; a file that can't be
    // opened gives an empty list.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == '\0') {
            arguments.push_back(all.substr(start, i - start));
            start = i + 1;
        }
    return arguments;
}

}  // namespace

std::vector<std::string> CommandLineUtils::Arguments() {
    {
        std::lock_guard lock(g_mutex);
        if (g_override) return *g_override;
    }
    return ProcessArguments();
}

void CommandLineUtils::SetArguments(std::optional<std::vector<std::string>> arguments) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(arguments);
}

std::string CommandLineUtils::GetArgument(const std::string& name) {
    // Callers pass the name without its dash.
    const std::string flag = "-" + name;
    const auto arguments = Arguments();
    auto it = std::find(arguments.begin(), arguments.end(), flag);
    if (it == arguments.end()) throw std::logic_error(Format("Can't find argument '{0}' in command line!", flag));
    // A flag at the very end has no value: the empty text.
    return std::next(it) == arguments.end() ? std::string() : *std::next(it);
}

bool CommandLineUtils::IsBatchMode() {
    const auto arguments = Arguments();
    return std::find(arguments.begin(), arguments.end(), "-batchmode") != arguments.end();
}

}  // namespace QF::Utils
