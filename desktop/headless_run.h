#pragma once
// The headless run of the desktop build: fixed 1/60 s steps, an optional
// touch script, screenshots, until the first of: frame --frames, the script's
// end, the game quitting, or a stop signal.

struct Options;
class AppDelegate;

namespace desktop {

// The process exit status: 0, 1 when the game could not start or a picture
// could not be written, 2 when the script cannot be read.
int runHeadless(AppDelegate& app, const Options& options);

}  // namespace desktop
