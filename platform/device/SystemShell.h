#pragma once

#include <string>
#include <vector>

#include "platform/common/StandInInstance.h"

namespace platform::device {

// The system's URL opener and clipboard.
class ISystemShell {
public:
    virtual ~ISystemShell() = default;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() const = 0;
};

// Stands in for them on this machine: the opened addresses are kept in order
// (no browser is started) and the clipboard is a text of the process.
class SimulatedSystemShell final : public ISystemShell {
public:
    void OpenUrl(const std::string& url) override { _opened.push_back(url); }
    void SetClipboardText(const std::string& text) override { _clipboard = text; }
    std::string ClipboardText() const override { return _clipboard; }
    const std::vector<std::string>& OpenedUrls() const { return _opened; }

private:
    std::vector<std::string> _opened;
    std::string _clipboard;
};

class SystemShell : public StandInInstance<ISystemShell, SimulatedSystemShell> {};

}  // namespace platform::device
