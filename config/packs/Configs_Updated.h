#pragma once

namespace QF::Configs {

// Raised at the end of every configuration download cycle, successful or not.
struct Configs_Updated {};

}  // namespace QF::Configs
