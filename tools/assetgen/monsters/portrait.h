#pragma once
// A monster kind's picture drawn from its own armature in the rest pose, for
// the collection cards, the collection's large board and the new-monster
// board, so every portrait matches the enemy on the field.

#include "draw/canvas.h"

namespace assetgen::monsters {

// Kind 0..22; an unknown kind gives a transparent canvas.
draw::Canvas monsterPortrait(int kind, int width, int height, double margin = 6);

}  // namespace assetgen::monsters
