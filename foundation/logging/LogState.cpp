/*
 * Reads and writes the logger's overrides as short texts in the device storage. A load splits the
 * stored text at the bars, parses each piece and drops repeats, and hands back the caller's
 * current set when nothing is stored. A save joins the set in the form the loads split. When the
 * project context has no device storage, loads act as if nothing were stored and saves do nothing.
 */
#include "foundation/logging/LogState.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/logging/Log.h"
#include "foundation/util/LogTypeFactory.h"
#include "foundation/util/NumberParsing.h"
#include "foundation/util/ProjectContextResolver.h"

namespace QF::Utils::Logger {
namespace {

// The pieces are views into `text`, which must outlive them. There is one piece more than there
// are bars, so "7||100" gives "7", "" and "100", and an empty text gives one empty piece.
std::vector<std::string_view> SplitPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return pieces;
        start = bar + 1;
    }
}

template <typename T>
void AddUnique(std::vector<T>& set, T value) {
    if (std::find(set.begin(), set.end(), value) == set.end()) set.push_back(value);
}

std::string StoredText(const char* key) {
    auto storage = Context::ProjectContextResolver::DeviceStorage();
    return storage ? storage->GetString(key) : std::string();
}

void Store(const char* key, const std::string& text) {
    if (auto storage = Context::ProjectContextResolver::DeviceStorage()) storage->SetString(key, text);
}

}  // namespace

std::vector<int> LogState::LoadTags(const std::vector<int>& current) {
    const std::string text = StoredText(TagsKey);
    if (text.empty()) return current;
    // For example "7|x|7|100" yields 7 and 100, with "x" reported; "x|y" yields no tag, so
    // `current` is returned.
    std::vector<int> tags;
    std::string skipped;
    for (std::string_view piece : SplitPieces(text)) {
        int32_t tag = 0;
        if (NumberParsing::TryParseInt32(piece, NumberStyles::Integer, tag)) {
            AddUnique(tags, tag);
        } else {
            // The separator closes and reopens the quotes that the message puts around {0}, so x
            // and y print as 'x', 'y'.
            if (!skipped.empty()) skipped += "', '";
            skipped += piece;
        }
    }
    if (!skipped.empty())
        Log::TraceErrorFormat(LogTag::Utils, "LogState.LoadTags: skipped the stored log tags that are no numbers: '{0}' (\"{1}\")",
                              skipped, text);
    return tags.empty() ? current : tags;
}

std::vector<LogType> LogState::LoadTypes(const std::vector<LogType>& current) {
    const std::string text = StoredText(TypesKey);
    if (text.empty()) return current;
    std::vector<LogType> types;
    for (std::string_view piece : SplitPieces(text)) AddUnique(types, Enums::LogTypeFactory::Parse(piece));
    return types;
}

void LogState::SaveTags(const std::vector<int>& tags) {
    std::string text;
    for (int tag : tags) text += std::to_string(tag) + "|";
    // Drops the last bar: 7 and 100 build "7|100|" and are stored as "7|100". An empty set stores
    // an empty text, which the next load takes as no override.
    if (!text.empty()) text.pop_back();
    Store(TagsKey, text);
}

void LogState::SaveTypes(const std::vector<LogType>& types) {
    std::string text;
    for (LogType type : types) text += Enums::LogTypeFactory::ConvertToString(type) + "|";
    if (!text.empty()) text.pop_back();
    Store(TypesKey, text);
}

bool LogState::LoadFileLoggingEnabled() {
    auto storage = Context::ProjectContextResolver::DeviceStorage();
    return storage && storage->GetBool(FileLoggingKey);
}

void LogState::SaveFileLoggingEnabled(bool value) {
    if (auto storage = Context::ProjectContextResolver::DeviceStorage()) storage->SetBool(FileLoggingKey, value);
}

}  // namespace QF::Utils::Logger
