#pragma once
// --unlock-all: a development start on the store in use with every weapon
// unlocked at its top level and full of ammunition (and the player at the
// level the tray offers them all from), the gate at its top level and every
// level open, all saved as the game itself saves them.

namespace desktop {

// Needs the progress store open; reads the tables through the game's search
// paths over the asset root already set.
void unlockAll();

// --move-on: the given stage (0-based) opened and made the current one, with
// its waves loaded, as choosing it on the map does; one save moment.
void openStage(int world, int level);

}  // namespace desktop
