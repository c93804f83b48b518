#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "debug/console/DebugConsole.h"

namespace Dozered::DebugOptions {

class IDebugOptionsGroup {
public:
    virtual ~IDebugOptionsGroup() = default;
    virtual void Init() = 0;
    virtual void DeInit() = 0;
};

// A group of debug console options that keeps its own record of what it
// registered, so that the whole group can be removed or reloaded; it always
// lists whether each of the maker's other apps is installed.
class BaseDebugOptionsGroup : public IDebugOptionsGroup {
public:
    using Category = std::map<std::string, std::shared_ptr<OptionDefinition>>;

    ~BaseDebugOptionsGroup() override = default;
    void Init() override { AddAppDetectOptions(); }
    void DeInit() override { ClearCustomOptions(); }

    // A button option; a name already used in its category replaces the old option.
    void AddOption(const std::string& name, std::function<void()> action, const std::string& category = {},
                   int sortPriority = 0);
    // A value option, read-only without a setter.
    void AddOption(const std::string& name, std::function<std::string()> getter,
                   std::function<void(const std::string&)> setter, const std::string& category = {},
                   int sortPriority = 0);
    void RemoveOption(const std::string& name, const std::string& category = {});
    Category& GetOrCreateOptionsCategory(const std::string& categoryName);
    void ClearCustomOptions();
    void ReloadContainer();

    const std::map<std::string, Category>& Options() const { return _options; }

protected:
    void AddAppDetectOptions();

private:
    void Register(std::shared_ptr<OptionDefinition> option);
    std::map<std::string, Category> _options;
};

}  // namespace Dozered::DebugOptions
