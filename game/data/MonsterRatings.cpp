#include "data/MonsterRatings.h"

#include <algorithm>
#include <cmath>

#include "data/DataWareHouse.h"

namespace {

constexpr int kPips = 6;
// The least damage and blood for each pip past the first: each step takes
// about twice the one before, so the weakest kinds and the bosses both
// spread over the row.
constexpr int kDamageSteps[kPips - 1] = {8, 15, 25, 45, 90};
constexpr int kBloodSteps[kPips - 1] = {65, 110, 200, 400, 3000};

int pipsFor(int value, const int (&steps)[kPips - 1]) {
  return 1 + static_cast<int>(std::count_if(std::begin(steps), std::end(steps),
                                            [value](int least) { return value >= least; }));
}

}  // namespace

MonsterRatings monsterRatings(int kind) {
  const DataWareHouse& data = *DataWareHouse::shareInstance();
  MonsterRatings r;
  const int damage = data.getDameMonster(kind);
  r.power = damage > 0 ? pipsFor(damage, kDamageSteps) : 0;
  r.strength = pipsFor(data.getHPMonster(kind), kBloodSteps);
  // Steps of 5 % of the width a second: half a step a second is one pip.
  const float pace = data.getSpeedMonster(kind);
  r.speed = std::clamp(static_cast<int>(std::lround(2.0f * (std::isfinite(pace) ? pace : 0.0f))), 1, kPips);
  return r;
}
