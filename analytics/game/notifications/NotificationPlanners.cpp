/*
 * Plans local notifications for timed events, sales, the free chest and refilled lives. The
 * planners keep no record of what they scheduled; they hand times to the NotificationsController.
 * Schedules are queried in UTC while the controller is given device-local times, so ToUtc converts
 * the window on the way in and DeviceClock::ToLocal the results on the way out.
 */
#include "analytics/game/notifications/NotificationPlanners.h"

#include "analytics/game/notifications/NotificationsController.h"
#include "core/state/GameState.h"
#include "economy/controller/EnergyController.h"
#include "shop/controller/FreebieController.h"
#include "shop/controller/PurchasesController.h"
#include "shop/offers/SalesSubController.h"

namespace Dozered::Notifications {

using Core::Controller::State::NotificationsController;

namespace {

// The UTC form of a device-local time of the planning run.
DateTime ToUtc(DateTime local, NotificationsController& controller) {
    // The difference between the two clocks is the negative zone offset: at 12:00 local and 10:00
    // UTC it is minus two hours, so 15:00 local becomes 13:00 UTC.
    return local + (controller.DeviceTimeUtc() - controller.DeviceTime());
}

}  // namespace

void TimedEventNotificationPlanner::PlanNotifications(DateTime now, DateTime futureCutoff, NotificationsController& controller) {
    if (!_schedule) return;
    for (const TimedEvent& event : _schedule->GetEventsForTimeRange(ToUtc(now, controller), ToUtc(futureCutoff, controller))) {
        const DateTime start = DeviceClock::ToLocal(event.Start);
        // The range also returns events that are already running; these are left to the end-only
        // part below, as their start has passed.
        if (start > now) controller.ScheduleAllEventNotifications(_type, start, DeviceClock::ToLocal(event.End));
    }
    if (!_schedule->IsEventActive()) return;
    const auto end = _schedule->ActiveEventEnd();
    // The end may be unknown or already over, and then nothing is scheduled.
    if (end && DeviceClock::ToLocal(*end) > now) controller.ScheduleEndEventNotifications(_type, DeviceClock::ToLocal(*end));
}

void OfferNotificationPlanner::PlanNotifications(DateTime now, DateTime futureCutoff, NotificationsController& controller) {
    auto* sales = controller.Owner().Require<Core::Controller::PurchasesController>().SalesSubController();
    if (!sales) return;
    for (const auto& sale : sales->GetValidSalesForTimeRange(ToUtc(now, controller), ToUtc(futureCutoff, controller))) {
        if (!sale) continue;
        controller.ScheduleAllEventNotifications(NotificationType::Offer, DeviceClock::ToLocal(sales->GetStartTime(*sale)),
                                                 DeviceClock::ToLocal(sales->GetEndTime(*sale)));
    }
    // Sales on show have begun, so only their end is planned, and only for those that carry the
    // notification flag.
    for (const std::string& name : sales->GetVisibleSales()) {
        const auto sale = sales->GetSaleInfo(name);
        if (!sale || !sale->PushNotification) continue;
        controller.ScheduleEndEventNotifications(NotificationType::Offer, DeviceClock::ToLocal(sales->GetEndTime(*sale)));
    }
}

void FreebieNotificationPlanner::PlanNotifications(DateTime, DateTime, NotificationsController& controller) {
    auto& freebie = controller.Owner().Require<Core::Controller::FreebieController>();
    // A chest that is ready has no later moment to announce.
    if (!freebie.AllowPushNotification() || !freebie.IsActive() || freebie.IsRewardReadyToClaim()) return;
    controller.ScheduleEventNotification(NotificationType::Freebie, NotificationTriggerType::Started,
                                         DeviceClock::ToLocal(freebie.NextRewardTime()));
}

void GameplayNotificationsSubWatcher::PlanEnergyRestoreNotifications(NotificationsController& controller) {
    const auto& energy = controller.Owner().Require<Core::Controller::EnergyController>();
    // Neither endless nor full lives have a refill time to wait for.
    if (energy.IsEndlessEnergy() || energy.IsMaxEnergy()) return;
    const auto untilFull = std::chrono::duration_cast<DateTime::duration>(energy.GetFullEnergyDeliveryTime().Span());
    // The remaining time is added to the device's clock: 40 minutes left at 18:00 plans the
    // notification for 18:40.
    controller.ScheduleEventNotification(NotificationType::LifeRestoredAll, NotificationTriggerType::Ended,
                                         controller.DeviceTime() + untilFull);
}

}  // namespace Dozered::Notifications
