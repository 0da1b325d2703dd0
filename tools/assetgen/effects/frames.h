#pragma once
// Frame-animation looks: each draws frame i of n (t = i / (n - 1)) of one
// kind of effect, so a sheet of n frames plays it once.

#include "draw/canvas.h"

namespace assetgen::effects {

enum class Look {
  Burst,   // flash and ring, debris flying out
  Splash,  // droplets thrown out
  Slash,   // a cut streak that opens and fades
  Flame,   // a licking flame tongue
  Bolt,    // a jagged electric bolt
  Casing,  // a spent shell turning over
  Spark,   // a muzzle puff of sparks
  Beam,    // a horizontal beam section
  Ball,    // a glowing ball that pulses
  Bubble,  // a wobbling bubble
  Shield,  // a dome of force that shimmers
  Rise,    // symbols rising and fading (buffs)
  Glory,   // rays and a word (level up, unlock)
  Bomb,    // a round black bomb whose fuse sparks
};

struct EffectLook {
  Look look;
  draw::Color color;
  const char* word = "";  // Glory and Rise: what is written or drawn
};

void drawFrame(draw::Canvas& c, const EffectLook& look, int i, int n);

}  // namespace assetgen::effects
