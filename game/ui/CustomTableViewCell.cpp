/*
 * Makes autoreleased table cells; a caller that keeps one must retain it.
 */
#include "ui/CustomTableViewCell.h"

CustomTableViewCell* CustomTableViewCell::create(engine::Size size) {
  auto* cell = new CustomTableViewCell(size);
  cell->autorelease();
  return cell;
}
