// assetgen: writes the complete asset root from the sources in assets/.
//   assetgen --source DIR --out DIR [--only STEP[,STEP...]] [--contact-sheet DIR [--filter TEXT]]
//   assetgen --motion-sheet DIR [--filter NAME]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "review/motion_sheet.h"
#include "step.h"
#include "ui/contact_sheet.h"

namespace assetgen {

// Parses the command line, then either runs the registered steps that fill the output folder or
// draws review sheets. The step list is shared and lives in a function-local static, so it exists
// at its first use, even during static initialisation. main sorts it by order and takes the first
// mode that fits: listing, motion sheets, contact sheets of an existing output, or a build. A
// build groups the wanted steps by order and finishes each group before it starts the next.
std::vector<Step>& steps() {
  static std::vector<Step> all;
  return all;
}

std::filesystem::path Context::tiny(const std::string& sub) const {
  auto p = out / "1024x768 Tiny";
  return sub.empty() ? p : p / sub;
}

// Compares the whole old content with the new bytes; when they match, the file and its
// modification time stay untouched.
void writeFileIfChanged(const std::filesystem::path& path, const std::string& bytes) {
  {
    // This inner scope closes the reader before the same path is opened for writing.
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream old;
      old << in.rdbuf();
      if (old.str() == bytes) return;
    }
  }
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    std::exit(1);
  }
}

}  // namespace assetgen

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: assetgen --source DIR --out DIR [--only STEP,...] [--list] [--contact-sheet DIR "
               "[--filter TEXT]]\n"
               "       assetgen --motion-sheet DIR [--filter NAME]\n");
}

}  // namespace

int main(int argc, char** argv) {
  assetgen::Context ctx;
  std::string only;
  bool list = false;
  std::string contactDir, contactFilter, motionDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that takes a value but stands last fails its test and falls through to the usage
    // text and status 2.
    if (a == "--source" && i + 1 < argc)
      ctx.source = argv[++i];
    else if (a == "--out" && i + 1 < argc)
      ctx.out = argv[++i];
    else if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (a == "--list")
      list = true;
    else if (a == "--contact-sheet" && i + 1 < argc)
      contactDir = argv[++i];
    else if (a == "--motion-sheet" && i + 1 < argc)
      motionDir = argv[++i];
    else if (a == "--filter" && i + 1 < argc)
      contactFilter = argv[++i];
    else {
      usage();
      return 2;
    }
  }
  auto& all = assetgen::steps();
  // Stable, so steps of equal order keep the sequence they were registered in.
  std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.order < b.order; });
  if (list) {
    for (auto& s : all) std::printf("%d %s\n", s.order, s.name.c_str());
    return 0;
  }
  // Motion sheets are drawn from the recipes themselves, no asset root needed.
  if (!motionDir.empty()) {
    std::printf("%d motion sheets\n", assetgen::review::writeMotionSheets(motionDir, contactFilter));
    return 0;
  }
  // With only --out, the contact sheets show what an earlier run wrote.
  if (!contactDir.empty() && ctx.source.empty() && !ctx.out.empty()) {
    std::printf("%d contact sheets\n", assetgen::ui::writeContactSheets(ctx.out, contactDir, contactFilter));
    return 0;
  }
  if (ctx.source.empty() || ctx.out.empty()) {
    usage();
    return 2;
  }
  std::filesystem::create_directories(ctx.out);

  // The added commas make only whole names match: with "fonts,ui", the name "font" becomes
  // ",font,", which ",fonts,ui," does not contain.
  auto wanted = [&](const std::string& name) {
    if (only.empty()) return true;
    std::string padded = "," + only + ",";
    return padded.find("," + name + ",") != std::string::npos;
  };
  // Steps of one order run side by side; orders run one after another.
  std::map<int, std::vector<const assetgen::Step*>> byOrder;
  for (auto& s : all)
    if (wanted(s.name)) byOrder[s.order].push_back(&s);
  for (auto& [order, group] : byOrder) {
    std::vector<std::thread> threads;
    // Every thread gets the same ctx by reference, so steps of one order must not rely on each
    // other's output.
    for (auto* s : group) threads.emplace_back([s, &ctx] { s->run(ctx); });
    for (auto& t : threads) t.join();
  }
  if (!contactDir.empty())
    std::printf("%d contact sheets\n", assetgen::ui::writeContactSheets(ctx.out, contactDir, contactFilter));
  return 0;
}
