#pragma once

#include <string>

namespace Quillfern::AdCommon {

// Whether an ad's link, which comes with remote data, may be handed to the
// platform's opener: only http, https or a store address with something
// after its scheme, at most 4096 characters, without spaces or control
// characters. Such a link never reaches a shell.
bool IsOpenableAdUrl(const std::string& url);

}  // namespace Quillfern::AdCommon
