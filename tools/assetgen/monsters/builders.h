#pragma once
// One function per monster kind that draws the kind's armature: its parts
// and exactly the movements its behaviour plays. The regular walkers are in
// zombies.cpp, the bosses in bosses.cpp and the kinds not built like people
// (the insect, the spider, the lava swarm creature) in creatures.cpp.

#include "draw/armature_writer.h"

namespace assetgen::monsters {

using BuildArmature = void (*)(draw::ArmatureFile& file, draw::Armature& armature);

void buildWorker(draw::ArmatureFile& file, draw::Armature& armature);
void buildSkater(draw::ArmatureFile& file, draw::Armature& armature);
void buildHarley(draw::ArmatureFile& file, draw::Armature& armature);
void buildGoblin(draw::ArmatureFile& file, draw::Armature& armature);
void buildJavelin(draw::ArmatureFile& file, draw::Armature& armature);
void buildCuirass(draw::ArmatureFile& file, draw::Armature& armature);
void buildRambo(draw::ArmatureFile& file, draw::Armature& armature);
void buildMarine(draw::ArmatureFile& file, draw::Armature& armature);
void buildBuffSpeeder(draw::ArmatureFile& file, draw::Armature& armature);
void buildHealer(draw::ArmatureFile& file, draw::Armature& armature);
void buildKamikaze(draw::ArmatureFile& file, draw::Armature& armature);
void buildBug(draw::ArmatureFile& file, draw::Armature& armature);
void buildSpider(draw::ArmatureFile& file, draw::Armature& armature);
void buildDracula(draw::ArmatureFile& file, draw::Armature& armature);
void buildKite(draw::ArmatureFile& file, draw::Armature& armature);
void buildPolice(draw::ArmatureFile& file, draw::Armature& armature);
void buildOrc(draw::ArmatureFile& file, draw::Armature& armature);
void buildBiohazard(draw::ArmatureFile& file, draw::Armature& armature);
void buildNinja(draw::ArmatureFile& file, draw::Armature& armature);
void buildTank(draw::ArmatureFile& file, draw::Armature& armature);
void buildPredator(draw::ArmatureFile& file, draw::Armature& armature);
void buildQueen(draw::ArmatureFile& file, draw::Armature& armature);
void buildLavaSwarm(draw::ArmatureFile& file, draw::Armature& armature);

}  // namespace assetgen::monsters
