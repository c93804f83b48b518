#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/files/IDeviceStorage.h"
#include "foundation/logging/IExtendedLogger.h"
#include "foundation/logging/LogTagTable.h"
#include "foundation/util/EnumSettings.h"
#include "foundation/util/IProjectContext.h"
#include "foundation/util/TypeProvider.h"
#include "foundation/util/VersionInfo.h"

namespace QF::Context {

// The application the framework runs in, read once, on first use, from the
// first registered type that is a non-abstract class implementing
// IProjectContext (TypeProvider order). A property the class lacks, or one of
// another type, is absent. Without any context class every value is absent.
class ProjectContextResolver {
public:
    static std::shared_ptr<const VersionInfo> Version();
    // The application's log-tag class.
    static std::optional<Utils::Logger::LogTagTable> LogTags();
    static std::shared_ptr<Utils::Logger::Extended::IExtendedLogger> Logger();
    static std::shared_ptr<const Utils::Enums::EnumSettings> EnumSettings();
    static std::shared_ptr<Storage::IDeviceStorage> DeviceStorage();
    static std::string LogRoot();

    // Forgets what was read, so that the next use reads again (tests).
    static void Reset();
};

// The type registration of a project-context class T: its static members
// Version(), LogTags(), Logger(), EnumSettings(), DeviceStorage() and
// LogRoot(), each where T has it, become the properties the resolver reads.
template <typename T>
Utils::Reflection::TypeInfo ProjectContextType(std::string fullName, std::string module) {
    static_assert(std::is_base_of_v<IProjectContext, T>);
    auto info = Utils::Reflection::TypeInfo::Of<T>(std::move(fullName), std::move(module));
    info.template Implements<IProjectContext>();
    if constexpr (requires { T::Version(); })
        info.StaticProperty("Version", [] { return std::any(std::shared_ptr<const VersionInfo>(T::Version())); });
    if constexpr (requires { T::LogTags(); })
        info.StaticProperty("LogTags", [] { return std::any(Utils::Logger::LogTagTable(T::LogTags())); });
    if constexpr (requires { T::Logger(); })
        info.StaticProperty("Logger", [] {
            return std::any(std::shared_ptr<Utils::Logger::Extended::IExtendedLogger>(T::Logger()));
        });
    if constexpr (requires { T::EnumSettings(); })
        info.StaticProperty("EnumSettings", [] {
            return std::any(std::shared_ptr<const Utils::Enums::EnumSettings>(T::EnumSettings()));
        });
    if constexpr (requires { T::DeviceStorage(); })
        info.StaticProperty("DeviceStorage",
                            [] { return std::any(std::shared_ptr<Storage::IDeviceStorage>(T::DeviceStorage())); });
    if constexpr (requires { T::LogRoot(); })
        info.StaticProperty("LogRoot", [] { return std::any(std::string(T::LogRoot())); });
    return info;
}

}  // namespace QF::Context
