#include "foundation/util/StackTrace.h"

#include <backtrace.h>

#include <cstdio>
#include <mutex>

#include "foundation/util/Demangle.h"

namespace QF::Utils {

struct StackTrace::Frames {
    std::vector<uintptr_t> addresses;
    std::once_flag textOnce;
    std::string text;
};

namespace {

constexpr int MaxFrames = 64;

void IgnoreError(void*, const char*, int) {}

// One reader of the program's debug information for the whole process;
// libbacktrace builds it lazily and is safe to use from several threads.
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

std::string FrameText(const std::string& function, const char* file, int line) {
    std::string text = "   at " + function;
    if (file) {
        text += " in ";
        text += file;
        text += ':';
        text += std::to_string(line);
    }
    return text;
}

int OnLine(void* data, uintptr_t, const char* file, int line, const char* function) {
    auto* lines = static_cast<std::vector<Line>*>(data);
    if (!function && !file) return 0;
    std::string name = function ? Demangle(function) : "?";
    lines->push_back({name, FrameText(name, file, line)});
    return 0;
}

void OnSymbol(void* data, uintptr_t pc, const char* symbol, uintptr_t, uintptr_t) {
    auto* lines = static_cast<std::vector<Line>*>(data);
    std::string name;
    if (symbol) {
        name = Demangle(symbol);
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(pc));
        name = buffer;
    }
    lines->push_back({name, FrameText(name, nullptr, 0)});
}

void Describe(uintptr_t pc, std::vector<Line>& lines) {
    const size_t before = lines.size();
    // A return address points after the call; look up the call itself.
    backtrace_pcinfo(State(), pc - 1, OnLine, IgnoreError, &lines);
    if (lines.size() == before) backtrace_syminfo(State(), pc - 1, OnSymbol, IgnoreError, &lines);
}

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
