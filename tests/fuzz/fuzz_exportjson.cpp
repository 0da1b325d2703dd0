// Skeletal files come from the asset root. Whatever they hold, parsing,
// building an armature, playing every movement with events and drawing it
// must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/armature.h"
#include "engine/armature_data_manager.h"
#include "engine/autorelease_pool.h"
#include "engine/log.h"
#include "null_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initialiser runs once per process, so the silent log sink is installed on the first
  // input and stays for the rest.
  static bool quiet = [] {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;
  engine::resetDiagnostics();
  engine::ArmatureFileData file;
  if (!engine::parseArmatureFile(std::string_view(reinterpret_cast<const char*>(data), size),
                                 "fuzz.ExportJson", file))
    return 0;
  file.atlases.clear();  // no files to read here
  // The names are copied out first because `file` is moved into the manager below.
  std::vector<std::string> names;
  for (const auto& armature : file.armatures) names.push_back(armature.name);

  auto& manager = engine::ArmatureDataManager::instance();
  manager.addArmatureFileData("fuzz.ExportJson", std::move(file));
  {
    // The pool lives in its own block so that it ends, and lets go of the armatures, before
    // removeAll() drops the data they were built from.
    engine::AutoreleasePool pool;
    NullRenderer renderer;
    int events = 0;
    for (const std::string& name : names) {
      engine::Armature* armature = engine::Armature::create(name);
      if (!armature) continue;
      armature->getAnimation()->setMovementEventCallFunc(
          [&](engine::Armature*, engine::MovementEventType, const std::string&) { ++events; });
      armature->getAnimation()->setFrameEventCallFunc(
          [&](engine::Bone*, const std::string&, int, int) { ++events; });
      // At most 8 movements of 5 steps each, so 40 updates per armature, however many movements a
      // file declares.
      for (int m = 0; m < armature->getAnimation()->getMovementCount() && m < 8; ++m) {
        armature->getAnimation()->playWithIndex(m);
        for (int step = 0; step < 5; ++step) {
          armature->update(0.25f);
          armature->visit(renderer, engine::AffineTransform::identity(), true);
        }
      }
      // Storing to a volatile keeps the size and event count from being optimised away as unused.
      volatile float sink = armature->getContentSize().width + float(events);
      (void)sink;
    }
  }
  // The manager outlives this call, so anything left in it would carry over into the next input.
  manager.removeAll();
  return 0;
}
