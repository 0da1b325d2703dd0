// Writes every enemy and effect armature (.ExportJson with its atlas pages).
#include "monsters/kinds.h"
#include "step.h"

namespace {

// Builds the armature afresh and writes it below the recipe's own folder.
void writeRecipe(const assetgen::Context& ctx, const assetgen::monsters::Recipe& recipe) {
  assetgen::draw::ArmatureFile file = assetgen::monsters::buildRecipe(recipe);
  file.write(ctx.tiny(recipe.folder));
}

// Both steps walk the same table and split it by the boss flag, so a kind added there is written
// by exactly one of them.
void writeKinds(const assetgen::Context& ctx, bool bosses) {
  for (const MonsterKindInfo& info : kMonsterKinds)
    if (info.boss == bosses) writeRecipe(ctx, assetgen::monsters::kindRecipe(info.kind));
}

}  // namespace

ASSETGEN_STEP(monsters, "monsters", 20, [](const assetgen::Context& ctx) { writeKinds(ctx, false); });
// The effect armatures are written here, after the bosses.
ASSETGEN_STEP(bosses, "bosses", 20, [](const assetgen::Context& ctx) {
  writeKinds(ctx, true);
  for (const auto& recipe : assetgen::monsters::effectRecipes()) writeRecipe(ctx, recipe);
});
