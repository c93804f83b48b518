#pragma once

#include <cstdint>

#include "auth/braincloud/IRemoteState.h"
#include "core/state/StateData.h"

namespace Dozered::Account::Cloud {

// The cloud copy of the game state: a save document as the back-end keeps it
// under "Main". It is read like a save file (records this build does not keep
// dropped, older records migrated, a document from a newer client refused), and
// bounded: a copy with more records than engine::InputLimits allows is refused.
class CloudStateData : public Core::State::StateData, public QF::Auth::BrainCloud::IRemoteState {
public:
    int32_t ClientVersion() const override;
};

// Throws for a copy that is no save document this build may use.
void from_json(const QF::Utils::Serializers::Json& json, CloudStateData& data);

}  // namespace Dozered::Account::Cloud
