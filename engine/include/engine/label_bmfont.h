#pragma once
// Text drawn with a bitmap font (`.fnt`). Lines break at '\n' and, with a
// width set, at the last space that keeps a line inside it (a word longer
// than the width breaks where it overflows). Lines are aligned inside the
// width, or inside the widest line without one. Characters the font lacks
// are skipped. Anchored at its centre; colour and opacity tint the glyphs.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/text_alignment.h"
#include "engine/text_label.h"

namespace engine {

class BitmapFont;

class LabelBMFont : public Node, public TextLabel {
 public:
  static LabelBMFont* create();
  // A missing or unusable font is reported once; the label still exists and
  // draws nothing, so callers can place it as usual.
  static LabelBMFont* create(std::string_view text, std::string_view fntFile, float width = 0,
                             TextHAlignment alignment = TextHAlignment::Left);
  bool init() override;
  bool initWithString(std::string_view text, std::string_view fntFile, float width, TextHAlignment alignment);

  void setString(std::string_view text) override;
  const std::string& getString() const override { return text_; }
  void setFntFile(std::string_view fntFile);
  const std::string& getFntFile() const { return fntFile_; }
  void setAlignment(TextHAlignment alignment);
  TextHAlignment getAlignment() const { return alignment_; }
  // 0 = no wrapping.
  void setWidth(float width);
  void setMaxLineWidth(float width) { setWidth(width); }
  float getWidth() const { return width_; }

  // Lines after layout, and the glyphs drawn (for measuring and tests).
  int getLineCount() const { return lineCount_; }
  size_t getGlyphCount() const { return quads_.size(); }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LabelBMFont() = default;

 private:
  void layout();

  std::string text_;
  std::string fntFile_;
  float width_ = 0;
  TextHAlignment alignment_ = TextHAlignment::Left;
  std::shared_ptr<const BitmapFont> font_;
  std::vector<TexturedQuad> quads_;   // node space; transform and tint filled when drawn
  std::vector<uint32_t> codePoints_;  // reused between layouts
  int lineCount_ = 0;
};

}  // namespace engine
