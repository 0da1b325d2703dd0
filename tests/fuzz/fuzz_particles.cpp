// Particle files come from the asset root. Any property list must give a
// configuration or a refusal, and an emitter built from it must run and
// draw within its particle limit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/autorelease_pool.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/plist.h"
#include "null_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;
  engine::resetDiagnostics();
  engine::Value plist =
      engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
  engine::ParticleConfig config;
  if (!engine::readParticleConfig(plist, "fuzz.plist", config)) return 0;
  engine::AutoreleasePool pool;
  engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(config, nullptr);
  NullRenderer renderer;
  for (int step = 0; step < 30 && system; ++step) {
    system->update(1 / 30.f);
    system->visit(renderer, engine::AffineTransform::identity(), true);
    if (system->getParticleCount() > engine::ParticleSystem::kMaxParticles) __builtin_trap();
  }
  return 0;
}
