/*
 * Splits a long text at its line feeds into chunks and logs each one under the header with its
 * number and the total. The splitting is finished before the first chunk is logged, because the
 * total is part of each message.
 */
#include "adnetwork/utils/LogUtility.h"

#include "foundation/util/PlatformDetector.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

std::vector<std::string> LogUtility::Split(const std::string& text, size_t limit) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        const size_t end = text.find('\n', from);
        // What follows the last line feed is a line too, even when empty, so an empty text gives
        // one empty chunk and is still logged, as 1/1.
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    std::vector<std::string> chunks;
    size_t at = 0;
    while (at < lines.size()) {
        size_t taken = 0;
        size_t length = 0;
        std::string chunk;
        while (at + taken < lines.size() && taken < MaxLinesPerChunk && length + lines[at + taken].size() <= limit) {
            length += lines[at + taken].size();
            chunk += (taken == 0 ? "" : "\n") + lines[at + taken];
            ++taken;
        }
        // When no line was taken, at would not move on; without this break the loop would add
        // empty chunks for ever.
        if (taken == 0) break;
        chunks.push_back(std::move(chunk));
        at += taken;
    }
    return chunks;
}

void LogUtility::LogWithoutTruncation(AdCommon::LogType logType, const std::string& header,
                                      const std::string& text) const {
    const bool android = QF::Utils::PlatformDetector::GetPlatform() == engine::RuntimePlatform::Android;
    const auto chunks = Split(text, android ? AndroidChunkLimit : DefaultChunkLimit);
    for (size_t i = 0; i < chunks.size(); ++i)
        _commonSettings->LogFormat(logType, "{0} ({1}/{2}):\n{3}", {header, i + 1, chunks.size(), chunks[i]});
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
