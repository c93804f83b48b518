#pragma once

#include <cstdint>

// The types of the framework that the event payloads carry. Enumerations
// are declared with their underlying type, so payloads hold them by value;
// classes are only borrowed by the payloads, through pointers. A payload
// that points at a part of a feature is declared in that feature's library.

namespace Dozered::Common::Enum {
enum class BoosterType : int32_t;
enum class CurrencyType : int32_t;
}  // namespace Dozered::Common::Enum

namespace Dozered::Common {
enum class LevelFinishReason : int32_t;
enum class LevelLimitType : int32_t;
enum class LevelType : int32_t;
}  // namespace Dozered::Common

namespace Dozered::Core::Controller {
enum class PurchaseFailReason : int32_t;
}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Config {
class PurchaseInfo;
class UpgradeInfo;
}  // namespace Dozered::Core::Config

namespace engine {
class Component;
}  // namespace engine
