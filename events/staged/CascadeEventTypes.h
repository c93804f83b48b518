#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/util/EnumDescription.h"

namespace QF::CascadeEvent {

// Why the last start check of an event failed, or None when it may start.
enum class StartFailReason : int32_t {
    Unknown = 0,
    None = 1,
    NotEnoughProgress = 2,
    HasAlreadyActiveEvent = 3,
    StartTimeInFuture = 4,
    EndTimeInPast = 5,
    ResourcesNotReady = 6,
};

constexpr auto DescribeEnum(StartFailReason) {
    using R = StartFailReason;
    return Utils::Enums::EnumDescription<R, 7>{"StartFailReason",
                                               {{{R::Unknown, "Unknown"},
                                                 {R::None, "None"},
                                                 {R::NotEnoughProgress, "NotEnoughProgress"},
                                                 {R::HasAlreadyActiveEvent, "HasAlreadyActiveEvent"},
                                                 {R::StartTimeInFuture, "StartTimeInFuture"},
                                                 {R::EndTimeInPast, "EndTimeInPast"},
                                                 {R::ResourcesNotReady, "ResourcesNotReady"}}}};
}

// How an event ended: no longer configured, out of time, every stage done, by a
// developer, or its art neither loaded nor downloaded.
enum class CascadeEventFinishReason : int32_t {
    None = 0,
    Config = 1,
    Time = 2,
    Victory = 3,
    Cheat = 4,
    Resources = 5,
};

constexpr auto DescribeEnum(CascadeEventFinishReason) {
    using R = CascadeEventFinishReason;
    return Utils::Enums::EnumDescription<R, 6>{"CascadeEventFinishReason",
                                               {{{R::None, "None"},
                                                 {R::Config, "Config"},
                                                 {R::Time, "Time"},
                                                 {R::Victory, "Victory"},
                                                 {R::Cheat, "Cheat"},
                                                 {R::Resources, "Resources"}}}};
}

constexpr std::string_view FinishReasonName(CascadeEventFinishReason reason) {
    return Utils::Enums::MemberName(reason);
}

// A position in an event: the stage and the items collected inside it.
struct CascadeEventProgress {
    int32_t Stage = 0;
    int32_t ItemsCount = 0;

    friend bool operator==(const CascadeEventProgress&, const CascadeEventProgress&) = default;
};

struct StartCheckResult {
    std::string EventId;
    StartFailReason Reason = StartFailReason::Unknown;
};

}  // namespace QF::CascadeEvent
