/*
 * Joins the console's entries, oldest first, into one text and hands it to the console for the
 * clipboard.
 */
#include "debug/console/CopyAllLogsButton.h"

namespace Dozered::DebugOptions {

std::string CopyAllLogsButton::FormatEntries(const std::vector<ConsoleEntry>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        text += std::string(QF::Utils::Logger::LogTypeName(entry.Type)) + ": " + entry.Message + "\n\r" + entry.StackTrace;
        text += "\n\n\n";  // the line's end, then two empty lines
    }
    return text;
}

void CopyAllLogsButton::OnClick() {
    auto& console = DebugConsole::Current();
    // With no entries the text is empty, and it still replaces the last copied one.
    console.CopyToClipboard(FormatEntries(console.Entries()));
}

}  // namespace Dozered::DebugOptions
