#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/logging/LogType.h"

namespace Dozered::DebugOptions {

// A named option of the debug console's options page: a button (an action)
// or a value (a getter, and a setter when it may be edited).
struct OptionDefinition {
    std::string Name;
    std::string Category;
    int SortPriority = 0;
    std::function<void()> Action;
    std::function<std::string()> Getter;
    std::function<void(const std::string&)> Setter;
};

// One line of the console's log: its kind, message and stack trace.
struct ConsoleEntry {
    QF::Utils::Logger::LogType Type = QF::Utils::Logger::LogType::Log;
    std::string Message;
    std::string StackTrace;
};

// The in-game debug console of non-production builds: its options page, with
// what programs register there, and its log entries.
class DebugConsole {
public:
    static DebugConsole& Current();

    void AddOption(std::shared_ptr<OptionDefinition> option);
    void RemoveOption(const std::shared_ptr<OptionDefinition>& option);
    // Option containers: objects whose options the console lists as a whole.
    void AddOptionContainer(const void* container);
    void RemoveOptionContainer(const void* container);
    const std::vector<std::shared_ptr<OptionDefinition>>& Options() const { return _options; }
    const std::vector<const void*>& Containers() const { return _containers; }

    void AddEntry(ConsoleEntry entry);
    const std::vector<ConsoleEntry>& Entries() const { return _entries; }
    void ClearEntries() { _entries.clear(); }

    // Where copied text goes: the system clipboard in a window, else kept here.
    void SetClipboard(std::function<void(const std::string&)> clipboard) { _clipboard = std::move(clipboard); }
    void CopyToClipboard(const std::string& text);
    const std::string& LastCopied() const { return _lastCopied; }

    void ResetForTests();

private:
    std::vector<std::shared_ptr<OptionDefinition>> _options;
    std::vector<const void*> _containers;
    std::vector<ConsoleEntry> _entries;
    std::function<void(const std::string&)> _clipboard;
    std::string _lastCopied;
};

}  // namespace Dozered::DebugOptions
