/*
 * Gathers memory size, language, model and system name once at construction, and loads or creates
 * an identifier kept in the data folder. The UTC offset is instead computed on each call.
 */
#include "engine/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/io/FileSystem.h"

namespace engine {
namespace {

int ReadMemoryMb() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long kb = 0;
    // Reads a key and a number, then skips the unit. "MemTotal: 2048000 kB" gives 2000; a line
    // that does not parse ends the loop with 0.
    while (meminfo >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        meminfo.ignore(256, '\n');
    }
    return 0;
}

// Takes the leading letters of the first variable that has exactly two: "de_DE.UTF-8" gives "de",
// while "C" moves on to the next.
std::string LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string code;
        for (const char* p = value; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if (code.size() == 2) return code;
    }
    return "en";
}

std::string NewUniqueId() {
    std::random_device device;
    std::ostringstream out;
    for (int i = 0; i < 4; ++i) {
        // The width resets after each number, so it is set every round; four padded values give 32
        // digits.
        out.width(8);
        out.fill('0');
        out << std::hex << device();
    }
    return out.str();
}

}  // namespace

DeviceInfo::DeviceInfo(const std::filesystem::path& dataDir) : _memoryMb(ReadMemoryMb()), _language(LanguageFromEnvironment()) {
    utsname names{};
    if (uname(&names) == 0) {
        _model = std::string("Linux PC (") + names.machine + ")";
        _os = std::string(names.sysname) + " " + names.release;
    }
    if (dataDir.empty()) {
        // Without a folder the identifier is new for each instance.
        _uniqueId = NewUniqueId();
        return;
    }
    const auto idFile = dataDir / "device_id";
    if (auto stored = FileSystem::ReadAllText(idFile); stored && !stored->empty()) {
        _uniqueId = *stored;
    } else {
        _uniqueId = NewUniqueId();
        FileSystem::WriteAllTextAtomic(idFile, _uniqueId);
    }
}

int DeviceInfo::UtcOffsetMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC become minutes: 19800 gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
