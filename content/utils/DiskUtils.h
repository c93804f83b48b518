#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace QF::Utils {

// The free-space queries of the device's storage. Any failure is logged and
// answered with the largest value, so a device whose storage can't be measured
// is never refused a download.
class DiskUtils {
public:
    static uint64_t CheckAvailableSpace();
    static uint64_t CheckTotalSpace();
    static uint64_t CheckBusySpace();
};

// The application's disk-utility plug-in "panforge.diskutils.DiskUtils": the
// internal storage is the volume of the persistent data folder.
class NativeDiskUtils {
public:
    explicit NativeDiskUtils(std::filesystem::path internalStorage) : _internalStorage(std::move(internalStorage)) {}
    // Bytes; throws std::filesystem::filesystem_error when the volume can't be measured.
    int64_t getAvailableInternalMemorySize() const;
    int64_t getTotalInternalMemorySize() const;

private:
    std::filesystem::path _internalStorage;
};

// The queries without the safety net.
class DiskUtilsUnsafe {
public:
    // The plug-in; none where the platform has none (every platform but Android) or no engine runs.
    static std::optional<NativeDiskUtils> FindNativeClass();
    // The largest value without the plug-in.
    static uint64_t CheckAvailableSpace();
    static uint64_t CheckTotalSpace();
    static uint64_t CheckBusySpace() { return CheckTotalSpace() - CheckAvailableSpace(); }
};

}  // namespace QF::Utils
