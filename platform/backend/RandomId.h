#pragma once

#include <string>

namespace platform::backend {

// A fresh random id in the 8-4-4-4-12 hexadecimal form.
std::string NewRandomId();

}  // namespace platform::backend
