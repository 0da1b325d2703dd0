#pragma once
// Enemies that are not built like people: the insect, the spider on its
// thread and the lava swarm creature. Their bones keep the humanoid names
// (root, body, head, arms, legs) so the shared motions drive them too.

#include "draw/armature_writer.h"

namespace assetgen::monsters {

void buildBug(draw::ArmatureFile& file, draw::Armature& armature);
void buildSpider(draw::ArmatureFile& file, draw::Armature& armature);
void buildLavaSwarm(draw::ArmatureFile& file, draw::Armature& armature);

}  // namespace assetgen::monsters
