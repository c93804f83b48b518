/*
 * Finds the first place of a group and sets cooking speed through helpers that accept null, so the
 * result of a look-up can be passed straight to SetSpeed.
 */
#pragma once

#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/PlaceGroup.h"

// Small look-ups and speed changes the kitchen tutorials share.
namespace Dozered::Tutorial::Handler::Implementation::Staging {

inline Kitchen::BaseDozeredPlace* FirstDozeredPlace(Kitchen::DozeredPlaceGroup* group) {
    return group && !group->FryPlaces.empty() ? group->FryPlaces.front() : nullptr;
}

inline Kitchen::FoodPlace* FirstPlace(Kitchen::PlaceGroup* group) {
    // A missing group and a group with no available place both give null.
    if (!group) return nullptr;
    const auto places = group->AvailablePlaces();
    return places.empty() ? nullptr : places.front();
}

inline void SetSpeed(Kitchen::DozeredPlaceGroup* group, float speed) {
    if (group) group->SetDozeredTimeMultiplier(speed);
}

// The two overloads differ only in pointer type, so a bare nullptr argument would be ambiguous.
inline void SetSpeed(Kitchen::BaseDozeredPlace* place, float speed) {
    if (place) place->SetDozeredTimeMultiplier(speed);
}

}  // namespace Dozered::Tutorial::Handler::Implementation::Staging
