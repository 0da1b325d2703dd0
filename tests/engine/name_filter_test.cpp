// The name filter in front of the sprite-frame cache: never a wrong "not
// held", few wrong "perhaps" among names that differ only in their numbers.
#include "engine/name_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// As the generator names animation frames: the same stem, numbered.
std::vector<std::string> numberedNames(const std::string& stem, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(i) + ".png");
  return names;
}

TEST(NameFilter, EveryNameAddedIsHeldWhateverItsLength) {
  engine::NameFilter filter;
  const std::vector<std::string> names{"",
                                       "a",
                                       std::string("ab\0c", 4),  // zero bytes in the name
                                       "1234567",
                                       "12345678",
                                       "123456789",
                                       "boom_ninja_00.png",
                                       "shield_normal_ultimate_05.png",
                                       std::string(300, 'x')};
  for (const std::string& name : names) filter.add(name);
  for (const std::string& name : names) EXPECT_TRUE(filter.mayHold(name)) << '"' << name << '"';
  filter.clear();
  int held = 0;
  for (const std::string& name : names) held += filter.mayHold(name);
  EXPECT_EQ(held, 0) << "a cleared filter still holds names";
}

TEST(NameFilter, NamesThatDifferInNumberLengthOrCaseAreMostlyTurnedAway) {
  engine::NameFilter filter;
  const std::vector<std::string> added = numberedNames("zombie_walk_", 3000);
  for (const std::string& name : added) filter.add(name);
  for (const std::string& name : added) ASSERT_TRUE(filter.mayHold(name)) << name;

  struct Case {
    const char* stem;
    int count;
  };
  // Other numbers of the same stem, other stems, a name longer by one, and
  // the same names in capitals.
  for (const Case& c : {Case{"zombie_walk_1", 3000}, Case{"boom_ninja_0", 300}, Case{"zombie_walk__", 300},
                        Case{"ZOMBIE_WALK_", 300}}) {
    int wrong = 0;
    const std::vector<std::string> others = numberedNames(c.stem, c.count);
    int asked = 0;
    for (const std::string& name : others) {
      if (std::find(added.begin(), added.end(), name) != added.end()) continue;
      ++asked;
      wrong += filter.mayHold(name);
    }
    ASSERT_GT(asked, 0);
    // 3000 names in 32768 bits with two probes: about 3 % by chance.
    EXPECT_LT(wrong * 100, asked * 10) << c.stem << ": " << wrong << " of " << asked << " pass the filter";
  }
}

}  // namespace
