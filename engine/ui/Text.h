#pragma once
// Text: a label with a float font size, a 3×3 alignment, a colour and optional rich-text
// markup (<color=#hex> or <color=name>, <size=N>, <b>, <i>, inline <sprite=N> from its sprite
// sheet). Outside text (names, chat, backend messages) must be escaped with EscapeRichText
// before it is placed in markup. Its preferred size (for layout groups and fitters) is the
// measured size of the text; the preferred height follows the current width when wrapping.
// Sizes are in canvas units; the text is rasterised at the output's pixel size (the screen size
// times the backend's pixel scale), so it stays sharp when the window is larger or smaller.

#include <memory>
#include <string>

#include "engine/render/RichText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

struct SpriteSheet;
class Texture2D;

class Text : public Graphic, public ILayoutElement, public LayoutSettings {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    ++textVersion_;
  }
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  // Long lines wrap at the rectangle's width instead of running past it.
  bool wrap = true;
  // Pictures for <sprite=N> (money icons in prices).
  std::shared_ptr<SpriteSheet> spriteSheet;

  // The text as shown, without markup.
  std::string PlainText() const;
  // The size of the text in canvas units, wrapped at maxWidth when it is positive.
  Vector2 Measure(float maxWidth) const;

  void AddSettings(SettingsDigest& d) const override;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float minWidth() const override { return 0; }
  float preferredWidth() const override { return preferred_.x; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override { return preferred_.y; }

  void Draw(UiDrawContext& ctx) override;

 private:
  std::vector<TextRun> Runs(float scale) const;
  Vector2 MeasureUncached(float maxWidth) const;
  std::string text_;
  uint64_t textVersion_ = 0;
  Vector2 preferred_{};
  // The last measurements and what they were made from.
  struct Measured {
    std::string text;
    float fontSize = -1, maxWidth = -1;
    Color color;
    bool rich = false;
    const SpriteSheet* sheet = nullptr;
    Vector2 size;
  };
  mutable Measured measured_[2];  // unwrapped, wrapped
  // The last drawn picture and what it was drawn from.
  std::shared_ptr<Texture2D> picture_;
  std::vector<TextRun> pictureRuns_;
  int pictureWidth_ = -1;
  int pictureAlignment_ = -1;
  const SpriteSheet* pictureSheet_ = nullptr;
};

}  // namespace engine
