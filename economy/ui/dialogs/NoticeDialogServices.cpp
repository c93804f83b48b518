/*
 * Holds the one shared set of hooks through which the notice dialogs reach the platform. Current
 * hands out a mutable reference, so another part can install a hook at run time and later calls
 * see it. Opening a link checks its form first and then starts a separate program.
 */
#include "economy/ui/dialogs/NoticeDialogServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

extern char** environ;

namespace Dozered::Economy::Dialogs {

using QF::Utils::Logger::Log;

NoticeDialogServices& NoticeDialogServices::Current() {
    // The values follow the struct's field order. The last five hooks start empty, and calling an
    // empty std::function throws, so callers test a hook first.
    static NoticeDialogServices services{
        &NoticeDialogServices::OpenInBrowser,
        [] {
            engine::Engine::Current().RequestQuit();
        },
        {}, {}, {}, {}, {}};
    return services;
}

std::string& NoticeDialogServices::OpenerProgram() {
    static std::string program = "xdg-open";
    return program;
}

void NoticeDialogServices::OpenInBrowser(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n\"'") != std::string::npos) {
        Log::TraceError(DarividIvuDov::Window, "Refused to open a link that is not a web address");
        return;
    }
    // The link is one argument of the opener; no shell ever reads it.
    std::string program = OpenerProgram();
    // argv needs writable char pointers, hence the local copies.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::TraceError(DarividIvuDov::Window, "Could not start the link opener");
        return;
    }
    int status = 0;
    // xdg-open hands the link over and returns at once.
    waitpid(pid, &status, WNOHANG);
}

}  // namespace Dozered::Economy::Dialogs
