#pragma once
// Monster cards of the collection, its large board and the new-monster board:
// the kind drawn from its own armature on a framed card in its own tint (a
// red frame for bosses), with its name on the small collection card.

#include "data/Catalogue.h"
#include "draw/canvas.h"

namespace assetgen::ui {

void monsterPortrait(draw::Canvas& c, TypeOfMonster kind, bool withName);

}  // namespace assetgen::ui
