#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::detail {

// One HTTP GET of a URL into a file.
struct Transfer {
    enum class Outcome { Completed, Aborted, NetworkError, WriteError };

    std::string url;
    std::filesystem::path file;
    // Runs on the transfer thread once the transfer has ended; keep it short.
    std::function<void(Transfer&)> finished;

    std::atomic<bool> abortRequested{false};
    std::atomic<uint64_t> received{0};
    std::atomic<uint64_t> expected{0};  // 0 while the size is unknown

    // Set before `finished` runs.
    Outcome outcome = Outcome::NetworkError;
    long statusCode = 0;
    std::string error;
};

// Runs every transfer on one thread over libcurl's multi interface, so that an
// abort takes effect at once even while a server keeps a connection silent.
class TransferThread {
public:
    static TransferThread& Instance();
    ~TransferThread();

    void Start(std::shared_ptr<Transfer> transfer);
    // Makes the thread look at abort requests now.
    void Wake();

private:
    TransferThread();
    void Run();

    void* _multi;
    std::mutex _mutex;
    std::vector<std::shared_ptr<Transfer>> _pending;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine::detail
