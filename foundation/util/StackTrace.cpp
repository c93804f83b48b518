#include "foundation/util/StackTrace.h"

#include <backtrace.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <optional>

#include "foundation/util/Demangle.h"

namespace QF::Utils {

struct StackTrace::Frames {
    std::vector<uintptr_t> addresses;
    std::once_flag textOnce;
    std::string text;
};

namespace {

constexpr int MaxFrames = 64;
// Bounds on what is read of a module's file (a large program holds a few
// hundred thousand symbols).
constexpr uint64_t MaxSymbols = 8'000'000;
constexpr size_t MaxSymbolNameBytes = 4096;

void IgnoreError(void*, const char*, int) {}

// libbacktrace unwinds the stack (it reads no debug information for that);
// one state for the whole process, safe to use from several threads.
backtrace_state* State() {
    static backtrace_state* state = backtrace_create_state(nullptr, 1, IgnoreError, nullptr);
    return state;
}

struct Collector {
    std::vector<uintptr_t>* addresses;
    int skip;
};

int OnAddress(void* data, uintptr_t pc) {
    auto* collector = static_cast<Collector*>(data);
    if (collector->skip > 0) {
        --collector->skip;
        return 0;
    }
    collector->addresses->push_back(pc);
    return collector->addresses->size() >= MaxFrames ? 1 : 0;
}

struct Line {
    std::string function;
    std::string text;
};

// Function names come from the ELF symbol tables of the program and its
// libraries, read once per module: a few megabytes and milliseconds. Reading the
// DWARF line tables instead (libbacktrace's pcinfo) cost the run's first trace
// about a second and 185 MB on a build with debug information. A frame names
// the module and the address in it, which addr2line turns into a file and line.
struct Symbol {
    uintptr_t start;
    uintptr_t size;
    uint32_t name;  // offset in the string table
};

struct Module {
    std::string path;
    std::string shortName;
    int fd = -1;
    uint64_t stringsAt = 0;
    uint64_t stringsSize = 0;
    std::vector<Symbol> symbols;  // sorted by start
};

bool ReadAt(int fd, void* into, size_t size, uint64_t at) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
        at += static_cast<uint64_t>(got);
    }
    return true;
}

// The module's function symbols (from .symtab, else .dynsym); none when the
// file is no 64-bit ELF file or has no symbols.
void LoadSymbols(Module& module) {
    module.fd = ::open(module.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (module.fd < 0) return;
    Elf64_Ehdr header{};
    if (!ReadAt(module.fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0)
        return;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(module.fd, sections.data(), sections.size() * sizeof(Elf64_Shdr), header.e_shoff)) return;
    const Elf64_Shdr* table = nullptr;
    for (const Elf64_Shdr& section : sections)
        if (section.sh_type == SHT_SYMTAB) table = &section;
    if (!table)
        for (const Elf64_Shdr& section : sections)
            if (section.sh_type == SHT_DYNSYM) table = &section;
    if (!table || table->sh_link >= sections.size() || table->sh_entsize != sizeof(Elf64_Sym)) return;
    module.stringsAt = sections[table->sh_link].sh_offset;
    module.stringsSize = sections[table->sh_link].sh_size;
    const uint64_t count = std::min<uint64_t>(table->sh_size / sizeof(Elf64_Sym), MaxSymbols);
    std::vector<Elf64_Sym> chunk(4096);
    for (uint64_t first = 0; first < count; first += chunk.size()) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), count - first));
        if (!ReadAt(module.fd, chunk.data(), n * sizeof(Elf64_Sym), table->sh_offset + first * sizeof(Elf64_Sym))) break;
        for (size_t i = 0; i < n; ++i) {
            const Elf64_Sym& symbol = chunk[i];
            const int type = ELF64_ST_TYPE(symbol.st_info);
            if ((type != STT_FUNC && type != STT_GNU_IFUNC) || symbol.st_shndx == SHN_UNDEF || symbol.st_value == 0)
                continue;
            module.symbols.push_back({static_cast<uintptr_t>(symbol.st_value), static_cast<uintptr_t>(symbol.st_size),
                                      symbol.st_name});
        }
    }
    std::sort(module.symbols.begin(), module.symbols.end(),
              [](const Symbol& a, const Symbol& b) { return a.start < b.start; });
}

std::string SymbolName(const Module& module, const Symbol& symbol) {
    if (symbol.name >= module.stringsSize) return {};
    char buffer[MaxSymbolNameBytes + 1] = {};
    const size_t size = static_cast<size_t>(std::min<uint64_t>(MaxSymbolNameBytes, module.stringsSize - symbol.name));
    ssize_t got = -1;
    do got = ::pread(module.fd, buffer, size, static_cast<off_t>(module.stringsAt + symbol.name));
    while (got < 0 && errno == EINTR);
    if (got <= 0) return {};
    buffer[got] = '\0';
    return buffer;
}

