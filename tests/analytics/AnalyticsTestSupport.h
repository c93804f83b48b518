/*
 * Supplies the parts that store and upload analytics events, wired together over a temporary run's
 * data folder, and a fixture that drives them frame by frame. The settings hand the client
 * callbacks into the fixture, so a test steers the clock, reachability and the enabled flag by
 * assigning fields, and reads back what was logged or reported. A test calls StartRun first, then
 * logs through the stack and advances it with Frame or the pump helpers. Calling StartRun again
 * imitates a restart, because the files in the folder stay.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "analytics/client/AnalyticsStateManager.h"
#include "analytics/client/CustomAnalyticsSettings.h"
#include "analytics/client/EventQueue.h"
#include "analytics/client/EventScheduler.h"
#include "analytics/client/RemoteEventLogger.h"
#include "analytics/client/UserIdTracker.h"
#include "foundation/util/CompositeFormat.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace analytics_test {

using namespace QF::Analytics;
using namespace std::chrono_literals;

inline const std::string TestApiKey = "5f0c7c1e-secret-key-0000-000000000000";

// The pieces of the analytics client that store and upload, built over one
// data folder as the client builds them.
struct UploadStack {
    // Members are built in the order they are declared, and each one takes references to those
    // before it, so the declarations must keep this order. The tracker's callback captures this,
    // which means the object must stay at one address; the fixture holds it by pointer.
    explicit UploadStack(const CustomAnalyticsSettings& settings)
        : stateManager(settings),
          queue(settings, stateManager),
          tracker(settings, stateManager, [this](const Guid& id) { changedIds.push_back(id); }, {}),
          logger(settings, tracker, stateManager),
          scheduler(settings, stateManager, queue, logger) {}

    // The session and user ids are read at the moment of the call, so an event logged after an id
    // change carries the new id. Both states must exist by then, as the pointers are used
    // unchecked.
    void Log(const std::string& name = "level_start") {
        auto* runtime = stateManager.RuntimeState();
        queue.Enqueue(name, runtime->SessionId, stateManager.PersistentState()->UserId, {{"store", "amazon"}},
                      {{"level", "1"}});
    }

    // Declared before the tracker so that the list already exists if the callback runs during
    // construction.
    std::vector<Guid> changedIds;
    AnalyticsStateManager stateManager;
    EventQueue queue;
    UserIdTracker tracker;
    RemoteEventLogger logger;
    EventScheduler scheduler;
};

class AnalyticsFixture : public testkit::EngineFixture {
protected:
    struct Message {
        QF::Utils::Logger::LogType type;
        std::string text;
        std::thread::id thread;  // the thread that logged it
    };

    // The stack goes while the engine fixture is still up, and the callbacks it may still use
    // point to members that are alive.
    void TearDown() override {
        stack.reset();
        testkit::EngineFixture::TearDown();
    }

    std::unique_ptr<CustomAnalyticsSettings> MakeAnalyticsSettings(const std::string& endpoint) {
        auto settings = std::make_unique<CustomAnalyticsSettings>(
            engine::Handle<engine::GameObject>(), "amazon", endpoint, "hearthmere", TestApiKey, "1.2.3",
            [this] { return enabled; },
            nullptr,
            [this](QF::Utils::Logger::LogType type, std::string_view format, const std::vector<QF::Utils::FormatArg>& args) {
                // Log lines can come from threads other than the test's, so both this list and the
                // exceptions are filled and read under the mutex.
                std::lock_guard lock(mutex);
                // Formatted at once, since the format and arguments are only borrowed for the
                // duration of the call.
                messages.push_back({type, QF::Utils::FormatComposite(format, args), std::this_thread::get_id()});
            },
            [this](std::exception_ptr exception) {
                std::lock_guard lock(mutex);
                exceptions.push_back(exception);
            },
            true, false, std::vector<std::string>{}, true, [this] { return reachability; }, endpoint, false);
        // Set before a stack is built from these settings, so its parts start with the test's
        // folder and clock.
        settings->DataPath = DataDir();
        // Time stands still until a test assigns now; the pump helpers wait in real time and do
        // not move it.
        settings->UtcNow = [this] { return now; };
        // Half of PumpUntil's 10 s limit, which leaves room for one request to time out and still
        // be seen.
        settings->RequestTimeout = 5s;
        return settings;
    }

    // (Re)builds the stack over the data folder, as a new run would.
    UploadStack& StartRun(const std::string& endpoint) {
        // The old stack was built on the old settings and the same folder, so it has to be gone
        // before either is taken over.
        stack.reset();
        settings = MakeAnalyticsSettings(endpoint);
        stack = std::make_unique<UploadStack>(*settings);
        return *stack;
    }

    // Steps frames, in real time, until the predicate holds (at most 10 s).
    bool PumpUntil(const std::function<bool()>& predicate) {
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (predicate()) return true;
            Step();
            std::this_thread::sleep_for(1ms);
        }
        // A last look, in case the final step made the predicate true just as the time ran out.
        return predicate();
    }

    // Runs for the whole time whatever happens. Like PumpUntil it only calls Step; the scheduler
    // is updated by Frame alone.
    void PumpFor(std::chrono::milliseconds time) {
        auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(1ms);
        }
    }

    // One frame of the scheduler followed by the engine's frame.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            stack->scheduler.Update();
            Step();
        }
    }
    // Has no time limit, so the scheduler must be able to finish its preload through frames alone.
    void FinishPreload() {
        while (!stack->scheduler.IsPreloaded()) Frame();
    }
    void WaitForAnswers() {
        // A failed ASSERT leaves only this helper, and the calling test goes on. With nothing in
        // flight the wait ends at once.
        ASSERT_TRUE(PumpUntil([&] { return stack->logger.RequestsInFlight() == 0; }));
    }

    bool Logged(const std::string& part) {
        std::lock_guard lock(mutex);
        for (const auto& m : messages)
            if (m.text.find(part) != std::string::npos) return true;
        return false;
    }
    bool ReportedWith(const std::string& part) {
        std::lock_guard lock(mutex);
        for (const auto& e : exceptions) {
            try {
                // An exception_ptr can be inspected only by throwing it again. Matching is by part
                // of the what() text, so this helper expects exceptions derived from
                // std::exception.
                std::rethrow_exception(e);
            } catch (const std::exception& caught) {
                if (std::string(caught.what()).find(part) != std::string::npos) return true;
            }
        }
        return false;
    }
    // Counts exceptions of type E and of types derived from it, so asking for std::exception also
    // counts a std::runtime_error. Others are skipped.
    template <typename E>
    int ExceptionsOf() {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto& e : exceptions) {
            try {
                std::rethrow_exception(e);
            } catch (const E&) {
                ++count;
            } catch (...) {
            }
        }
        return count;
    }

    std::filesystem::path CacheDir() const { return DataDir() / "Analytics" / "Cache"; }
    int StoredEventFiles() const {
        // Iterating a folder that does not exist would throw; before the first event is stored the
        // answer is simply 0. Below, only files whose whole name parses as a Guid are counted.
        if (!std::filesystem::exists(CacheDir())) return 0;
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(CacheDir()))
            if (Guid::Parse(entry.path().filename().string())) ++count;
        return count;
    }

    bool enabled = true;
    engine::NetworkReachability reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    UtcTime now = UtcTime{std::chrono::seconds{1'800'000'000}};
    std::mutex mutex;
    std::vector<Message> messages;
    std::vector<std::exception_ptr> exceptions;
    // Declared before the stack, so it is destroyed after it.
    std::unique_ptr<CustomAnalyticsSettings> settings;
    std::unique_ptr<UploadStack> stack;
};

}  // namespace analytics_test
