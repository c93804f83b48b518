#pragma once

namespace Dozered::Context {

// Drops HearthmereContext's one-time setup (version, logger with the crash
// reporter, device storage): the next read makes it anew, as a new process
// would. For tests, between one test and the next.
void ResetHearthmereContextSetUpForTests();

}  // namespace Dozered::Context
