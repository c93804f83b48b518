#pragma once

#include <cstdint>

// The types of other subsystems that the event payloads carry. Enumerations
// are declared with their underlying type, so payloads hold them by value;
// classes are only borrowed by the payloads, through pointers.

namespace Dozered::Common::Enum {
enum class AdType : int32_t;
enum class BoosterType : int32_t;
enum class CurrencyType : int32_t;
}  // namespace Dozered::Common::Enum

namespace Dozered::Common {
enum class LevelFinishReason : int32_t;
enum class LevelLimitType : int32_t;
enum class LevelType : int32_t;
}  // namespace Dozered::Common

namespace Dozered::Common::UI {
enum class WindowState : int32_t;
class BaseUI;
class WindowController;
}  // namespace Dozered::Common::UI

namespace Dozered::Common::UI::CommonWindows::RewardView {
class RewardItemView;
}  // namespace Dozered::Common::UI::CommonWindows::RewardView

namespace Dozered::Core::Controller {
enum class PurchaseFailReason : int32_t;
class ActiveBoosterInfo;
}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Config {
class PurchaseInfo;
class UpgradeInfo;
}  // namespace Dozered::Core::Config

namespace Dozered::Core::Starter {
class LoadingStarter;
}  // namespace Dozered::Core::Starter

namespace Dozered::Meta {
class MetaScreen;
}  // namespace Dozered::Meta

namespace Dozered::Kitchen {
class PlaceBase;
}  // namespace Dozered::Kitchen

namespace Dozered::Kitchen::Food {
class FoodModel;
}  // namespace Dozered::Kitchen::Food

namespace Dozered::Kitchen::Visitor {
class VisitorOrderController;
}  // namespace Dozered::Kitchen::Visitor

namespace Dozered::Kitchen::Visitor::Order {
class OrderItemController;
class OrderView;
}  // namespace Dozered::Kitchen::Visitor::Order

namespace Quillfern::AdSystem {
class AdError;
}  // namespace Quillfern::AdSystem

namespace engine {
class Transform;
}  // namespace engine
