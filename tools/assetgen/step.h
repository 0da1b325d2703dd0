#pragma once
// The generator is a list of independent steps (tables, pictures, armatures,
// fonts, particles, sounds, credits). Each step registers itself from its own
// file, so a step is added without touching the driver.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Context {
  std::filesystem::path source;  // the repository's assets/ folder
  std::filesystem::path out;     // the asset root being written
  // "1024x768 Tiny/<sub>" under the output root, created on demand.
  std::filesystem::path tiny(const std::string& sub = "") const;
  std::filesystem::path data() const { return out / "Data"; }
  std::filesystem::path dataTexture() const { return out / "DataTexture"; }
  std::filesystem::path sounds() const { return out / "Sounds"; }
};

struct Step {
  std::string name;
  int order;  // lower runs first; steps of equal order may run in parallel
  std::function<void(const Context&)> run;
};

std::vector<Step>& steps();

struct StepRegistrar {
  StepRegistrar(std::string name, int order, std::function<void(const Context&)> run) {
    steps().push_back({std::move(name), order, std::move(run)});
  }
};

// Writes `bytes` to `path` only when the content differs, creating folders;
// keeps timestamps stable so dependent build steps do not rerun.
void writeFileIfChanged(const std::filesystem::path& path, const std::string& bytes);

}  // namespace assetgen

#define ASSETGEN_STEP(ident, name, order, fn) \
  static ::assetgen::StepRegistrar ident##_registrar(name, order, fn)
