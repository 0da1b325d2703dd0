#pragma once
// Every armature file the generator writes for the battle's enemies and
// effects: the file, its atlas, its armature and the recipe that draws it.

#include <string>
#include <vector>

#include "draw/armature_writer.h"

namespace assetgen::monsters {

struct Recipe {
  int kind;              // monster kind 0..22, or -1 for effect armatures
  std::string stem;      // collection picture stem of the kind ("" for effects)
  std::string armature;  // the name the game creates it by
  std::string folder;    // sub-folder of "1024x768 Tiny"
  void (*build)(draw::ArmatureFile& file, draw::Armature& armature);
};

const std::vector<Recipe>& zombieRecipes();  // kinds 0..15 and 22
const std::vector<Recipe>& bossRecipes();    // kinds 16..21
const std::vector<Recipe>& effectRecipes();  // menu worker, gate, drone, atomic bomb

// The file of a recipe is `armature` + ".ExportJson", its atlas `armature` + "0.png/.plist", ...
draw::ArmatureFile buildRecipe(const Recipe& r);
const Recipe* recipeForKind(int kind);

}  // namespace assetgen::monsters
