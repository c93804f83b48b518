#pragma once

#include <optional>
#include <string>
#include <vector>

namespace QF::Utils {

// The program's command line (by default the process's own).
class CommandLineUtils {
public:
    // The argument after "-" + name (exact match); std::logic_error
    // "Can't find argument '-name' in command line!" when there is none.
    static std::string GetArgument(const std::string& name);
    static bool IsBatchMode();

    static std::vector<std::string> Arguments();
    // Replaces the arguments (tests, embedders); nullopt returns to the process's own.
    static void SetArguments(std::optional<std::vector<std::string>> arguments);
};

}  // namespace QF::Utils
