/*
 * Holds the console's options, containers, log entries and last copied text. It takes no lock; the
 * overlay queues log lines from other threads and adds them in its GUI pass.
 */
#include "debug/console/DebugConsole.h"

#include <algorithm>

namespace Dozered::DebugOptions {

namespace {
// The console keeps the newest lines only.
constexpr size_t kMaxEntries = 2000;
}  // namespace

DebugConsole& DebugConsole::Current() {
    static DebugConsole console;
    return console;
}

void DebugConsole::AddOption(std::shared_ptr<OptionDefinition> option) {
    if (option) _options.push_back(std::move(option));
}

// Matches by pointer, not by name, so pass the same shared option that was added.
void DebugConsole::RemoveOption(const std::shared_ptr<OptionDefinition>& option) { std::erase(_options, option); }

void DebugConsole::AddOptionContainer(const void* container) {
    if (std::find(_containers.begin(), _containers.end(), container) == _containers.end()) _containers.push_back(container);
}

void DebugConsole::RemoveOptionContainer(const void* container) { std::erase(_containers, container); }

void DebugConsole::AddEntry(ConsoleEntry entry) {
    _entries.push_back(std::move(entry));
    // At 2001 entries, end minus 2000 is the second one, so just the oldest goes.
    if (_entries.size() > kMaxEntries) _entries.erase(_entries.begin(), _entries.end() - kMaxEntries);
}

void DebugConsole::CopyToClipboard(const std::string& text) {
    // Kept even when no clipboard callback is set.
    _lastCopied = text;
    if (_clipboard) _clipboard(text);
}

void DebugConsole::ResetForTests() {
    _options.clear();
    _containers.clear();
    _entries.clear();
    _clipboard = {};
    _lastCopied.clear();
}

}  // namespace Dozered::DebugOptions
