// Writes every enemy and effect armature (.ExportJson with its atlas pages).
#include "monsters/kinds.h"
#include "step.h"

namespace {

void writeAll(const assetgen::Context& ctx, const std::vector<assetgen::monsters::Recipe>& recipes) {
  for (const auto& r : recipes) {
    assetgen::draw::ArmatureFile file = assetgen::monsters::buildRecipe(r);
    file.write(ctx.tiny(r.folder));
  }
}

}  // namespace

ASSETGEN_STEP(monsters, "monsters", 20,
              [](const assetgen::Context& ctx) { writeAll(ctx, assetgen::monsters::zombieRecipes()); });
ASSETGEN_STEP(bosses, "bosses", 20, [](const assetgen::Context& ctx) {
  writeAll(ctx, assetgen::monsters::bossRecipes());
  writeAll(ctx, assetgen::monsters::effectRecipes());
});
