#pragma once

#include <string>
#include <vector>

#include "debug/console/DebugConsole.h"

namespace Dozered::DebugOptions {

// The console panel's button that copies every console entry to the clipboard.
class CopyAllLogsButton {
public:
    // Each entry as "{type}: {message}\n\r{stack trace}", then two empty lines.
    static std::string FormatEntries(const std::vector<ConsoleEntry>& entries);
    static void OnClick();
};

}  // namespace Dozered::DebugOptions
