#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Dozered::Context {

// A setting of the service settings file that the per-build settings do not
// carry, read from the file when asked; none when the file does not give it.
std::optional<std::string> FindServiceSetting(std::string_view name, std::string_view variant);

}  // namespace Dozered::Context
