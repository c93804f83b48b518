#pragma once

namespace Dozered::Events {

// The camera's aspect was set anew (the aspect utility fires it when told to).
struct CameraHasChanged {};

}  // namespace Dozered::Events
