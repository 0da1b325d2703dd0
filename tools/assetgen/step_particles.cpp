// The particle systems the game names, each a property list with the common
// emitter keys and a small white-ish texture beside it in
// "1024x768 Tiny/Particles". All are short bursts with a finite duration,
// since the game removes each system when it has finished.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "draw/canvas.h"
#include "step.h"

namespace assetgen {
namespace {

using draw::Canvas;
using draw::Color;
using draw::Paint;
using draw::Style;

struct Rgba {
  double r, g, b, a;
};

// The defaults describe a short burst in all directions, and runParticles overrides just what
// differs per effect. Each variance is the spread either side of its value: a lifespan of 0.6 with
// variance 0.2 means 0.4 to 0.8 seconds.
struct Emitter {
  double duration = 0.2;
  int maxParticles = 30;
  double lifespan = 0.6, lifespanVariance = 0.2;
  double angle = 90, angleVariance = 180;  // degrees, 90 = up
  double speed = 200, speedVariance = 60;
  double gravityX = 0, gravityY = -200;  // y up
  double radialAcceleration = 0, tangentialAcceleration = 0;
  double sourceVarianceX = 8, sourceVarianceY = 8;
  double startSize = 30, startSizeVariance = 8, finishSize = 6, finishSizeVariance = 2;
  double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
  // Channels run from 0 to 1. The default finish has alpha 0, so particles fade out unless an
  // effect says otherwise.
  Rgba start{1, 1, 1, 1}, startVariance{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVariance{0, 0, 0, 0};
  bool additive = true;
};

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// Gathers the entries in a list first, so the keys appear in the file in the order of the calls
// below. Nothing is escaped on the way, so a texture name must not contain XML markup characters
// such as & or <.
std::string plistText(const Emitter& e, const std::string& texture) {
  std::vector<std::pair<std::string, std::string>> entries;  // key, value element
  auto real = [&](const char* key, double v) { entries.emplace_back(key, "<real>" + number(v) + "</real>"); };
  auto integer = [&](const char* key, int v) {
    entries.emplace_back(key, "<integer>" + std::to_string(v) + "</integer>");
  };
  auto colour = [&](const std::string& prefix, const Rgba& c) {
    // The joined key is a temporary string that lives until the call returns. That is long enough,
    // because real copies it into the list.
    real((prefix + "Red").c_str(), c.r);
    real((prefix + "Green").c_str(), c.g);
    real((prefix + "Blue").c_str(), c.b);
    real((prefix + "Alpha").c_str(), c.a);
  };
  integer("emitterType", 0);
  real("duration", e.duration);
  integer("maxParticles", e.maxParticles);
  real("particleLifespan", e.lifespan);
  real("particleLifespanVariance", e.lifespanVariance);
  real("angle", e.angle);
  real("angleVariance", e.angleVariance);
  real("speed", e.speed);
  real("speedVariance", e.speedVariance);
  real("gravityx", e.gravityX);
  real("gravityy", e.gravityY);
  real("radialAcceleration", e.radialAcceleration);
  // The variance keys exist in a short and a long spelling; both are written
  // so either reading finds them.
  real("radialAccelVariance", 0);
  real("radialAccelerationVariance", 0);
  real("tangentialAcceleration", e.tangentialAcceleration);
  real("tangentialAccelVariance", 0);
  real("tangentialAccelerationVariance", 0);
  real("sourcePositionx", 0);
  real("sourcePositiony", 0);
  real("sourcePositionVariancex", e.sourceVarianceX);
  real("sourcePositionVariancey", e.sourceVarianceY);
  real("startParticleSize", e.startSize);
  real("startParticleSizeVariance", e.startSizeVariance);
  real("finishParticleSize", e.finishSize);
  real("finishParticleSizeVariance", e.finishSizeVariance);
  real("rotationStart", e.rotationStart);
  real("rotationStartVariance", e.rotationStartVariance);
  real("rotationEnd", e.rotationEnd);
  real("rotationEndVariance", e.rotationEndVariance);
  colour("startColor", e.start);
  colour("startColorVariance", e.startVariance);
  colour("finishColor", e.finish);
  colour("finishColorVariance", e.finishVariance);
  integer("blendFuncSource", 770);
  // Additive particles brighten where they overlap, which suits sparks and stars. The dollar coins
  // turn this off to keep their own colours.
  integer("blendFuncDestination", e.additive ? 1 : 771);
  // The emitters here are described by speed and gravity, so the radius and orbit keys are written
  // as plain zeros.
  real("maxRadius", 0);
  real("maxRadiusVariance", 0);
  real("minRadius", 0);
  real("rotatePerSecond", 0);
  real("rotatePerSecondVariance", 0);
  entries.emplace_back("textureFileName", "<string>" + texture + "</string>");

  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : entries) out << "  <key>" << key << "</key>" << value << "\n";
  out << "</dict>\n</plist>\n";
  return out.str();
}

// A soft glint: a round glow with a four-pointed sparkle, white so the
// emitter's colours tint it.
Canvas glint() {
  Canvas c(32, 32);
  // Radius 15 around the centre of a 32 pixel square leaves a clear pixel at the border, and the
  // sparkle's points stop at 1 and 31 for the same margin.
  c.circle(
      16, 16, 15,
      Style::fillOnly(Paint::radial(
          {16, 16}, 0, 15,
          {{0, Color::hex(0xffffff)}, {0.35, Color::hex(0xffffff, 0.7)}, {1, Color::hex(0xffffff, 0)}})));
  c.polygon({{16, 1}, {18, 14}, {31, 16}, {18, 18}, {16, 31}, {14, 18}, {1, 16}, {14, 14}},
            Style::fillOnly(Color::hex(0xffffff, 0.9)));
  return c;
}

Canvas dollar() {
  Canvas c(48, 48);
  c.circle(24, 24, 21, {Paint::ball({24, 24}, 21, Color::hex(0x3cc84a)), draw::palette::outline, 3});
  c.text("$", 24, 25,
         {.size = 30, .fill = Color::hex(0xf4ffe8), .outline = Color::hex(0x145a1c), .outlineWidth = 2});
  return c;
}

Canvas star() {
  Canvas c(48, 48);
  c.circle(24, 24, 23,
           Style::fillOnly(Paint::radial({24, 24}, 0, 23,
                                         {{0, Color::hex(0xffffff, 0.8)}, {1, Color::hex(0xffffff, 0)}})));
  std::vector<draw::Point> points;
  // Ten corners, 36 degrees apart, alternate between radius 20 and radius 8 to form five points.
  // The start angle of -90 degrees puts the first corner straight up, at (24, 5), because y grows
  // downwards on the canvas.
  for (int k = 0; k < 10; ++k) {
    double a = -3.14159265 / 2 + k * 3.14159265 / 5, r = k % 2 ? 8 : 20;
    points.push_back({24 + r * std::cos(a), 25 + r * std::sin(a)});
  }
  c.polygon(points, {Color::hex(0xffffff), Color::hex(0xfff0b0), 1.5});
  return c;
}

// For each effect the texture's file name appears twice, once as the picture written and once
// inside the property list. The two must agree, or the list points to a picture that is not there.
void runParticles(const Context& ctx) {
  auto folder = ctx.tiny("Particles");

  // A picked-up item: a quick spray of golden sparks.
  Emitter coin;
  coin.duration = 0.15, coin.maxParticles = 80;  // rate = max / lifespan: about 24 coins in the burst
  // Lifespan also sets how many particles appear. The burst emits 80 / 0.5 * 0.15 = 24; doubling
  // the lifespan alone would halve that to 12, so maxParticles has to grow with it. The last spark
  // is gone after at most 0.15 + 0.5 + 0.2 = 0.85 seconds.
  coin.lifespan = 0.5, coin.speed = 220, coin.speedVariance = 80, coin.gravityY = -300;
  coin.startSize = 28, coin.finishSize = 4;
  coin.start = {1, 0.9, 0.35, 1}, coin.startVariance = {0, 0.1, 0.15, 0}, coin.finish = {1, 0.55, 0.1, 0};
  writeFileIfChanged(folder / "particle_collect_coin.png", glint().png());
  writeFileIfChanged(folder / "particle_collect_coin.plist", plistText(coin, "particle_collect_coin.png"));

  // Cash picked up: a few dollar coins floating up and fading.
  Emitter cash;
  cash.duration = 0.3, cash.maxParticles = 40;  // about 12 dollar signs
  // A spread of 35 around the default 90 degrees keeps the coins between 55 and 125, so they rise.
  // The other two effects keep the default 180 and spray all round.
  cash.lifespan = 1.0, cash.angleVariance = 35, cash.speed = 150, cash.speedVariance = 40,
  cash.gravityY = -120;
  cash.startSize = 40, cash.finishSize = 28;
  // Starting tilts fall between -30 and 0 degrees and final ones between 0 and 30, so a sign rocks
  // gently across upright and stays readable.
  cash.rotationStart = -15, cash.rotationStartVariance = 15, cash.rotationEnd = 15,
  cash.rotationEndVariance = 15;
  // The start colour stays at the default white, so the green drawn into the texture is left
  // untinted.
  cash.additive = false;
  writeFileIfChanged(folder / "symbol_dollar.png", dollar().png());
  writeFileIfChanged(folder / "symbol_dollar.plist", plistText(cash, "symbol_dollar.png"));

  // A star landing on the result board: spinning stars thrown out all round.
  Emitter burst;
  burst.duration = 0.1, burst.maxParticles = 250;  // about 36 stars
  burst.lifespan = 0.7, burst.lifespanVariance = 0.25, burst.speed = 260, burst.speedVariance = 90,
  burst.gravityY = -150;
  burst.startSize = 34, burst.startSizeVariance = 10, burst.finishSize = 6, burst.finishSizeVariance = 4;
  // Any starting angle is possible, and the end lies between 180 and 540 degrees, so the stars
  // turn at different rates and do not spin in step.
  burst.rotationStartVariance = 180, burst.rotationEnd = 360, burst.rotationEndVariance = 180;
  burst.start = {1, 0.95, 0.5, 1}, burst.startVariance = {0, 0.05, 0.2, 0}, burst.finish = {1, 0.5, 0.1, 0};
  writeFileIfChanged(folder / "starExplosion.png", star().png());
  writeFileIfChanged(folder / "starExplosion.plist", plistText(burst, "starExplosion.png"));
}

}  // namespace
// Order 20 means this step may run beside the other drawing and sound steps; it makes its own
// textures and needs nothing from them.
ASSETGEN_STEP(particles, "particles", 20, runParticles);
}  // namespace assetgen
