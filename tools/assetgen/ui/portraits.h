#pragma once
#include <string>
// Monster cards of the collection, its large board and the new-monster board:
// the kind drawn from its own armature on a framed card in its own tint (a
// red frame for bosses), with its name on the small collection card.

#include "data/Catalogue.h"
#include "draw/canvas.h"

namespace assetgen::ui {

// `name` is printed under the picture; an empty one prints nothing.
void monsterPortrait(draw::Canvas& c, TypeOfMonster kind, const std::string& name = {});

}  // namespace assetgen::ui
