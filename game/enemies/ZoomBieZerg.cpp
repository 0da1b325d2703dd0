/*
 * Builds the insect and, if that succeeded, starts its walk loop.
 */
#include "enemies/ZoomBieZerg.h"

ZoomBieZerg* ZoomBieZerg::create(Lane lane) {
  ZoomBieZerg* monster = build<ZoomBieZerg>(lane);
  if (monster) monster->playLoop("walk");
  return monster;
}
