/*
 * Checks how names are turned into files: by the order of the search paths, then by the asset
 * root, with the answers cached. A temporary folder is laid out like an asset tree, and the text
 * in each file tells which copy was picked when two share a name. The lookup is one instance for
 * the whole process, so TearDown() has to clear its paths and root for the tests that follow.
 */
#include "engine/file_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write("1024x768 Tiny/UI/button.png", "from UI");
    write("1024x768 Tiny/UI/UI_Common/button.png", "from UI_Common");
    write("1024x768 Tiny/UI/UI_Common/only_common.png", "common");
    write("1024x768 Tiny/Monsters/boss/skin.png", "skin");
    write("1024x768 Tiny/Data/table.dat", "wrong place");
    write("Data/Waves/World0/Level0.csv", "waves");
    write("secret.txt", "outside the search paths");
    lookup().setAssetRoot(root_.string());
    lookup().setSearchPaths({"1024x768 Tiny", "1024x768 Tiny/Monsters", "1024x768 Tiny/UI", "Data",
                             "1024x768 Tiny/UI/UI_Common", "Sounds"});
  }
  void TearDown() override {
    lookup().setSearchPaths({});
    lookup().setAssetRoot("");
  }

  void write(const std::string& relative, const std::string& content) { root_.write(relative, content); }
  std::string read(std::string_view name) {
    std::string out = "unchanged";
    bool found = lookup().readFile(name, out);
    return found ? out : "<none:" + out + ">";
  }
  static FileLookup& lookup() { return FileLookup::instance(); }

  testsupport::TempDir root_{"gd-lookup"};
};

TEST_F(FileLookupTest, ResolvesNamesByPriorityThenTheRoot) {
  struct Case {
    const char* name;
    const char* content;
  } cases[] = {
      {"button.png", "from UI"},  // UI comes before UI_Common
      {"only_common.png", "common"},
      {"boss/skin.png", "skin"},                  // a sub-path under a search path
      {"Data/Waves/World0/Level0.csv", "waves"},  // only through the root itself
      {"secret.txt", "outside the search paths"},
      {"table.dat", "<none:>"},  // "1024x768 Tiny/Data" is no search path
      {"missing.png", "<none:>"},
      {"", "<none:>"},
      {"../secret.txt", "<none:>"},
      {"boss/../../UI/button.png", "<none:>"},
  };
  // Both names with ".." would lead to real files: from "1024x768 Tiny/Monsters",
  // "boss/../../UI/button.png" is the button in UI. They are refused for the dots, not because
  // nothing is there.
  for (const Case& c : cases) EXPECT_EQ(read(c.name), c.content) << c.name;
}

TEST_F(FileLookupTest, AbsolutePathsAndPlainReads) {
  std::string absolute = (root_ / "secret.txt").string();
  EXPECT_EQ(lookup().fullPathFor(absolute), absolute);
  EXPECT_EQ(lookup().fullPathFor((root_ / "nothing.txt").string()), "");
  std::string out;
  EXPECT_TRUE(FileLookup::readPath(absolute, out));
  EXPECT_EQ(out, "outside the search paths");
  // `out` still holds the text of the read before, so the next check proves that a failure empties
  // it.
  EXPECT_FALSE(FileLookup::readPath(root_.string(), out));  // a folder is not a file
  EXPECT_TRUE(out.empty());
}

// A root given relative to the working folder (as on a command line): the
// path a name resolves to resolves again to itself.
TEST_F(FileLookupTest, ARelativeRootGivesPathsThatResolveAgain) {
  const fs::path before = fs::current_path();
  fs::current_path(root_.path().parent_path());
  lookup().setAssetRoot(root_.path().filename().string());
  // Leaves the folder the root was relative to. A root stored as given would now be looked for
  // under "/" and miss.
  fs::current_path("/");
  const std::string path = lookup().fullPathFor("button.png");
  EXPECT_EQ(read("button.png"), "from UI");
  EXPECT_EQ(lookup().fullPathFor(path), path);
  fs::current_path(before);
}

TEST_F(FileLookupTest, CachesAnswersUntilThePathsOrRootChange) {
  EXPECT_EQ(read("button.png"), "from UI");
  EXPECT_EQ(lookup().fullPathFor("late.png"), "");
  write("1024x768 Tiny/UI/late.png", "late");
  fs::remove(root_ / "1024x768 Tiny/UI/button.png");
  EXPECT_EQ(lookup().fullPathFor("late.png"), "");  // the miss is remembered
  EXPECT_NE(lookup().fullPathFor("button.png"), "");

  // Setting the very same list is enough to drop the remembered answers, both the miss for
  // late.png and the hit for the deleted button.
  lookup().setSearchPaths(lookup().searchPaths());
  EXPECT_EQ(read("late.png"), "late");
  EXPECT_EQ(read("button.png"), "from UI_Common");

  lookup().setSearchPaths({"1024x768 Tiny/UI/UI_Common", "1024x768 Tiny/UI"});
  write("1024x768 Tiny/UI/button.png", "from UI");
  EXPECT_EQ(read("button.png"), "from UI_Common");  // the new order wins
  lookup().setAssetRoot((root_ / "Data").string());
  EXPECT_EQ(read("Waves/World0/Level0.csv"), "waves");
}

}  // namespace
