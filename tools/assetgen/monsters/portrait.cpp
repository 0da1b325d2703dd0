#include "monsters/portrait.h"

#include "draw/pose_render.h"
#include "monsters/kinds.h"

namespace assetgen::monsters {

draw::Canvas monsterPortrait(int kind, int width, int height, double margin) {
  draw::Canvas canvas(width, height);
  const Recipe* recipe = recipeForKind(kind);
  if (!recipe) return canvas;
  draw::ArmatureFile file = buildRecipe(*recipe);
  draw::renderPose(file, file.armatures().front(), canvas, margin);
  return canvas;
}

}  // namespace assetgen::monsters
