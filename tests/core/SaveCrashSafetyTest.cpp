#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The helper program, saving in a loop over a data folder, with its output on a pipe.
class SavingChild {
public:
    explicit SavingChild(const std::filesystem::path& dataDir) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const std::string program = HM_SAVE_LOOP_CHILD;
        const std::string folder = dataDir.string();
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
        const int error = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        _out = fds[0];
        if (error != 0) throw std::runtime_error("posix_spawn: " + std::to_string(error));
    }
    ~SavingChild() {
        Kill();
        close(_out);
    }

    // The next whole line, or none when the deadline passes or the output ends.
    std::optional<std::string> ReadLine(Clock::time_point deadline) {
        for (;;) {
            if (const size_t end = _buffer.find('\n'); end != std::string::npos) {
                std::string line = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left < 0 || _ended) return std::nullopt;
            pollfd fd{_out, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(_out, chunk, sizeof chunk);
            if (got <= 0) {
                _ended = true;
                continue;
            }
            _buffer.append(chunk, static_cast<size_t>(got));
        }
    }

    // SIGKILL, then everything it wrote before dying.
    std::vector<std::string> KillAndDrain() {
        Kill();
        std::vector<std::string> lines;
        while (auto line = ReadLine(Clock::now() + std::chrono::seconds(5))) lines.push_back(*line);
        return lines;
    }

private:
    void Kill() {
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

    pid_t _pid = -1;
    int _out = -1;
    std::string _buffer;
    bool _ended = false;
};

struct Start {
    int global = -1;
    int local = -1;
};

std::optional<Start> ParseStart(const std::string& line) {
    Start start;
    int firstSession = 0;
    if (std::sscanf(line.c_str(), "start %d %d %d", &start.global, &start.local, &firstSession) != 3)
        return std::nullopt;
    return start;
}

std::optional<int> ParseSaved(const std::string& line) {
    int saved = 0;
    if (std::sscanf(line.c_str(), "saved %d", &saved) != 1) return std::nullopt;
    return saved;
}

// What a start may find in each document: at least what the last save that
// returned wrote (or, when none returned, what the last start found), at most
// the number the killed process was saving when it died.
struct Expected {
    Start least{0, 0};
    int most = 0;
};

void ExpectFound(const Start& found, const Expected& expected, int round) {
    EXPECT_GE(found.global, expected.least.global) << "round " << round << ": an older global state came back";
    EXPECT_LE(found.global, expected.most) << "round " << round;
    EXPECT_GE(found.local, expected.least.local) << "round " << round << ": an older local state came back";
    EXPECT_LE(found.local, expected.most) << "round " << round;
}

// A process that saves in a loop is killed at random moments, a few hundred
// times. Each next start must find the state of the last save that returned,
// or of the one after it (done but not yet reported): never an older one,
// never a damaged file.
TEST(SaveCrashSafety, EveryStartAfterAKillLoadsTheLastOrThePreviousCompleteState) {
    testkit::TempDir dir;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> savesToWait(0, 2);
    std::uniform_real_distribution<double> withinASave(0.0, 1.0);

    // Bounded by the number of kills; the time cap only keeps a hung child from
    // holding the run forever and sits far above what a loaded machine needs.
    constexpr int Kills = 150;
    Expected expected;
    std::ostringstream history;
    int kills = 0;
    int killsWhileSaving = 0;
    // How long one save takes here, measured as the child reports them.
    double saveSeconds = 0.005;
    const auto testEnd = Clock::now() + std::chrono::minutes(15);
    for (int round = 0; round < Kills && Clock::now() < testEnd; ++round) {
        SavingChild child(dir.Path());
        std::vector<std::string> lines;
        // Now and then the kill comes while the state is still being loaded;
        // otherwise after a few saves, at a random moment within the next one.
        const bool duringLoad = percent(random) < 10;
        if (duringLoad) {
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(withinASave(random) * 3000)));
        } else {
            const int wait = savesToWait(random);
            auto last = Clock::now();
            for (int i = 0; i <= wait; ++i) {
                const auto line = child.ReadLine(Clock::now() + std::chrono::seconds(20));
                ASSERT_TRUE(line) << "round " << round << ": the child stopped talking";
                lines.push_back(*line);
                const auto now = Clock::now();
                if (i > 0) saveSeconds = 0.8 * saveSeconds + 0.2 * std::chrono::duration<double>(now - last).count();
                last = now;
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(withinASave(random) * saveSeconds));
        }
        for (std::string& line : child.KillAndDrain()) lines.push_back(std::move(line));
        ++kills;

        std::optional<Start> start;
        std::optional<int> reported;
        for (const std::string& line : lines) {
            if (!start) {
                start = ParseStart(line);
                ASSERT_TRUE(start || duringLoad) << "round " << round << ": " << line;
                if (start) ExpectFound(*start, expected, round);
                continue;
            }
            if (auto saved = ParseSaved(line)) {
                ASSERT_EQ(*saved, (reported ? *reported : start->global) + 1) << line;
                reported = saved;
            }
        }
        if (start && !duringLoad) ++killsWhileSaving;
        // What the next start may find. A kill during the load changes nothing
        // on the disk; the two documents are written one after the other, so
        // they may differ.
        if (reported) {
            expected = Expected{Start{*reported, *reported}, *reported + 1};
        } else if (start) {
            expected = Expected{*start, start->global + 1};
        }
        history << "round " << round << (duringLoad ? " (load)" : "") << ": start "
                << (start ? std::to_string(start->global) + "/" + std::to_string(start->local) : "-") << ", saved up to "
                << (reported ? std::to_string(*reported) : "-") << "\n";
        if (HasFailure()) {
            ADD_FAILURE() << history.str();
            return;
        }
    }
    EXPECT_EQ(kills, Kills) << "the time cap ended the run";
    EXPECT_GE(killsWhileSaving, kills / 2);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
