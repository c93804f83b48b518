/*
 * Keeps a group's debug options by category and name, and mirrors each change to the debug
 * console. Both AddOption forms fill a definition and pass it to Register, while the removing
 * methods take the same stored pointer back out of the console. Because the group holds what it
 * added, it can withdraw everything without asking the console.
 */
#include "debug/console/BaseDebugOptionsGroup.h"

#include "analytics/platform/AppDetect.h"

namespace Dozered::DebugOptions {

void BaseDebugOptionsGroup::Register(std::shared_ptr<OptionDefinition> option) {
    if (option->Name.empty()) return;
    auto& category = GetOrCreateOptionsCategory(option->Category);
    // A name is unique within its category: registering it again takes the old definition out of
    // the console first, so the two don't stand side by side.
    if (auto old = category.find(option->Name); old != category.end()) DebugConsole::Current().RemoveOption(old->second);
    DebugConsole::Current().AddOption(option);
    // The pointer is moved only here, after the console call that still needs it.
    category[option->Name] = std::move(option);
}

void BaseDebugOptionsGroup::AddOption(const std::string& name, std::function<void()> action, const std::string& category,
                                      int sortPriority) {
    auto option = std::make_shared<OptionDefinition>();
    option->Name = name;
    option->Category = category;
    option->SortPriority = sortPriority;
    option->Action = std::move(action);
    Register(std::move(option));
}

void BaseDebugOptionsGroup::AddOption(const std::string& name, std::function<std::string()> getter,
                                      std::function<void(const std::string&)> setter, const std::string& category,
                                      int sortPriority) {
    auto option = std::make_shared<OptionDefinition>();
    option->Name = name;
    option->Category = category;
    option->SortPriority = sortPriority;
    option->Getter = std::move(getter);
    option->Setter = std::move(setter);
    Register(std::move(option));
}

// An unknown name changes no option, though looking up an unknown category leaves an empty entry
// for it in the map.
void BaseDebugOptionsGroup::RemoveOption(const std::string& name, const std::string& category) {
    if (name.empty()) return;
    auto& options = GetOrCreateOptionsCategory(category);
    const auto found = options.find(name);
    if (found == options.end()) return;
    DebugConsole::Current().RemoveOption(found->second);
    options.erase(found);
}

BaseDebugOptionsGroup::Category& BaseDebugOptionsGroup::GetOrCreateOptionsCategory(const std::string& categoryName) {
    return _options[categoryName];
}

void BaseDebugOptionsGroup::ClearCustomOptions() {
    for (auto& [name, category] : _options) {
        // Each definition leaves the console before the map lets go of its pointer.
        for (auto& [option, definition] : category) DebugConsole::Current().RemoveOption(definition);
        category.clear();
    }
    _options.clear();
}

// Init runs while the container is out of the console, so the console gets it back only once it is
// filled again.
void BaseDebugOptionsGroup::ReloadContainer() {
    DeInit();
    DebugConsole::Current().RemoveOptionContainer(this);
    Init();
    DebugConsole::Current().AddOptionContainer(this);
}

void BaseDebugOptionsGroup::AddAppDetectOptions() {
    for (const std::string& app : QF::AppDetect::AppDetect::AvailableAppIds()) {
        // The getter captures the id by value because it runs long after the loop variable is
        // gone, and asks again at each reading. The null setter leaves the option without a way to
        // write it.
        AddOption(
            app, [app]() -> std::string { return QF::AppDetect::AppDetect::IsAppInstalled(app, false) ? "True" : "False"; },
            nullptr, "AppDetect", 0);
    }
}

}  // namespace Dozered::DebugOptions
