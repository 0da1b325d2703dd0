// The README gives the main menu's button positions for writing touch
// scripts; they must be where the buttons are.
#include <fstream>
#include <regex>
#include <sstream>

#include "screen_fixture.h"

using namespace screentest;

namespace {

// The rows "| NAME ... | x, y |" (and "x, y and x, y") of the README's button table.
std::vector<std::pair<std::string, std::vector<engine::Vec2>>> readmeButtons() {
  std::ifstream file(std::string(GD_TEST_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  const size_t table = all.find("The main menu's buttons");
  std::vector<std::pair<std::string, std::vector<engine::Vec2>>> rows;
  // A README that cannot be opened reads as empty text and also ends here, with no rows, which the
  // test's count check then reports.
  if (table == std::string::npos) return rows;
  std::istringstream lines(all.substr(table));
  std::string line;
  // The second cell may hold only digits, spaces, commas and the letters of "and", which passes
  // over the heading and ruler rows. A row "| sound and music | 100, 200 and 300, 200 |" yields
  // that name and the points (100, 200) and (300, 200).
  const std::regex row(R"(^\| ([^|]+?) \| ([0-9 ,and]+) \|$)"), point(R"((\d+), (\d+))");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    std::vector<engine::Vec2> at;
    // The iterators below point into this string, so it needs a name and must live as long as the
    // loop.
    const std::string points = m[2];
    for (std::sregex_iterator p(points.begin(), points.end(), point), end; p != end; ++p)
      at.push_back({std::stof((*p)[1]), std::stof((*p)[2])});
    rows.push_back({m[1], at});
  }
  return rows;
}

}  // namespace

TEST_F(ScreenTest, ReadmeGivesWhereTheMainMenuButtonsAre) {
  host_->adReady = true;  // the free-cash button shows only with an advertisement
  startAtMainMenu();
  // The sound and music switches reach the places the README gives only once they are unfolded.
  tapTag(MainMenuScreen::kTagSetting);
  waitSeconds(MainMenuScreen::kSwitchTurnTime + 0.1f);
  // Where a row has two points, the tags must stand in the same order as the points, since they
  // are compared by index.
  const std::pair<const char*, std::vector<int>> tagsByFirstWord[] = {
      {"PLAY", {MainMenuScreen::kTagPlay}},
      {"MONSTERS", {MainMenuScreen::kTagLibrary}},
      {"ABOUT", {MainMenuScreen::kTagAbout}},
      {"HELP", {MainMenuScreen::kTagHelp}},
      {"settings", {MainMenuScreen::kTagSetting}},
      {"sound", {MainMenuScreen::kTagSound, MainMenuScreen::kTagMusic}},
      {"LANE", {MainMenuScreen::kTagSmallAd}},
      {"FREE", {MainMenuScreen::kTagFreeCash}},
  };
  auto rows = readmeButtons();
  // Matching counts make an extra README row fail too, which the search by first word would miss.
  ASSERT_EQ(rows.size(), std::size(tagsByFirstWord));
  for (const auto& [word, tags] : tagsByFirstWord) {
    // Searching backwards from position 0 can match only there, so this asks whether the row's
    // name starts with the word.
    auto row =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first.rfind(word, 0) == 0; });
    ASSERT_NE(row, rows.end()) << word;
    ASSERT_EQ(row->second.size(), tags.size()) << row->first;
    for (size_t i = 0; i < tags.size(); ++i) {
      engine::Node* button = findByTag(running(), tags[i]);
      ASSERT_NE(button, nullptr) << row->first;
      const engine::Vec2 centre = centreOf(button);
      // The README holds whole numbers, so two units of difference are allowed.
      EXPECT_NEAR(row->second[i].x, centre.x, 2) << row->first << " is at " << centre.x << ", " << centre.y;
      EXPECT_NEAR(row->second[i].y, centre.y, 2) << row->first << " is at " << centre.x << ", " << centre.y;
    }
  }
}
