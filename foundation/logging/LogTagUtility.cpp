/*
 * Merges the tag tables into one registry that maps a value to its name and keeps a list of values
 * and names sorted for display. Each reader first calls TryInit, so the first one fills the
 * registry and later ones read data that no longer changes.
 */
#include "foundation/logging/LogTagUtility.h"

#include <algorithm>

#include "foundation/logging/EngineConsole.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/CultureCompare.h"
#include "foundation/util/ProjectContextResolver.h"

namespace QF::Utils::Logger {

void LogTagUtility::TryInit() {
    // Threads that arrive during the fill wait here until it is done.
    std::call_once(_once, [this] { Fill(); });
}

void LogTagUtility::Fill() {
    std::vector<LogTagTable> tables;
    if (_tables) {
        tables = *_tables;
    } else {
        tables.push_back(LogTag::Table());
        if (auto application = Context::ProjectContextResolver::LogTags()) tables.push_back(*application);
    }
    // Entries in the order met; a repeated value replaces the earlier entry in place.
    std::vector<int> order;
    for (const auto& table : tables) {
        for (const auto& constant : table.Entries) {
            auto [it, added] = _valueToName.try_emplace(constant.Value);
            if (!added) {
                // Written straight to the console: Fill can run inside the logger's own set-up,
                // and a tag lookup from here would enter the same call_once again.
                EngineConsole::Write(LogType::Error, "",
                                     Format("Duplicated log tags for {0}: '{1}' and '{2}'", constant.Value,
                                            constant.Name, it->second.Name));
            } else {
                order.push_back(constant.Value);
            }
            it->second = Entry{std::string(constant.Name), std::string(table.ClassName)};
        }
    }
    // Names used by several values get their class added: if an application table also had a
    // "Web", the framework's would show as "Web (LogTag)".
    std::unordered_map<std::string, int> nameCounts;
    for (int value : order) ++nameCounts[_valueToName.at(value).Name];
    std::vector<std::pair<std::string, int>> display;
    for (int value : order) {
        const Entry& entry = _valueToName.at(value);
        display.emplace_back(nameCounts[entry.Name] > 1 ? entry.Name + " (" + entry.Source + ")" : entry.Name, value);
    }
    std::stable_sort(display.begin(), display.end(),
                     [](const auto& a, const auto& b) { return CultureCompare(a.first, b.first) < 0; });
    // Both lists grow together, so index i in one belongs to index i in the other.
    for (auto& [name, value] : display) {
        _keys.push_back(value);
        _values.push_back(std::move(name));
    }
}

const std::vector<int>& LogTagUtility::IntKeys() {
    TryInit();
    return _keys;
}

const std::vector<std::string>& LogTagUtility::Names() {
    TryInit();
    return _values;
}

bool LogTagUtility::Contains(int key) {
    TryInit();
    return _valueToName.contains(key);
}

std::string_view LogTagUtility::GetName(int key) {
    TryInit();
    auto it = _valueToName.find(key);
    return it == _valueToName.end() ? std::string_view() : std::string_view(it->second.Name);
}

}  // namespace QF::Utils::Logger
