/*
 * Builds the monster and, unless that fails, starts its looping walk.
 */
#include "enemies/ZoomBieBoomb.h"

ZoomBieBoomb* ZoomBieBoomb::create(Lane lane) {
  ZoomBieBoomb* monster = build<ZoomBieBoomb>(lane);
  if (monster) monster->playLoop("walk");
  return monster;
}
