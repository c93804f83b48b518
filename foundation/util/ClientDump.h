#pragma once

#include <map>
#include <string>

namespace QF::Core::Reporting {

// The records of a client dump. Part of the framework's model; nothing in the
// game creates or sends one.
struct CommonDumpInfo {
    std::string Version;
    std::string Platform;
    std::string BuildType;
};

struct DeviceInfo {
    std::string OsVersion;
    std::string DeviceModel;
    std::string AvailableMemory;
};

struct ClientDump {
    CommonDumpInfo Common;
    Reporting::DeviceInfo DeviceInfo;
    std::map<std::string, std::string> Docs;
    std::map<std::string, std::string> Keys;
};

}  // namespace QF::Core::Reporting
