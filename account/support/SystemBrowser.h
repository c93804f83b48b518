#pragma once

#include <string>

namespace Dozered::Account {

// Opens an address in the system browser, logged.
void OpenInBrowser(const std::string& url);

}  // namespace Dozered::Account
