#pragma once
// A timed action that counts a text label from one number to another: each
// step shows start + t * (end - start), truncated toward zero, through a
// printf-style format with one integer conversion ("%i", "$%05d", ...).

#include <string>

#include "engine/action.h"

class NumberRunAction : public engine::ActionInterval {
 public:
  // `extraFloat` and `extraInt` are carried along and copied by clone, not
  // used in counting. A format that is not exactly one integer conversion
  // (plus literal text and "%%") is logged once and replaced by "%i".
  static NumberRunAction* create(float duration, const std::string& format, float start, float end,
                                 float extraFloat = 0.0f, int extraInt = 0);
  bool initWithDuration(float duration, const std::string& format, float start, float end, float extraFloat,
                        int extraInt);

  NumberRunAction* clone() const override;
  // Counting back is not something the result boards need.
  NumberRunAction* reverse() const override { return nullptr; }
  // The target must be a text label; any other node is logged once and left alone.
  void update(float t) override;

  const std::string& getFormat() const { return format_; }
  float getStartValue() const { return start_; }
  float getEndValue() const { return end_; }
  float getExtraFloat() const { return extraFloat_; }
  int getExtraInt() const { return extraInt_; }

  // Whether `format` holds exactly one integer conversion and nothing that
  // would read a further argument.
  static bool isSafeIntegerFormat(const std::string& format);

 private:
  NumberRunAction() = default;

  std::string format_;
  float start_ = 0.0f;
  float end_ = 0.0f;
  float extraFloat_ = 0.0f;
  int extraInt_ = 0;
  std::string text_;  // reused between steps
};
