#pragma once
// The monster library's strip cell: an engine table cell made at a size.

#include "engine/table_view.h"

class CustomTableViewCell : public engine::TableViewCell {
 public:
  static CustomTableViewCell* create(engine::Size size);

 private:
  explicit CustomTableViewCell(engine::Size size) { setContentSize(size); }
};
