#pragma once
// Text in a system font (TrueType through SDL_ttf). The font name is a
// family ("Arial", "Marker Felt", ...) mapped to an installed font, or a
// .ttf file found through the file lookup. With dimensions the text wraps
// at their width and is aligned inside them; without, the label is as big
// as its text. The picture is rendered again only when something it shows
// changes. Anchored at its centre; the colour tints the (white) glyphs.

#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/ref_ptr.h"
#include "engine/text_alignment.h"

namespace engine {

class Texture;

class LabelTTF : public Node {
 public:
  static LabelTTF* create();
  static LabelTTF* create(std::string_view text, std::string_view fontName, float fontSize,
                          const Size& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Center,
                          TextVAlignment vAlignment = TextVAlignment::Top);
  ~LabelTTF() override;
  bool init() override;

  void setString(std::string_view text);
  const std::string& getString() const { return text_; }
  void setFontName(std::string_view fontName);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }

  Texture* getTexture() const { return texture_; }
  // How many times the picture was made (re-rendering is the costly part).
  int getRenderCount() const { return renderCount_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LabelTTF() = default;

 private:
  void render();

  std::string text_;
  std::string fontName_ = "Arial";
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::Center;
  TextVAlignment vAlignment_ = TextVAlignment::Top;
  RefPtr<Texture> texture_;
  Vec2 textOrigin_;  // where the picture sits in the content rectangle
  int renderCount_ = 0;
};

}  // namespace engine
