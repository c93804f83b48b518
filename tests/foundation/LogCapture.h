#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testlog {

// What the program logged while the object lived. The logging facade writes to
// standard error until a sink can be installed for tests.
class LogCapture {
public:
    LogCapture() { testing::internal::CaptureStderr(); }
    ~LogCapture() { Text(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() {
        if (!_done) {
            _text = testing::internal::GetCapturedStderr();
            _done = true;
        }
        return _text;
    }
    bool Contains(const std::string& part) { return Text().find(part) != std::string::npos; }
    int Count(const std::string& part) {
        int count = 0;
        for (size_t at = Text().find(part); at != std::string::npos; at = _text.find(part, at + part.size())) ++count;
        return count;
    }

private:
    std::string _text;
    bool _done = false;
};

}  // namespace testlog