struct Found {
    uintptr_t bias = 0;
    std::string path;
};

// The loaded module whose segments hold the address, and its load bias.
std::optional<Found> ModuleOf(uintptr_t pc) {
    struct Search {
        uintptr_t pc;
        std::optional<Found> found;
    } search{pc, std::nullopt};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD) continue;
                const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                if (search->pc < start || search->pc >= start + segment.p_memsz) continue;
                const bool program = !info->dlpi_name || !*info->dlpi_name;
                search->found = Found{info->dlpi_addr, program ? std::string("/proc/self/exe") : info->dlpi_name};
                return 1;
            }
            return 0;
        },
        &search);
    return search.found;
}

std::string ProgramName() {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("program") : target.filename().string();
}

class Symbolizer {
public:
    static Symbolizer& Instance() {
        static Symbolizer symbolizer;
        return symbolizer;
    }

    void Describe(uintptr_t pc, std::vector<Line>& lines) {
        // A return address points after the call; look up the call itself.
        const uintptr_t call = pc - 1;
        std::string name;
        std::string where;
        if (const auto found = ModuleOf(call)) {
            std::lock_guard lock(_mutex);
            Module& module = Load(found->path);
            const uintptr_t address = call - found->bias;
            const auto after = std::upper_bound(module.symbols.begin(), module.symbols.end(), address,
                                                [](uintptr_t a, const Symbol& s) { return a < s.start; });
            if (after != module.symbols.begin()) {
                const Symbol& symbol = *std::prev(after);
                if (address < symbol.start + std::max<uintptr_t>(symbol.size, 1)) name = SymbolName(module, symbol);
            }
            char offset[32];
            std::snprintf(offset, sizeof offset, "+0x%llx", static_cast<unsigned long long>(address));
            where = module.shortName + offset;
        }
        if (name.empty()) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(pc));
            name = buffer;
        } else {
            name = Demangle(name.c_str());
        }
        lines.push_back({name, "   at " + name + (where.empty() ? std::string() : " (" + where + ")")});
    }

private:
    Module& Load(const std::string& path) {
        for (Module& module : _modules)
            if (module.path == path) return module;
        Module& module = _modules.emplace_back();
        module.path = path;
        module.shortName = path == "/proc/self/exe" ? ProgramName() : std::filesystem::path(path).filename().string();
        LoadSymbols(module);
        return module;
    }

    std::mutex _mutex;
    std::deque<Module> _modules;  // a module's place never moves
};

void Describe(uintptr_t pc, std::vector<Line>& lines) { Symbolizer::Instance().Describe(pc, lines); }

// "A::B::B(...)": the innermost frames of a capture made while an object is
// built belong to its constructors, which say nothing about where it was made.
bool IsConstructor(const std::string& function) {
    const auto open = function.find('(');
    std::string name = function.substr(0, open);
    if (auto abi = name.find("[abi:"); abi != std::string::npos) name.erase(abi);
    const auto last = name.rfind("::");
    if (last == std::string::npos) return false;
    const std::string member = name.substr(last + 2);
    const auto previous = name.rfind("::", last - 1);
    const std::string owner = name.substr(previous == std::string::npos ? 0 : previous + 2,
                                          last - (previous == std::string::npos ? 0 : previous + 2));
    return member == owner || member == "Wrap";
}

}  // namespace

StackTrace StackTrace::Capture(int skipFrames) {
    StackTrace trace;
    trace._frames = std::make_shared<Frames>();
    trace._frames->addresses.reserve(MaxFrames);
    Collector collector{&trace._frames->addresses, skipFrames < 0 ? 0 : skipFrames};
    if (State()) backtrace_simple(State(), 1, OnAddress, IgnoreError, &collector);
    return trace;
}

bool StackTrace::Empty() const { return !_frames || _frames->addresses.empty(); }

const std::string& StackTrace::ToString() const {
    static const std::string empty;
    if (!_frames) return empty;
    std::call_once(_frames->textOnce, [frames = _frames.get()] {
        std::vector<Line> lines;
        for (uintptr_t pc : frames->addresses) Describe(pc, lines);
        size_t first = 0;
        while (first < lines.size() && IsConstructor(lines[first].function)) ++first;
        for (size_t i = first; i < lines.size(); ++i) {
            if (i > first) frames->text += '\n';
            frames->text += lines[i].text;
        }
    });
    return _frames->text;
}

}  // namespace QF::Utils
