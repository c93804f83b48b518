#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "debug/console/BaseDebugOptionsGroup.h"
#include "debug/console/DebugConsole.h"
#include "engine/core/Transform.h"
#include "foundation/engine/SingleBehaviour.h"

namespace Dozered::DebugOptions {

// The in-game debug console of non-production builds, drawn with the debug
// GUI over everything else: folded, a "Show console" button at the top right;
// unfolded, a panel with the log console (each entry's log type, message and
// stack trace, fed from the program's log) or the options page (the registered
// options by category: buttons, read-only and editable values), and the
// button that copies every entry to the clipboard.
class DebugConsoleOverlay : public QF::Utils::SingleBehaviour<DebugConsoleOverlay> {
public:
    enum class Page { Log, Options };

    // The log page shows the newest entries only.
    static constexpr size_t ShownEntries = 200;

    bool IsOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }
    Page CurrentPage() const { return _page; }
    void SetPage(Page page) { _page = page; }

    // One GUI pass (the GUI system calls it).
    void OnGUI();
    // Moves the log lines that arrived since the last pass (from any thread) into the console.
    void TakeArrivedEntries();

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void DrawFolded();
    void DrawPanel();
    void DrawLog();
    void DrawOptions();
    void DrawOption(const std::shared_ptr<OptionDefinition>& option);

    bool _open = false;
    Page _page = Page::Log;
    engine::Vector2 _scroll;
    // The text being edited in each editable value's field.
    std::map<const OptionDefinition*, std::string> _edits;
    // The console's own options: whether each of the maker's other apps is installed.
    std::shared_ptr<BaseDebugOptionsGroup> _ownOptions;
    uint64_t _drawer = 0;
    uint64_t _listener = 0;
    // Log lines from any thread wait here for the next pass.
    struct Inbox {
        std::mutex lock;
        std::vector<ConsoleEntry> entries;
    };
    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
};

}  // namespace Dozered::DebugOptions
