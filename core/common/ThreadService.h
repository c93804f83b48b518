#pragma once

#include <filesystem>
#include <mutex>
#include <thread>

namespace Dozered::Common {

// The main thread and the persistent data folder, recorded once at start so
// that code on worker threads can read them without asking the engine.
class ThreadService {
public:
    // On the main thread, before the first scene loads.
    static void Init();
    static bool IsOnMainThread();
    static std::filesystem::path PersistentDataPath();
    static void ResetForTests();
};

}  // namespace Dozered::Common
