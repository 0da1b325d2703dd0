/*
 * Drives a label's text from a timed action: each update interpolates, truncates and prints one
 * integer into the label. The format is checked when the action is set up, because update later
 * hands it to snprintf with a single int, and a format expecting anything else would be undefined
 * behaviour.
 */
#include "app/NumberRunAction.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/text_label.h"

namespace {

constexpr const char* kFallbackFormat = "%i";

// Truncation toward zero that stays defined for values no int can hold.
int truncateToInt(float value) {
  // NaN is the one value unequal to itself.
  if (value != value) return 0;
  // A float holds 2147483648 (2^31) exactly, while INT_MAX would round up to it. Casting a value
  // outside int's range is undefined, hence the limits.
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// Scans the string once, skipping "%%". In "$%05d" the 0 is taken as a flag, 5 as the width and d
// as the conversion, giving a count of one; "%ld" and a lone % at the end return false.
bool NumberRunAction::isSafeIntegerFormat(const std::string& format) {
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    if (i < format.size() && format[i] == '.') {
      ++i;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    }
    // No '*', no length modifier, no other conversion: only the one int we pass.
    if (i >= format.size() || !std::strchr("diouxX", format[i])) return false;
    ++conversions;
  }
  return conversions == 1;
}

NumberRunAction* NumberRunAction::create(float duration, const std::string& format, float start, float end,
                                         float extraFloat, int extraInt) {
  auto* action = new NumberRunAction();
  action->initWithDuration(duration, format, start, end, extraFloat, extraInt);
  action->autorelease();
  return action;
}

bool NumberRunAction::initWithDuration(float duration, const std::string& format, float start, float end,
                                       float extraFloat, int extraInt) {
  ActionInterval::initWithDuration(duration);
  if (isSafeIntegerFormat(format)) {
    format_ = format;
  } else {
    engine::logOnce("NumberRunAction:format:" + format, engine::LogLevel::Warning, "NumberRunAction",
                    "format \"" + format + "\" is not one integer conversion; counting with \"%i\"");
    format_ = kFallbackFormat;
  }
  start_ = start;
  end_ = end;
  extraFloat_ = extraFloat;
  extraInt_ = extraInt;
  return true;
}

NumberRunAction* NumberRunAction::clone() const {
  return create(getDuration(), format_, start_, end_, extraFloat_, extraInt_);
}

void NumberRunAction::update(float t) {
  auto* label = dynamic_cast<engine::TextLabel*>(getTarget());
  if (!label) {
    engine::logOnce("NumberRunAction:target", engine::LogLevel::Warning, "NumberRunAction",
                    "target is not a text label; nothing to count on");
    return;
  }
  const float value = start_ + t * (end_ - start_);
  const int shown = truncateToInt(value);
  char buffer[128];
  // The result is the full length the text needs, even if the buffer cut it short. A negative
  // result is a formatting error, and the label keeps its old text.
  const int length = std::snprintf(buffer, sizeof buffer, format_.c_str(), shown);
  if (length < 0) return;
  if (static_cast<size_t>(length) < sizeof buffer) {
    text_.assign(buffer, static_cast<size_t>(length));
  } else {
    // A wide format such as "%200i" outgrows the buffer, so the text is printed again straight
    // into the string. The extra 1 is for the terminator, which lands on the string's own closing
    // null.
    text_.resize(static_cast<size_t>(length));
    std::snprintf(text_.data(), text_.size() + 1, format_.c_str(), shown);
  }
  label->setString(text_);
}
