/*
 * Draws a monster kind into a new canvas by posing its armature, which is built on the first
 * request and then kept for the rest of the run.
 */
#include "monsters/portrait.h"

#include <map>
#include <memory>
#include <mutex>

#include "draw/pose_render.h"
#include "monsters/kinds.h"

namespace assetgen::monsters {

namespace {

// A kind is drawn on several cards; its armature is built once.
draw::ArmatureFile* builtKind(TypeOfMonster kind) {
  static std::mutex mutex;
  static std::map<TypeOfMonster, std::unique_ptr<draw::ArmatureFile>> built;
  // Held during the build too, so two threads asking for one kind cannot build it twice.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = built.find(kind);
  if (it != built.end()) return it->second.get();
  return built.emplace(kind, std::make_unique<draw::ArmatureFile>(buildRecipe(kindRecipe(kind))))
      .first->second.get();
}

}  // namespace

draw::Canvas monsterPortrait(TypeOfMonster kind, int width, int height, double margin) {
  draw::Canvas canvas(width, height);
  draw::ArmatureFile* file = builtKind(kind);
  draw::renderPose(*file, file->armatures().front(), canvas, margin);
  return canvas;
}

}  // namespace assetgen::monsters
