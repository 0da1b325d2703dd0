#pragma once
// The three ratings the monster boards show as rows of six pips, drawn from
// a kind's real figures in the monster table, so that the boards tell the
// kinds apart as the battle does: power from the damage a strike does,
// strength from the blood, speed from the walking pace.

struct MonsterRatings {
  int power = 0;     // 0 for a kind that never strikes
  int speed = 0;     // 1 to 6
  int strength = 0;  // 1 to 6
};

MonsterRatings monsterRatings(int kind);
