/*
 * Sorts log calls into two in-memory lists, in call order: errors go to one, while traces and
 * warnings share the other. The format variants expand their arguments before storing, so a test
 * compares finished text.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/logging/ILogger.h"

namespace configtest {

// Keeps the errors it is given, formatted, so tests can check the messages.
class RecordingLogger final : public QF::Core::Utils::ILogger {
public:
    std::vector<std::string> Errors;
    // Warnings land here beside plain traces, so an empty Errors list does not show that nothing
    // was warned about.
    std::vector<std::string> Infos;

    void Trace(int, std::string_view message) override { Infos.emplace_back(message); }
    void TraceWarning(int, std::string_view message) override { Infos.emplace_back(message); }
    void TraceError(int, std::string_view message) override { Errors.emplace_back(message); }
    void TraceFormat(int, std::string_view message, const Args& args) override {
        Infos.push_back(QF::Utils::FormatComposite(message, args));
    }
    void TraceWarningFormat(int, std::string_view message, const Args& args) override {
        Infos.push_back(QF::Utils::FormatComposite(message, args));
    }
    void TraceErrorFormat(int, std::string_view message, const Args& args) override {
        Errors.push_back(QF::Utils::FormatComposite(message, args));
    }
};

}  // namespace configtest
