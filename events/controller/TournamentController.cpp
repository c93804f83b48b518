#include "events/controller/TournamentController.h"

namespace Dozered::Core::Controller {

TournamentController::TournamentController(Core::State::GameState& owner, TimeController& time,
                                           ProgressController& progress, PlayerInfoController& playerInfo,
                                           DefsController& defs, ArcheologyEventController& archeology)
    : BaseStateController(owner),
      _time(&time),
      _progress(&progress),
      _playerInfo(&playerInfo),
      _defs(&defs),
      _archeology(&archeology) {}

}  // namespace Dozered::Core::Controller
