#pragma once

namespace QF::Auth::BrainCloud {

// Silent: the platform's automatic sign-in; Manual: started by the player, may show a dialog.
enum class LoginType { Silent = 0, Manual = 1 };

}  // namespace QF::Auth::BrainCloud
