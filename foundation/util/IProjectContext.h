#pragma once

namespace QF::Context {

// Marks the application's context class. The framework reads six static
// properties from it by name, once: "Version", "LogTags", "Logger",
// "EnumSettings", "DeviceStorage" and "LogRoot" (see ProjectContextResolver).
class IProjectContext {
public:
    virtual ~IProjectContext() = default;
};

}  // namespace QF::Context
