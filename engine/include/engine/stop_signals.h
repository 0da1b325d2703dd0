#pragma once
// SIGINT and SIGTERM as a request to stop: the runners end the run between
// two frames, as closing the window does, instead of the process dying in
// the middle of a frame or a store write. A repeat within a few seconds of
// the first (`timeout` signals the process and then its group) changes
// nothing; a later one, while the first is still being handled, ends the
// process at once (a stuck run can still be interrupted).

namespace engine {

// Replaces the default action of SIGINT and SIGTERM; calling it again does
// nothing more. Only processes that run the game call it, never tests.
void installStopSignals();
// Whether a stop signal arrived since the process started.
bool stopRequested();

}  // namespace engine
