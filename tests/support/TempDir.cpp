#include "tests/support/TempDir.h"

#include <random>
#include <stdexcept>
#include <string>

namespace testkit {

TempDir::TempDir() {
    std::random_device device;
    for (int attempt = 0; attempt < 16; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("hearthmere-test-" + std::to_string(device()));
        if (std::filesystem::create_directories(candidate)) {
            _path = candidate;
            return;
        }
    }
    throw std::runtime_error("can't create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace testkit
