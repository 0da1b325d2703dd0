#pragma once
// What every text label shares, so that actions can write into a label
// without knowing which font system draws it.

#include <string>
#include <string_view>

namespace engine {

class TextLabel {
 public:
  virtual void setString(std::string_view text) = 0;
  virtual const std::string& getString() const = 0;

 protected:
  ~TextLabel() = default;  // labels are owned as nodes, never through this
};

}  // namespace engine
