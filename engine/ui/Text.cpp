/*
 * Turns a string into styled runs, measures them for layout and draws them as one rasterised
 * picture. Measuring and drawing both start from Runs, but measuring uses canvas units and drawing
 * uses output pixels. Each keeps its last results with the inputs they came from, and redoes the
 * work only when an input differs. The layout methods fill the preferred size, width first, and
 * the height then depends on the width the rectangle has at that moment.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRaster.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {
// Rounds to a whole pixel size from 1 to 500; NaN and infinity give 1.
int PixelSize(float size) {
  if (!std::isfinite(size)) return 1;
  return std::clamp(int(std::lround(size)), 1, 500);
}

// Without a font: every code point half the font size wide, lines 1.2 font sizes high.
Vector2 ApproximateMeasure(const std::string& text, float fontSize, float maxWidth) {
  float advance = fontSize * 0.5f, lineHeight = fontSize * 1.2f;
  int lines = 0;
  float widest = 0;
  size_t start = 0;
  // The <= lets a trailing newline, or an empty text, count as one more line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    float w = float(utf8::Length(std::string_view(text).substr(start, end - start))) * advance;
    int n = maxWidth > 0 && w > maxWidth ? int(std::ceil(w / maxWidth)) : 1;
    lines += n;
    widest = std::max(widest, n > 1 ? maxWidth : w);
    start = end + 1;
  }
  return {widest, lines * lineHeight};
}

TextAlignment Horizontal(TextAnchor a) {
  float x = AlignmentOnAxis(a, 0);
  return x < 0.25f ? TextAlignment::Left : x > 0.75f ? TextAlignment::Right : TextAlignment::Center;
}
}  // namespace

std::vector<TextRun> Text::Runs(float scale) const {
  TextStyle base;
  // Alpha is left out of the runs and applied when drawing, so a fade does not need a new picture.
  base.color = {color.r, color.g, color.b, 1};
  base.size = PixelSize(fontSize);
  std::vector<TextRun> runs;
  if (richText)
    runs = ParseRichText(text_, base);
  else
    runs.push_back({text_, base, -1});
  // Sizes are rounded before and after scaling: 14.4 becomes 14, and at scale 1.5 it becomes 21.
  if (scale != 1)
    for (TextRun& r : runs) r.style.size = PixelSize(float(r.style.size) * scale);
  return runs;
}

std::string Text::PlainText() const {
  return richText ? engine::PlainText(text_) : text_;
}

Vector2 Text::Measure(float maxWidth) const {
  // Empty text takes no height, not even that of one line.
  if (text_.empty()) return {0, 0};
  // Layout asks every frame; the answer changes only with the text and its settings.
  Measured& m = measured_[maxWidth > 0 ? 1 : 0];
  if (m.text == text_ && m.fontSize == fontSize && m.maxWidth == maxWidth && m.color == color &&
      m.rich == richText && m.sheet == spriteSheet.get())
    return m.size;
  // Wrapped and unwrapped results have separate slots; with a single one, the width and height
  // passes would overwrite each other's result in every layout.
  m = {text_, fontSize, maxWidth, color, richText, spriteSheet.get(), MeasureUncached(maxWidth)};
  return m.size;
}

Vector2 Text::MeasureUncached(float maxWidth) const {
  if (!*FontFile()) return ApproximateMeasure(PlainText(), fontSize, maxWidth);
  TextLayoutSettings s;
  // Rounding up keeps a width such as 0.4 from becoming 0, which means no wrapping.
  s.maxWidth = maxWidth > 0 ? int(std::ceil(maxWidth)) : 0;
  s.sprites = spriteSheet.get();
  return MeasureRichText(Runs(1), s);
}

void Text::AddSettings(SettingsDigest& d) const {
  // The version stands in for the string, as SetText raises it only when the text really changes.
  d.Add(textVersion_).Add(fontSize).Add(int(alignment)).Add(richText).Add(wrap);
  d.Add(spriteSheet.get());
}

void Text::CalculateLayoutInputHorizontal() {
  preferred_.x = Measure(0).x;
}

void Text::CalculateLayoutInputVertical() {
  RectTransform* r = rectTransform();
  preferred_.y = Measure(wrap && r ? r->size().x : 0).y;
}

void Text::Draw(UiDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  Rect r = rt->screenRect();
  Color tint = EffectiveColor();
  if (tint.a <= 0) return;
  // Glyphs are rasterised at the output's own pixel size (the object's scale times the
  // backend's), and the picture is drawn back at the screen size, one texel per output pixel.
  float scale = rt->lossyScale().y;
  float output = ctx.backend().pixelScale();
  if (!(output > 0) || !std::isfinite(output)) output = 1;
  std::vector<TextRun> runs = Runs((scale > 0 ? scale : 1) * output);
  // At least 1, because 0 would turn wrapping off. A width of 100.3 at 1.5 pixels per unit wraps
  // at 150.
  int width = wrap ? std::max(1, int(std::floor(r.width * output))) : 0;
  if (!picture_ || runs != pictureRuns_ || width != pictureWidth_ ||
      int(alignment) != pictureAlignment_ || spriteSheet.get() != pictureSheet_) {
    TextLayoutSettings s;
    s.maxWidth = width;
    s.alignment = Horizontal(alignment);
    s.sprites = spriteSheet.get();
    picture_ = RasterizeRichText(runs, s);
    pictureRuns_ = std::move(runs);
    pictureWidth_ = width;
    pictureAlignment_ = int(alignment);
    pictureSheet_ = spriteSheet.get();
  }
  float pw = float(picture_->width()), ph = float(picture_->height());
  float w = pw / output, h = ph / output;
  // The alignment shares out the space left over: a picture 40 wide in a rectangle of 100 moves 30
  // at 0.5. If the picture is larger, the space is negative and the overflow is shared the same
  // way. Vertically, 0 puts it against yMax.
  float ax = AlignmentOnAxis(alignment, 0), ay = AlignmentOnAxis(alignment, 1);
  // Whole output pixels keep the glyphs sharp.
  float x = std::round((r.x + (r.width - w) * ax) * output) / output;
  float y = std::round((r.yMax() - h - (r.height - h) * ay) * output) / output;
  Rect clip;
  ctx.SetClip(ClipRect(clip) ? std::optional<Rect>(clip) : std::nullopt);
  // Colours come from the picture; the tint carries the state colour and the alpha.
  Color st = stateTint();
  // A highlight tint of 1.25 draws as 1, so the state tint can darken the text but not brighten
  // it.
  ctx.DrawRect(*picture_, {0, 0, pw, ph}, {x, y, w, h},
               {std::min(1.f, st.r), std::min(1.f, st.g), std::min(1.f, st.b), tint.a});
  // Clears the clip so that it does not carry over to whatever is drawn next.
  ctx.SetClip(std::nullopt);
}

}  // namespace engine
