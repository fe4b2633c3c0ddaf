#pragma once
// Text: a label with a float font size, a 3×3 alignment, a colour and optional rich-text
// markup. Its preferred size (for layout groups and fitters) is the measured size of the
// text at its font size; preferred height follows the current width when wrapping.

#include <functional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  // Measures a text (already stripped of markup when rich) at a font size, wrapping at
  // maxWidth when it is positive; the drawing layer installs one backed by its fonts.
  using Measurer = std::function<Vector2(const std::string& text, float fontSize, float maxWidth)>;
  static void SetMeasurer(Measurer m);
  static Vector2 Measure(const std::string& text, float fontSize, float maxWidth);

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  // Long lines wrap at the rectangle's width instead of running past it.
  bool wrap = true;

  // The text as shown, without markup.
  std::string PlainText() const;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float minWidth() const override { return 0; }
  float preferredWidth() const override { return preferred_.x; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override { return preferred_.y; }

 private:
  std::string text_;
  Vector2 preferred_{};
};

}  // namespace engine
