#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {

namespace {
Text::Measurer& CurrentMeasurer() {
  static Text::Measurer m;
  return m;
}

// Without fonts: every code point half the font size wide, lines 1.2 font sizes high.
Vector2 ApproximateMeasure(const std::string& text, float fontSize, float maxWidth) {
  float advance = fontSize * 0.5f;
  float lineHeight = fontSize * 1.2f;
  int lines = 0;
  float widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    float w = float(utf8::Length(std::string_view(text).substr(start, end - start))) * advance;
    if (maxWidth > 0 && w > maxWidth) {
      lines += int(std::ceil(w / maxWidth));
      widest = std::max(widest, maxWidth);
    } else {
      lines += 1;
      widest = std::max(widest, w);
    }
    start = end + 1;
  }
  return {widest, lines * lineHeight};
}
}  // namespace

void Text::SetMeasurer(Measurer m) {
  CurrentMeasurer() = std::move(m);
}

Vector2 Text::Measure(const std::string& text, float fontSize, float maxWidth) {
  if (text.empty()) return {0, 0};
  if (CurrentMeasurer()) return CurrentMeasurer()(text, fontSize, maxWidth);
  return ApproximateMeasure(text, fontSize, maxWidth);
}

std::string Text::PlainText() const {
  return text_;
}

void Text::CalculateLayoutInputHorizontal() {
  preferred_.x = Measure(PlainText(), fontSize, 0).x;
}

void Text::CalculateLayoutInputVertical() {
  RectTransform* r = rectTransform();
  float width = wrap && r ? r->size().x : 0;
  preferred_.y = Measure(PlainText(), fontSize, width).y;
}

}  // namespace engine
