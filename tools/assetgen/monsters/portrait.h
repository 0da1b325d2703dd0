#pragma once
// A monster kind's picture drawn from its own armature in the rest pose, for
// the collection cards, the collection's large board and the new-monster
// board, so every portrait matches the enemy on the field.

#include "data/Catalogue.h"
#include "draw/canvas.h"

namespace assetgen::monsters {

draw::Canvas monsterPortrait(TypeOfMonster kind, int width, int height, double margin = 6);

}  // namespace assetgen::monsters
