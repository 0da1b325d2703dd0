#pragma once
// Every armature file the generator writes for the battle's enemies and
// effects. A monster kind's file, armature and picture names come from the
// game's record of the kind (data/MonsterKinds.h); how it is drawn is here,
// in one entry per kind.

#include <cstdint>
#include <string>
#include <vector>

#include "data/MonsterKinds.h"
#include "draw/armature_writer.h"
#include "monsters/builders.h"

namespace assetgen::monsters {

// How a monster kind is drawn: its armature and the tint behind it on the
// collection cards.
struct KindArt {
  TypeOfMonster kind;
  BuildArmature build;
  uint32_t portraitTint;
};

const KindArt& kindArt(TypeOfMonster kind);

struct Recipe {
  std::string armature;  // the name the game creates it by
  std::string folder;    // sub-folder of "1024x768 Tiny"
  BuildArmature build;
};

// The kind's armature, named by its record, in the "Monsters" folder.
Recipe kindRecipe(TypeOfMonster kind);
const std::vector<Recipe>& effectRecipes();  // menu worker, gate, drone, atomic bomb

// The file of a recipe is `armature` + ".ExportJson", its atlas `armature` + "0.png/.plist", ...
draw::ArmatureFile buildRecipe(const Recipe& r);

}  // namespace assetgen::monsters
