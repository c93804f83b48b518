#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QF::Utils {

// The call stack at one moment. Capturing records return addresses only;
// names, files and lines are looked up when the text is first asked for, so
// building an exception that is never printed stays cheap.
class StackTrace {
public:
    StackTrace() = default;

    // The caller's stack; `skipFrames` leaves out that many innermost frames
    // besides Capture's own.
    static StackTrace Capture(int skipFrames = 0);

    bool Empty() const;
    // One line per frame: "   at function (module+0xaddress)", the address as
    // addr2line takes it.
    const std::string& ToString() const;

private:
    struct Frames;
    std::shared_ptr<Frames> _frames;
};

}  // namespace QF::Utils
