#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/async/TaskScheduler.h"
#include "engine/async/UnobservedErrors.h"
#include "tests/support/EngineFixture.h"

namespace asynctest {

// An engine stepped at 1/60 s per frame, with the unobserved-error report
// collected instead of printed.
class AsyncFixture : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::UnobservedErrors::SetHandler([this](std::exception_ptr error) {
            std::lock_guard lock(_mutex);
            _unobserved.push_back(error);
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::UnobservedErrors::SetHandler({});
    }

    int64_t Frame() { return GetEngine().Time().frameCount; }

    std::vector<std::exception_ptr> Unobserved() {
        std::lock_guard lock(_mutex);
        return _unobserved;
    }

private:
    std::mutex _mutex;
    std::vector<std::exception_ptr> _unobserved;
};

// The count of the frame that runs (or ran last), for flows to note down.
inline int64_t FrameNow() { return engine::TaskScheduler::Current().Time().frameCount; }

// The message of an error, for assertions.
inline std::string Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "?";
    }
}

class TestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace asynctest
