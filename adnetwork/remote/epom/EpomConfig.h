#pragma once

#include <string>

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom {

// The native-ad server's origin (scheme, host and, for a local server, port; no path).
struct EpomConfig {
    std::string Endpoint;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom
