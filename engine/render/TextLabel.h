#pragma once
// Text drawn in the world (name plates, damage numbers), with the rich-text markup of
// RichText.h. The text is drawn into a texture when it changes and shown like a sprite,
// centred on its object by default; the label's colour is the colour of untagged text.

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRaster.h"

namespace engine {

class TextLabel : public Renderer {
 public:
  const std::string& text() const { return text_; }
  // Markup; outside text inside it must be escaped (EscapeRichText).
  void SetText(std::string markup);
  int fontSize() const { return style_.size; }
  void SetFontSize(int pixels);
  Color color() const { return style_.color; }
  void SetColor(Color c);
  TextAlignment alignment() const { return alignment_; }
  // Also the label's anchor: left edge, centre or right edge at the object's position.
  void SetAlignment(TextAlignment a);
  // Text pixels per world unit (default 100).
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu);
  // Pictures for <sprite=N>.
  void SetSprites(std::shared_ptr<SpriteSheet> sprites);

  // The drawn text (made now if the text changed).
  const std::shared_ptr<Texture2D>& texture();
  Rect WorldBounds() const override;
  void Draw(DrawContext& context) override;

 private:
  void Rebuild() const;
  std::string text_;
  TextStyle style_;
  TextAlignment alignment_ = TextAlignment::Center;
  float pixelsPerUnit_ = 100;
  std::shared_ptr<SpriteSheet> sprites_;
  mutable std::shared_ptr<Texture2D> texture_;
  mutable bool dirty_ = true;
};

}  // namespace engine
