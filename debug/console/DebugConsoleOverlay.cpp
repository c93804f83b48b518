#include "debug/console/DebugConsoleOverlay.h"

#include <algorithm>

#include "debug/console/CopyAllLogsButton.h"
#include "debug/gui/DebugGuiUtils.h"
#include "engine/gui/GuiSystem.h"
#include "foundation/logging/EngineConsole.h"

namespace Dozered::DebugOptions {

using Utils = Modules::Cheats::DebugGUI::DebugGuiUtils;
using QF::Utils::Logger::EngineConsole;

namespace {

// A line of the program's log as the console shows it: the tag leads the
// message; the scene object it is about stands where a stack trace would.
ConsoleEntry ToConsoleEntry(const EngineConsole::Entry& entry) {
    ConsoleEntry line;
    line.Type = entry.type;
    line.Message = entry.tag.empty() ? entry.message : "[" + entry.tag + "] " + entry.message;
    if (!entry.contextName.empty()) line.StackTrace = "at " + entry.contextName;
    return line;
}

// The options in the order the page lists them: by category, then sort priority, then name.
std::vector<std::shared_ptr<OptionDefinition>> SortedOptions() {
    auto options = DebugConsole::Current().Options();
    std::stable_sort(options.begin(), options.end(), [](const auto& a, const auto& b) {
        if (a->Category != b->Category) return a->Category < b->Category;
        if (a->SortPriority != b->SortPriority) return a->SortPriority < b->SortPriority;
        return a->Name < b->Name;
    });
    return options;
}

class AppDetectOptionsGroup : public BaseDebugOptionsGroup {};

// A plain line of text from the left, wrapped to the panel's width.
void Line(const std::string& text) {
    engine::gui::GuiStyle style = Utils::LabelStyle();
    style.fontSize = Utils::ButtonStyle().fontSize;  // the plain label's size is too small to read a log by
    style.kind = engine::gui::GuiStyle::Kind::Label;
    style.align = engine::render::HorizontalAlign::Left;
    engine::gui::GuiOptions options;
    options.expandWidth = true;
    Utils::Gui().Label(text, style, options);
}

// A vertical group on the panel's dark box, closed when the scope ends.
class BoxScope {
public:
    BoxScope() {
        engine::gui::GuiStyle box;
        box.kind = engine::gui::GuiStyle::Kind::Box;
        engine::gui::GuiOptions options;
        options.expandWidth = true;
        Utils::Gui().BeginVertical(&box, options);
    }
    ~BoxScope() { Utils::Gui().EndVertical(); }
    BoxScope(const BoxScope&) = delete;
    BoxScope& operator=(const BoxScope&) = delete;
};

}  // namespace

void DebugConsoleOverlay::Init() {
    _drawer = engine::gui::GuiSystem::Current().AddDrawer([this](engine::gui::GuiBackend&) { OnGUI(); });
    std::weak_ptr<Inbox> inbox = _inbox;
    _listener = EngineConsole::AddListener([inbox](const EngineConsole::Entry& entry) {
        if (auto box = inbox.lock()) {
            std::lock_guard guard(box->lock);
            box->entries.push_back(ToConsoleEntry(entry));
            // A flood between two passes keeps only what the console would keep.
            if (box->entries.size() > 4 * ShownEntries) box->entries.erase(box->entries.begin());
        }
    });
    DebugConsole::Current().SetClipboard([](const std::string& text) {
        if (auto* gui = engine::gui::GuiSystem::TryCurrent()) gui->Backend().SetClipboardText(text);
    });
    _ownOptions = std::make_shared<AppDetectOptionsGroup>();
    _ownOptions->Init();
    DebugConsole::Current().AddOptionContainer(_ownOptions.get());
}

void DebugConsoleOverlay::OnDestroy() {
    if (_listener) EngineConsole::RemoveListener(_listener);
    _listener = 0;
    if (auto* gui = engine::gui::GuiSystem::TryCurrent(); gui && _drawer) gui->RemoveDrawer(_drawer);
    _drawer = 0;
    DebugConsole::Current().SetClipboard({});
    if (_ownOptions) {
        _ownOptions->DeInit();
        DebugConsole::Current().RemoveOptionContainer(_ownOptions.get());
        _ownOptions.reset();
    }
}

void DebugConsoleOverlay::TakeArrivedEntries() {
    std::vector<ConsoleEntry> arrived;
    {
        std::lock_guard guard(_inbox->lock);
        arrived.swap(_inbox->entries);
    }
    for (auto& entry : arrived) DebugConsole::Current().AddEntry(std::move(entry));
}

void DebugConsoleOverlay::OnGUI() {
    TakeArrivedEntries();
    if (_open)
        DrawPanel();
    else
        DrawFolded();
}

void DebugConsoleOverlay::DrawFolded() {
    // The top right quarter's first row: the cheat menu's button has the left quarter.
    Utils::AreaScope area(24, 0, 8, 1);
    if (Utils::Button("Show console", false, true, 0.75f)) _open = true;
}

void DebugConsoleOverlay::DrawPanel() {
    Utils::AreaScope area(1.6f, 1.0f, 28.8f, 22.0f);
    Utils::VerticalScope column;
    {
        Utils::HorizontalScope bar;
        if (Utils::Button(_page == Page::Log ? "[Log]" : "Log", _page == Page::Log, true, 1)) _page = Page::Log;
        if (Utils::Button(_page == Page::Options ? "[Options]" : "Options", _page == Page::Options, true, 1))
            _page = Page::Options;
        if (Utils::Button("Copy all", false, true, 1)) CopyAllLogsButton::OnClick();
        if (Utils::Button("Clear", false, true, 1)) DebugConsole::Current().ClearEntries();
        if (Utils::Button("Hide console", false, true, 1)) _open = false;
    }
    Utils::ScrollViewScope scroll(_scroll, false, false);
    BoxScope list;
    _scroll = scroll.ScrollPosition();
    if (_page == Page::Log)
        DrawLog();
    else
        DrawOptions();
}

void DebugConsoleOverlay::DrawLog() {
    const auto& entries = DebugConsole::Current().Entries();
    if (entries.empty()) {
        Line("The console is empty.");
        return;
    }
    const size_t first = entries.size() > ShownEntries ? entries.size() - ShownEntries : 0;
    for (size_t i = first; i < entries.size(); ++i) {
        const ConsoleEntry& entry = entries[i];
        Line(std::string(QF::Utils::Logger::LogTypeName(entry.Type)) + ": " + entry.Message);
        if (!entry.StackTrace.empty()) Line("    " + entry.StackTrace);
    }
}

void DebugConsoleOverlay::DrawOptions() {
    const auto options = SortedOptions();
    if (options.empty()) {
        Line("No options are registered.");
        return;
    }
    const std::string* category = nullptr;
    for (const auto& option : options) {
        if (!category || *category != option->Category) {
            category = &option->Category;
            Utils::Label(category->empty() ? "(no category)" : *category, true);
        }
        DrawOption(option);
    }
    // Fields of options that went away are forgotten.
    std::erase_if(_edits, [&](const auto& edit) {
        return std::none_of(options.begin(), options.end(), [&](const auto& o) { return o.get() == edit.first; });
    });
}

void DebugConsoleOverlay::DrawOption(const std::shared_ptr<OptionDefinition>& option) {
    // Each control runs the option's own code: keep it alive should that code remove it.
    const std::shared_ptr<OptionDefinition> keep = option;
    if (keep->Action) {
        if (Utils::Button(keep->Name, false, true, 0.75f)) keep->Action();
        return;
    }
    const std::string value = keep->Getter ? keep->Getter() : std::string();
    if (!keep->Setter) {
        Line(keep->Name + ": " + value);
        return;
    }
    auto edit = _edits.find(keep.get());
    if (edit == _edits.end()) edit = _edits.emplace(keep.get(), value).first;
    Line(keep->Name + ": " + value);
    const auto [text, pressed] = Utils::TextFieldWithButton(edit->second, "Set", false);
    edit->second = text;
    if (pressed) keep->Setter(text);
}

}  // namespace Dozered::DebugOptions
