#pragma once
// Monster cards of the collection and the new-monster board: a framed head
// in the kind's own colour with its name, a crown for bosses.

#include "draw/canvas.h"

namespace assetgen::ui {

void monsterPortrait(draw::Canvas& c, int kind, bool withName);

}  // namespace assetgen::ui
