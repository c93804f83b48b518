/*
 * Plays a user against the GUI code: every control of a pass is stored as a call, and actions
 * queued beforehand answer those it matches. Calls gather in _current from BeginPass on, and
 * EndPass moves them to _last, the list that the queries read, so a pass under way stays hidden
 * from them. A queued press, typing or choice waits, over several passes if need be, until a
 * control matches it, and is then erased so that it acts once.
 */
#include "engine/gui/RecordingGuiBackend.h"

#include <algorithm>

namespace engine::gui {

void RecordingGuiBackend::PressButton(std::string text, int occurrence) { _presses.push_back({std::move(text), occurrence}); }

void RecordingGuiBackend::TypeIntoField(int fieldIndex, std::string text) { _typing.push_back({fieldIndex, std::move(text)}); }

void RecordingGuiBackend::ChooseGridItem(std::string item) { _choices.push_back(std::move(item)); }

std::vector<std::string> RecordingGuiBackend::Texts() const {
    std::vector<std::string> texts;
    for (const auto& call : _last)
        if (call.kind == GuiCall::Kind::Button || call.kind == GuiCall::Kind::Label) texts.push_back(call.text);
    return texts;
}

std::vector<std::string> RecordingGuiBackend::ButtonTexts() const {
    std::vector<std::string> texts;
    for (const auto& call : _last)
        if (call.kind == GuiCall::Kind::Button) texts.push_back(call.text);
    return texts;
}

// The pointer leads into _last, so it is good only until the next EndPass replaces that list. Grid
// items are not searched.
const GuiCall* RecordingGuiBackend::Find(const std::string& text) const {
    for (const auto& call : _last)
        if ((call.kind == GuiCall::Kind::Button || call.kind == GuiCall::Kind::Label ||
             call.kind == GuiCall::Kind::TextField) &&
            call.text == text)
            return &call;
    return nullptr;
}

void RecordingGuiBackend::BeginPass(int, int) {
    // The counts restart so that occurrences and field indices run from 0 in each pass. The queued
    // actions are kept, which lets one wait for a control that appears later.
    _current.clear();
    _buttonsSeen.clear();
    _fieldsSeen = 0;
}

void RecordingGuiBackend::EndPass() {
    _last = std::move(_current);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    _current.clear();
    ++_passes;
}

void RecordingGuiBackend::BeginArea(Rect screenRect) {
    GuiCall call{GuiCall::Kind::BeginArea};
    call.area = screenRect;
    Add(std::move(call));
}

Vector2 RecordingGuiBackend::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical) {
    GuiCall call{GuiCall::Kind::BeginScrollView};
    call.scroll = scrollPosition;
    call.alwaysShowHorizontal = alwaysShowHorizontal;
    call.alwaysShowVertical = alwaysShowVertical;
    Add(std::move(call));
    // The call above holds the position as given, not the one returned. The first scroll view
    // after ScrollTo uses the request up; later ones get their own position back.
    if (!_scroll) return scrollPosition;
    const Vector2 scrolled = *_scroll;
    _scroll.reset();
    return scrolled;
}

void RecordingGuiBackend::BeginVertical(const GuiStyle* style, const GuiOptions& options) {
    GuiCall call{GuiCall::Kind::BeginVertical};
    // A group without a style leaves the optional empty, which tells it apart from a styled one.
    if (style) call.style = *style;
    call.options = options;
    Add(std::move(call));
}

void RecordingGuiBackend::Space(float pixels) {
    GuiCall call{GuiCall::Kind::Space};
    call.pixels = pixels;
    Add(std::move(call));
}

bool RecordingGuiBackend::Button(const std::string& text, const GuiStyle& style, const GuiOptions& options) {
    GuiCall call{GuiCall::Kind::Button, text};
    call.style = style;
    call.options = options;
    Add(std::move(call));
    auto seen = std::find_if(_buttonsSeen.begin(), _buttonsSeen.end(), [&](const auto& e) { return e.first == text; });
    if (seen == _buttonsSeen.end()) seen = _buttonsSeen.insert(_buttonsSeen.end(), {text, 0});
    // Occurrences count per text: in the row "Buy", "Sell", "Buy" the last button is occurrence 1
    // of "Buy". As a number comes up once a pass, two equal presses in the queue take two passes.
    const int occurrence = seen->second++;
    const auto press = std::find_if(_presses.begin(), _presses.end(),
                                    [&](const Press& p) { return p.text == text && p.occurrence == occurrence; });
    if (press == _presses.end()) return false;
    _presses.erase(press);
    return true;
}

void RecordingGuiBackend::Label(const std::string& text, const GuiStyle& style, const GuiOptions& options) {
    GuiCall call{GuiCall::Kind::Label, text};
    call.style = style;
    call.options = options;
    Add(std::move(call));
}

std::string RecordingGuiBackend::TextField(const std::string& text, const GuiStyle& style, const GuiOptions& options) {
    // Every field moves the index on, whether or not typing waits for it. Two typings for one
    // field are applied in queue order, one a pass.
    const int index = _fieldsSeen++;
    std::string result = text;
    const auto typing = std::find_if(_typing.begin(), _typing.end(), [&](const Typing& t) { return t.field == index; });
    if (typing != _typing.end()) {
        result = typing->text;
        _typing.erase(typing);
    }
    // Recorded after the typing, so Find looks for the new text.
    GuiCall call{GuiCall::Kind::TextField, result};
    call.style = style;
    call.options = options;
    Add(std::move(call));
    return result;
}

int RecordingGuiBackend::SelectionGrid(int selected, const std::vector<std::string>& items, int itemsInRow,
                                       const GuiStyle& style, const GuiOptions& options) {
    for (auto choice = _choices.begin(); choice != _choices.end(); ++choice) {
        const auto item = std::find(items.begin(), items.end(), *choice);
        if (item == items.end()) continue;
        selected = static_cast<int>(item - items.begin());
        // Erasing invalidates the iterator, so the loop must end here. A grid thus takes one
        // choice a pass, the earliest queued that it holds; the others stay for later grids.
        _choices.erase(choice);
        break;
    }
    GuiCall call{GuiCall::Kind::SelectionGrid};
    call.items = items;
    call.selected = selected;
    call.itemsInRow = itemsInRow;
    call.style = style;
    call.options = options;
    Add(std::move(call));
    return selected;
}

// Four bytes at font size 20 with 5 of padding on each side give 4 * 20 * 0.5 + 10 = 50 by 20 + 10
// = 30. A UTF-8 character of several bytes counts once for each byte.
Vector2 RecordingGuiBackend::CalcSize(const std::string& text, const GuiStyle& style) {
    // A fixed advance of half the font size a byte: enough for layout rules to be tested.
    return Vector2{static_cast<float>(text.size()) * static_cast<float>(style.fontSize) * 0.5f + style.padding[0] +
                       style.padding[1],
                   static_cast<float>(style.fontSize) + style.padding[2] + style.padding[3]};
}

}  // namespace engine::gui
