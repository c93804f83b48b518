/*
 * Logs the full address and then passes it unchanged to the platform's shell, so callers should
 * not put private data in it.
 */
#include "account/support/SystemBrowser.h"

#include "foundation/logging/Log.h"
#include "platform/device/SystemShell.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Account {

void OpenInBrowser(const std::string& url) {
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Behaviour, "Opening " + url + " in the system browser");
    platform::device::SystemShell::Instance().OpenUrl(url);
}

}  // namespace Dozered::Account
